// Reading packages into the database, writing PCs out and reading them back:
// the content survives row for row, versions are numbered and linked, a PC
// already read is refused or restored, and a failure half-way leaves nothing.
#include "AmbienteCopia.h"

#include "packages/LayoutsPacote.h"
#include "packages/paradox/CampoParadox.h"
#include "samples/GeradorAmostras.h"

#include <QDir>
#include <QRegularExpression>
#include "packages/PastaTrabalho.h"
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::test;
using kovan::pacote::Desfecho;

namespace {

// Positions the lists on a PC and writes it out (mode 0).
pacote::ResultadoArquivo gravaPrestacao(Base &b, const QString &home, qint64 idInstituicao, qint64 idPrestacao,
                                        const QString &destino)
{
    b.dados->abreInstituicoes();
    EXPECT_TRUE(b.dados->qInstituicoes.localiza(QStringLiteral("IDINSTITUICAO"), idInstituicao));
    b.dados->abrePrestacoes();
    EXPECT_TRUE(b.dados->qPrestacoes.localiza(QStringLiteral("IDPRESTACAO"), idPrestacao));
    pacote::DadosCopia copia(*b.dados, configCopia(home));
    const auto r = copia.copiaPrestacoes(kovan::pacote::ModoCopia::GravaPrestacaoMarcada, {}, destino);
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? pacote::ResultadoArquivo() : r.front();
}

QStringList tabelasConteudo()
{
    QStringList l;
    for (const QString &t : pacote::tabelasPacote())
        if (t != QLatin1String("PRESTACOES") && t != QLatin1String("ANALISES"))
            l << t;
    return l;
}

QString motivos(const std::vector<pacote::ResultadoArquivo> &r)
{
    QString s;
    for (const auto &x : r)
        s += QFileInfo(x.arquivo).fileName() + QStringLiteral(": ") + pacote::textoDesfecho(x.desfecho) + QStringLiteral(" ") + x.motivo + QLatin1Char('\n');
    return s;
}

// A later table of the package gets a value wider than the main column (OUTROSIMOVEIS.MATRICULA is 30 characters).
void valorRecusadoNoFim(const QString &pasta)
{
    reescreveTabela(pasta, QStringLiteral("OUTROSIMOVEIS"), [](std::vector<pdx::Campo> &campos, std::vector<std::vector<QVariant>> &linhas) {
        int matricula = -1;
        for (size_t i = 0; i < campos.size(); ++i)
            if (campos[i].nome.compare(QLatin1String("MATRICULA"), Qt::CaseInsensitive) == 0) {
                campos[i].tamanho = 200;
                matricula = int(i);
            }
        std::vector<QVariant> l(campos.size());
        l[size_t(matricula)] = QString(150, QLatin1Char('x'));
        linhas.push_back(l);
    });
}

}  // namespace

TEST(CopiaPrestacoes, PacoteLidoGravadoELidoNumaBaseNovaTemOMesmoConteudo)
{
    InteracaoCopia ui;
    TempDir home1, home2, amostras, saida;
    amostras::OpcoesAmostras op;
    op.instituicoes = 1;
    op.anos = {2023};
    op.senha = true;
    op.contasExtras = 120;  // more than 101 rows in one table
    op.empregados = 8;
    const QStringList pacotes = amostras::geraAmostras(amostras.path(), op);
    ASSERT_EQ(pacotes.size(), 1);

    Base b1;
    const auto r1 = le(b1, home1.path(), pacote::ModoCopia::LeDiversasPrestacoes, pacotes);
    ASSERT_EQ(r1.size(), 1u);
    ASSERT_EQ(r1[0].desfecho, Desfecho::NovaPC) << r1[0].motivo.toStdString();
    const qint64 id1 = r1[0].idPrestacao;
    EXPECT_GT(b1.conta(QStringLiteral("select count(*) from CONTASDEMONSTRATIVOS where IDPRESTACAO = :ID"), {{"ID", id1}}), 101);

    // Several megabytes in a binary large object and a long memo with accents.
    QByteArray grande(5 << 20, Qt::Uninitialized);
    QRandomGenerator g(7);
    for (qsizetype i = 0; i < grande.size(); ++i)
        grande[i] = char(g.bounded(256));
    QString memo;
    for (int i = 0; i < 20000; ++i)
        memo += QStringLiteral("Nota explicativa nº %1: ação, atenção, índice.\r\n").arg(i);
    b1.att().execute(QStringLiteral("update DADOSBALANCO set BALANCOPDF = :B, NOTASEXPLICATIVAS = :M where IDPRESTACAO = :ID"),
                     {{"B", grande}, {"M", memo}, {"ID", id1}});

    // Columns only the main database has do not travel: a tax answer and a date of birth.
    ASSERT_EQ(b1.att().execute(QStringLiteral("update DADOSOUTROS2 set IRPJ = 1, IRPJ_V = 1234.5 where IDPRESTACAO = :ID"), {{"ID", id1}}), 1);
    ASSERT_GT(b1.att().execute(QStringLiteral("update DADOSMEMBROS set DATA_NASCTO = '1970-05-04' where IDPRESTACAO = :ID"), {{"ID", id1}}), 0);

    const auto gravado = gravaPrestacao(b1, home1.path(), r1[0].idInstituicao, id1, saida.path());
    ASSERT_EQ(gravado.desfecho, Desfecho::Gravada) << gravado.motivo.toStdString();
    b1.att().execute(QStringLiteral("update DADOSOUTROS2 set IRPJ = null where IDPRESTACAO = :ID"), {{"ID", id1}});
    b1.att().execute(QStringLiteral("update DADOSMEMBROS set DATA_NASCTO = null where IDPRESTACAO = :ID"), {{"ID", id1}});
    const QString cnpj = b1.valor(QStringLiteral("select CNPJ from INSTITUICOES where IDINSTITUICAO = :I"), {{"I", r1[0].idInstituicao}})
                             .toString()
                             .remove(QRegularExpression(QStringLiteral("[./-]")));
    EXPECT_TRUE(QFileInfo(gravado.arquivo).fileName().startsWith(QStringLiteral("mpp2023") + cnpj)) << gravado.arquivo.toStdString();
    EXPECT_TRUE(QDir(pacote::pastaTrabalho(home1.path())).entryList(QDir::Files).isEmpty());

    Base b2;
    const auto r2 = le(b2, home2.path(), pacote::ModoCopia::LeDiversasPrestacoes, {gravado.arquivo});
    ASSERT_EQ(r2.size(), 1u);
    ASSERT_EQ(r2[0].desfecho, Desfecho::NovaPC) << r2[0].motivo.toStdString();
    const qint64 id2 = r2[0].idPrestacao;

    int comLinhas = 0;
    for (const QString &t : tabelasConteudo()) {
        const QStringList antes = conteudo(b1.att(), t, id1);
        EXPECT_EQ(antes, conteudo(b2.att(), t, id2)) << t.toStdString();
        comLinhas += antes.isEmpty() ? 0 : 1;
    }
    EXPECT_GE(comLinhas, 20);
    EXPECT_EQ(b2.valor(QStringLiteral("select octet_length(BALANCOPDF) from DADOSBALANCO where IDPRESTACAO = :ID"), {{"ID", id2}}).toInt(),
              grande.size());
    for (const char *coluna : {"ANO", "RETIFICADORA", "ORDEM", "VERSAO", "SIGLAUF", "ASSINATURA", "DATACRIACAO", "SITUACAO"}) {
        const QString sql = QStringLiteral("select %1 from PRESTACOES where IDPRESTACAO = :ID").arg(QString::fromLatin1(coluna));
        EXPECT_EQ(b1.valor(sql, {{"ID", id1}}), b2.valor(sql, {{"ID", id2}})) << coluna;
    }
}

TEST(CopiaPrestacoes, VersoesRecusasERestauracao)
{
    InteracaoCopia ui;
    TempDir home, amostras, saida;
    amostras::OpcoesAmostras op;
    op.instituicoes = 1;
    op.anos = {2022, 2023};
    op.senha = true;
    op.retificadora = true;  // a second version of 2023 with its own signature
    const QStringList pacotes = amostras::geraAmostras(amostras.path(), op);
    ASSERT_EQ(pacotes.size(), 3);

    Base b;
    const auto r = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, pacotes);
    ASSERT_EQ(r.size(), 3u);
    for (const auto &x : r)
        ASSERT_TRUE(x.lida()) << motivos(r).toStdString();
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from INSTITUICOES")), 1);
    const auto linhas2023 = b.att().query(QStringLiteral("select IDPRESTACAO, ORDEM, SITUACAO, ASSINATURA, ASSINATURAREFERENCIA, "
                                                          "PRESTACAOREFERENCIA, DATASITUACAO5 from PRESTACOES where ANO = 2023 order by IDPRESTACAO"));
    ASSERT_EQ(linhas2023.size(), 2u);
    const db::Row &primeira = linhas2023[0], &segunda = linhas2023[1];
    EXPECT_EQ(segunda.value("ORDEM").toInt(), 2);
    EXPECT_EQ(segunda.value("PRESTACAOREFERENCIA"), primeira.value("IDPRESTACAO"));
    EXPECT_EQ(primeira.value("ORDEM").toInt(), 1);
    EXPECT_EQ(primeira.value("SITUACAO").toInt(), 5);
    EXPECT_EQ(primeira.value("ASSINATURAREFERENCIA"), segunda.value("ASSINATURA"));
    EXPECT_TRUE(primeira.value("DATASITUACAO5").isValid());
    int novas = 0, versoes = 0;
    for (const auto &x : r)
        (x.desfecho == Desfecho::NovaVersao ? versoes : novas)++;
    EXPECT_EQ(versoes, 1);
    EXPECT_EQ(novas, 2);
    EXPECT_EQ(b.valor(QStringLiteral("select ULTIMAPRESTACAO from INSTITUICOES")).toLongLong(), r.back().idPrestacao);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from LOG where TIPOOPERACAO = 'Rest. dado'")), 3);

    // Collector packages whose signature exists are refused: quietly in mode 6, with the message in mode 5.
    ui.mensagens.clear();
    const auto denovo = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, pacotes);
    ASSERT_EQ(denovo.size(), 3u);
    for (const auto &x : denovo) {
        EXPECT_EQ(x.desfecho, Desfecho::Recusada);
        EXPECT_EQ(x.motivo, QStringLiteral("Apague a prestação de assinatura ") + x.assinatura + QStringLiteral(" antes de tentar copiá-la."));
    }
    EXPECT_TRUE(ui.mensagens.isEmpty()) << ui.mensagens.join('\n').toStdString();
    const auto modo5 = le(b, home.path(), pacote::ModoCopia::LeUmaPrestacao, {pacotes.first()});
    ASSERT_EQ(modo5.size(), 1u);
    EXPECT_EQ(modo5[0].desfecho, Desfecho::Recusada);
    EXPECT_TRUE(ui.mensagens.contains(modo5[0].motivo));
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), 3);

    // A package this system wrote restores the PC in place.
    const qint64 id = segunda.value("IDPRESTACAO").toLongLong();
    QHash<QString, QStringList> antes;
    for (const QString &t : tabelasConteudo())
        antes.insert(t, conteudo(b.att(), t, id));
    const auto gravado = gravaPrestacao(b, home.path(), r[0].idInstituicao, id, saida.path());
    ASSERT_EQ(gravado.desfecho, Desfecho::Gravada) << gravado.motivo.toStdString();
    b.att().execute(QStringLiteral("delete from DADOSMEMBROS where IDPRESTACAO = :ID"), {{"ID", id}});
    b.att().execute(QStringLiteral("update CONTASDEMONSTRATIVOS set VALOR = 0 where IDPRESTACAO = :ID"), {{"ID", id}});
    ui.mensagens.clear();
    const auto restaurada = le(b, home.path(), pacote::ModoCopia::LeUmaPrestacao, {gravado.arquivo});
    ASSERT_EQ(restaurada.size(), 1u);
    ASSERT_EQ(restaurada[0].desfecho, Desfecho::Restaurada) << restaurada[0].motivo.toStdString();
    EXPECT_EQ(restaurada[0].idPrestacao, id);
    EXPECT_FALSE(ui.mensagens.contains(QStringLiteral("Gravação dos dados realizada com sucesso.")));
    for (const QString &t : tabelasConteudo())
        EXPECT_EQ(conteudo(b.att(), t, id), antes.value(t)) << t.toStdString();
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), 3);
    const auto pc = b.att().query(QStringLiteral("select ORDEM, PRESTACAOREFERENCIA, LOG from PRESTACOES where IDPRESTACAO = :ID"), {{"ID", id}});
    EXPECT_EQ(pc[0].value("ORDEM").toInt(), 2);
    EXPECT_EQ(pc[0].value("PRESTACAOREFERENCIA"), primeira.value("IDPRESTACAO"));
    const QString log = pc[0].value("LOG").toString();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Restauração - Leitura do arquivo: "))) << log.toStdString();
    EXPECT_LT(log.indexOf(QStringLiteral("Restauração")), log.indexOf(QStringLiteral("Gravação da prestação")));
    EXPECT_LT(log.indexOf(QStringLiteral("Gravação da prestação")), log.indexOf(QStringLiteral("Inclusão - Leitura do arquivo: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Nome do arquivo gravado: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Usuário KOVAN: teste")));
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from LOG where TIPOOPERACAO = 'Copia dado' and OBJETO = :S"), {{"S", segunda.value("ASSINATURA")}}), 1);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from LOG where TIPOOPERACAO = 'Rest. dado' and OBJETO = :S"), {{"S", segunda.value("ASSINATURA")}}), 2);
}

TEST(CopiaPrestacoes, FalhaNoMeioNaoDeixaPrestacaoPelaMetade)
{
    InteracaoCopia ui;
    TempDir home, amostras, saida;
    amostras::OpcoesAmostras op;
    op.instituicoes = 3;
    op.senha = true;
    const QStringList pacotes = amostras::geraAmostras(amostras.path(), op);
    ASSERT_EQ(pacotes.size(), 3);
    const QString senha = pacote::kSenhaPacotesPadrao;
    const QString ruim = amostras.file(QStringLiteral("ruim.dpc"));
    reempacota(pacotes[2], ruim, valorRecusadoNoFim, senha, senha);

    // A new PC between two good ones: nothing of it stays, the packages before
    // and after it are read, the failure is logged.
    Base b;
    const auto r = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, {pacotes[0], ruim, pacotes[1]});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].desfecho, Desfecho::NovaPC) << r[0].motivo.toStdString();
    EXPECT_EQ(r[1].desfecho, Desfecho::Falhou);
    EXPECT_FALSE(r[1].motivo.isEmpty());
    EXPECT_EQ(r[2].desfecho, Desfecho::NovaPC) << r[2].motivo.toStdString();
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), 2);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from INSTITUICOES")), 2);
    for (const QString &t : tabelasConteudo())
        EXPECT_EQ(b.conta(QStringLiteral("select count(*) from ") + t + QStringLiteral(" where IDPRESTACAO <> :A and IDPRESTACAO <> :B"),
                          {{"A", r[0].idPrestacao}, {"B", r[2].idPrestacao}}),
                  0)
            << t.toStdString();
    EXPECT_GT(b.conta(QStringLiteral("select count(*) from CONTASDEMONSTRATIVOS where IDPRESTACAO = :A"), {{"A", r[0].idPrestacao}}), 0);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from LOG where TIPOOPERACAO = 'Rest. dado' and HISTORICO containing 'Falha: '")), 1);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from LOG where TIPOOPERACAO = 'Rest. dado'")), 3);
    EXPECT_FALSE(ui.mensagens.filter(QStringLiteral("Erro ao ler o arquivo ")).isEmpty());

    // A restoration: the PC keeps its previous content and LOG.
    const qint64 id = r[2].idPrestacao;
    const auto gravado = gravaPrestacao(b, home.path(), r[2].idInstituicao, id, saida.path());
    ASSERT_EQ(gravado.desfecho, Desfecho::Gravada);
    const QString restauracaoRuim = saida.file(QStringLiteral("restauracao.dpc"));
    reempacota(gravado.arquivo, restauracaoRuim, valorRecusadoNoFim);
    b.att().execute(QStringLiteral("update DADOSMEMBROS set NOME = 'Alterado depois' where IDPRESTACAO = :ID"), {{"ID", id}});
    QHash<QString, QStringList> antes;
    for (const QString &t : tabelasConteudo())
        antes.insert(t, conteudo(b.att(), t, id));
    const QVariant logAntes = b.valor(QStringLiteral("select LOG from PRESTACOES where IDPRESTACAO = :ID"), {{"ID", id}});
    const auto r2 = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, {restauracaoRuim});
    ASSERT_EQ(r2.size(), 1u);
    EXPECT_EQ(r2[0].desfecho, Desfecho::Falhou);
    for (const QString &t : tabelasConteudo())
        EXPECT_EQ(conteudo(b.att(), t, id), antes.value(t)) << t.toStdString();
    EXPECT_EQ(b.valor(QStringLiteral("select LOG from PRESTACOES where IDPRESTACAO = :ID"), {{"ID", id}}), logAntes);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), 2);
}
