// The clean PC of the rule tests (see PcLimpo.h).
#include "PcLimpo.h"

#include "Casos.h"

#include "data/esquema/EsquemaDDL.h"
#include "data/referencia/CargaReferencia.h"
#include "packages/copia/DadosCopia.h"
#include "samples/GeradorAmostras.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kovan::test {

// Builds everything once per suite: the schema, the UF, NaturezaJuridica and PlanoDemonstrativos
// tables, then one generated package copied in. The id of the PC read by that copy becomes m_id,
// which every later statement gets as ":p".
PcLimpo::PcLimpo() : banco(TestDatabase::create())
{
    esquema::criaEsquema(att());
    referencia::carregaTabelas(att(), {referencia::tabelaEmbutida(QStringLiteral("UF")),
                                       referencia::tabelaEmbutida(QStringLiteral("NaturezaJuridica")),
                                       referencia::tabelaEmbutida(QStringLiteral("PlanoDemonstrativos"))});
    instituicoes = std::make_unique<DadosInstituicoes>(att());
    // The login is set before abre(), so the institutions data opens with the fixed user "teste".
    instituicoes->login = [] { return QStringLiteral("teste"); };
    instituicoes->abre();

    amostras::OpcoesAmostras o;
    o.instituicoes = 1;
    o.anos = {2016};
    o.limpa = true;
    // One institution and the year 2016, with limpa set. The check below demands that this yields
    // exactly one PC read.
    const QStringList pacotes = amostras::geraAmostras(home.file(QStringLiteral("pacotes")), o);
    pacote::ConfigCopia cfg;
    cfg.home = home.path();
    cfg.estado = QStringLiteral("MG");
    cfg.idUFEstado = QStringLiteral("31");
    cfg.usuarioRede = QStringLiteral("testes");
    pacote::DadosCopia copia(*instituicoes, cfg);
    const auto lidos = copia.copiaPrestacoes(kovan::pacote::ModoCopia::LeDiversasPrestacoes, pacotes, QString());
    // Any other outcome throws. The message carries the first result's motivo, or nothing when the
    // copy returned no result at all.
    if (lidos.size() != 1 || !lidos.front().lida())
        throw std::runtime_error("o pacote limpo não foi lido: " +
                                 (lidos.empty() ? std::string() : lidos.front().motivo.toStdString()));
    m_id = int(lidos.front().idPrestacao);

    planos = std::make_unique<DadosPlanos>(att());
    // dados keeps a pointer to planos, so planos is built first. Being declared earlier in the
    // class, planos is also destroyed after dados.
    dados = std::make_unique<DadosTabelas>(att(), planos.get());
}

std::vector<verificacao::Pendencia> PcLimpo::verifica(const QStringList &sql, verificacao::ResultadoVerificacao *r)
{
    db::Transaction tr(att());
    for (const QString &s : sql)
        att().execute(s, s.contains(QLatin1String(":p")) ? db::Params{{QStringLiteral("p"), m_id}} : db::Params{}, &tr);
    verificacao::OpcoesVerificacao op;
    op.idUFEstado = QStringLiteral("31");
    op.transacao = &tr;
    op.mostraAguarde = false;
    op.releitura = releitura;
    // The PC and its institution's PCs as the transaction sees them (a case may add a previous year).
    SelecaoPrestacao sel;
    sel.idPrestacao = m_id;
    const auto pc = att().query(QStringLiteral("SELECT IdInstituicao, Ano, Retificadora FROM Prestacoes WHERE IdPrestacao = :p"),
                                {{QStringLiteral("p"), m_id}}, &tr);
    sel.idInstituicao = pc.at(0).value(QStringLiteral("IDINSTITUICAO")).toInt();
    sel.ano = pc.at(0).value(QStringLiteral("ANO")).toInt();
    sel.retificadora = pc.at(0).value(QStringLiteral("RETIFICADORA")).toInt();
    // Read in tr and ordered by year, then order, newest first. A PC a case inserted, such as a
    // previous year, is therefore in the list, and it is gone after the rollback.
    for (const db::Row &r : att().query(QStringLiteral("SELECT IdPrestacao, Ano, Retificadora FROM Prestacoes WHERE "
                                                       "IdInstituicao = :i ORDER BY Ano DESC, Ordem DESC"),
                                        {{QStringLiteral("i"), sel.idInstituicao}}, &tr))
        sel.pcsDaInstituicao.push_back({r.value(QStringLiteral("IDPRESTACAO")).toInt(),
                                        r.value(QStringLiteral("ANO")).toInt(),
                                        r.value(QStringLiteral("RETIFICADORA")).toInt()});
    const verificacao::ResultadoVerificacao res = verificacao::verificaPrestacao(*dados, sel, lista, op);
    // Rolled back before anything is returned, so the next case starts again from the clean PC.
    tr.rollback();
    // With r, the caller gets the result and judges completeness itself. Without it, an incomplete
    // check fails the test and prints motivo.
    if (r)
        *r = res;
    else
        EXPECT_TRUE(res.completa()) << res.motivo.toStdString();
    return lista.linhas();
}

QStringList mudaAno(int ano)
{
    QStringList l = {QStringLiteral("UPDATE Prestacoes SET Ano = %1 WHERE IdPrestacao = :p").arg(ano)};
    if (ano > 2016)
        l << QStringLiteral("UPDATE DadosMembros SET Data_Nascto = '1970-05-20', TerminoMandato = '%1-12-31' "
                            "WHERE IdPrestacao = :p").arg(ano + 2)
          << QStringLiteral("UPDATE DadosBalanco SET AnoNotasExpl = %1 WHERE IdPrestacao = :p").arg(ano);
    if (ano < 2009)
        l << QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) VALUES ('06.01.01.01', :p, 500)");
    return l;
}

}  // namespace kovan::test

namespace kovan::test {

PcLimpo *RegrasTest::s_pc = nullptr;

PcLimpo &pcLimpo()
{
    // s_pc is set only between SetUpTestSuite and TearDownTestSuite of a RegrasTest suite; outside
    // that it is null.
    return *RegrasTest::s_pc;
}

}  // namespace kovan::test
