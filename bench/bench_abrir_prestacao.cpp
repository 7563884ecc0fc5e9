// Benchmark: opening a PC of about 600 content rows (AbrirPrestacao) and
// building its index (MontaIndice's lines and tree), on a fresh database with
// the full reference data. Target: well under 200 ms per opening.
#include "data/DadosPlanos.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/referencia/CargaReferencia.h"
#include "support/TestDatabase.h"
#include "workspace/DadosTabelas.h"
#include "workspace/IndicePrestacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovan;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Builds a fresh database with the schema and the full reference data. The accounts inserted
    // below are read from PlanoDemonstrativos, so the reference data has to be loaded first.
    test::TestDatabase banco = test::TestDatabase::create();
    db::Attachment &a = banco.att();
    esquema::criaEsquema(a);
    referencia::carregaReferencias(a);

    a.execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES ('FUNDACAO DE TESTE', '31')"));
    // The database generates the ids, so the new institution's id is read back with MAX.
    const int inst = a.scalar(QStringLiteral("SELECT MAX(IdInstituicao) FROM Instituicoes")).toInt();
    // Two PCs are created for the institution, 2009 and 2010. Only the PC with the highest id gets
    // content and is opened.
    for (int ano : {2009, 2010})
        a.execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora) VALUES (:i, :a, 1, 2)"),
                  {{QStringLiteral("i"), inst}, {QStringLiteral("a"), ano}});
    const int pc = a.scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes")).toInt();
    // The same single-parameter set is reused by every insert that needs only the PC id.
    const db::Params p = {{QStringLiteral("p"), pc}};

    // Counts the content rows for the printed report: 5 single rows, up to 350 accounts, 80
    // members, 80 employees and 8 × 12 others. With all 350 accounts that is 611.
    int linhas = 0;
    // All content inserts share one transaction, committed once after the last of them.
    db::Transaction tr(a);
    a.execute(QStringLiteral("INSERT INTO DadosCadastrais (IdPrestacao, ClassificacaoSociedade, NomeEntidade, SedeMunicipio, "
                             "SedeUF, CodigoAtividadeEconomica, CodigoNaturezaJuridica, PrincipalAreaAtuacao) VALUES "
                             "(:p, 1, 'FUNDACAO DE TESTE', '3106200', '31', '9430800', '3069', '01.')"),
              p, &tr);
    a.execute(QStringLiteral("INSERT INTO DadosBalanco (IdPrestacao, RecursosTotais, NumeroEmpregados) VALUES (:p, 2, 40)"), p, &tr);
    a.execute(QStringLiteral("INSERT INTO DadosOutros (IdPrestacao) VALUES (:p)"), p, &tr);
    a.execute(QStringLiteral("INSERT INTO DadosOutros2 (IdPrestacao) VALUES (:p)"), p, &tr);
    a.execute(QStringLiteral("INSERT INTO DadosOrgaosGestao (IdPrestacao) VALUES (:p)"), p, &tr);
    linhas += 5;
    // FIRST 350 caps the number of accounts. A smaller plan yields fewer rows, and linhas counts
    // only the rows actually inserted.
    const auto contas = a.query(QStringLiteral("SELECT FIRST 350 IdConta FROM PlanoDemonstrativos ORDER BY IdConta"));
    for (const db::Row &r : contas) {
        a.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) VALUES (:c, :p, 1000)"),
                  {{QStringLiteral("c"), r.value(QStringLiteral("IDCONTA"))}, {QStringLiteral("p"), pc}}, &tr);
        ++linhas;
    }
    for (int i = 0; i < 80; ++i, ++linhas)
        a.execute(QStringLiteral("INSERT INTO DadosMembros (IdPrestacao, Nome, Municipio, Estado) VALUES (:p, :n, '3106200', '31')"),
                  {{QStringLiteral("p"), pc}, {QStringLiteral("n"), QStringLiteral("MEMBRO %1").arg(i)}}, &tr);
    for (int i = 0; i < 80; ++i, ++linhas)
        a.execute(QStringLiteral("INSERT INTO DadosRAIS2 (IdPrestacao, NomeEmpregado, SalJaneiro) VALUES (:p, :n, 1500)"),
                  {{QStringLiteral("p"), pc}, {QStringLiteral("n"), QStringLiteral("EMPREGADO %1").arg(i)}}, &tr);
    // Each of these eight tables gets 12 rows that hold only the PC id, 96 rows in all.
    for (const char *t : {"FinanciamentoAuxilios", "FinanciamentoConvenio", "OutrasDoacoes", "OutrasAcoesJudiciais",
                          "OutrosImoveis", "DadosAtividades", "DadosRegistros", "OutrosEnderecos"})
        for (int i = 0; i < 12; ++i, ++linhas)
            a.execute(QStringLiteral("INSERT INTO %1 (IdPrestacao) VALUES (:p)").arg(QString::fromLatin1(t)), p, &tr);
    tr.commit();

    DadosPlanos planos(a);
    planos.abreReferencias();
    DadosTabelas dados(a, &planos);
    // The selection is built once from the database and reused for every opening.
    const SelecaoPrestacao sel = SelecaoPrestacao::daBase(a, pc);

    std::vector<double> tempos;
    int entradas = 0;
    // Twelve openings of the same PC. Each timing covers AbrirPrestacao plus building the index
    // tree from the current conditions.
    for (int i = 0; i < 12; ++i) {
        QElapsedTimer t;
        t.start();
        dados.AbrirPrestacao(sel);
        const auto arvore = indice::montaArvore(indice::linhasIndice(indice::condicoesAtuais()));
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
        // Only the last run's top-level entry count is kept; it is printed as it stands.
        entradas = int(arvore.size());
    }
    tempos.erase(tempos.begin());  // the first opening warms the caches
    // After the first timing is dropped, 11 remain. Once sorted, index 5 is the median, the front
    // the minimum and the back the maximum.
    std::sort(tempos.begin(), tempos.end());
    std::printf("AbrirPrestacao + MontaIndice, PC de %d linhas (%d entradas no topo): mediana %.1f ms, "
                "mínimo %.1f ms, máximo %.1f ms (alvo < 200 ms)\n",
                linhas, entradas, tempos[tempos.size() / 2], tempos.front(), tempos.back());
    return 0;
}
