// "Apagar": tables recreated empty with generator, trigger and indexes; a
// table in use elsewhere is reported and keeps its rows; the question comes
// first and "Não" erases nothing; the correction runs and is logged.
#include "BaseManutencao.h"

#include "admin/ApagaTabelas.h"
#include "admin/CorrecaoBase.h"
#include "admin/ManutencaoBase.h"
#include "data/esquema/Esquema.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::test;
using namespace kovan::admin;

// Erases every table of all groups plus LOG and CONTASDEMONSTRATIVOS after a trigger and its
// generator were dropped. For each table it checks that the table comes back empty and has exactly
// the schema's indexes. Tables with a server key must also hand out increasing keys again.
TEST(Apagar, TabelasRecriadasDaoChavesANovasLinhasETemSeusIndices)
{
    InteracaoManutencao ui;
    BaseManutencao b(1, false);
    std::vector<const GrupoTabelas *> todos;
    // The null error pointer means a refused list is only seen in the returned false.
    ASSERT_TRUE(leGrupos(QStringLiteral("todos"), todos, nullptr));
    // Operacao::Apagar gives the tables an erase may touch; the Grupos test shows INSTITUICOES is
    // left out of it.
    QStringList tabelas = tabelasDosGrupos(todos, Operacao::Apagar);
    // Tables with a server key outside the groups get theirs back as well.
    tabelas << QStringLiteral("LOG") << QStringLiteral("CONTASDEMONSTRATIVOS");
    // A generator lost along the way is created again.
    b.att().execute(QStringLiteral("drop trigger NOVO_PESSOA"));
    // The trigger is dropped first because Firebird refuses to drop a generator that a trigger
    // still uses. Both must then come back from the recreation.
    b.att().execute(QStringLiteral("drop generator NOVOPESSOA"));

    // The call writes Criar.txt into the home path given here; the end of the test reads it.
    const ResultadoApagar r = apagaTabelas(b.att(), tabelas, b.home.path());
    EXPECT_TRUE(r.ok()) << resumoApagar(r).toStdString();
    // Every table was recreated, in the order it was passed, and none is in falhas.
    EXPECT_EQ(r.recriadas, tabelas);
    for (const QString &t : tabelas) {
        SCOPED_TRACE(t.toStdString());
        const esquema::Tabela *def = esquema::tabela(t);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(b.conta(t), 0);
        // The schema's index count for this table is compared with the user indexes
        // (RDB$SYSTEM_FLAG = 0) in Firebird's catalogue. A missing or extra index after recreation
        // fails here.
        const int indices = int(std::count_if(esquema::indices().begin(), esquema::indices().end(),
                                              [&](const esquema::Indice &i) { return i.tabela == def->nome; }));
        EXPECT_EQ(b.att().scalar(QStringLiteral("select count(*) from RDB$INDICES where RDB$RELATION_NAME = :T and RDB$SYSTEM_FLAG = 0"),
                                 {{QStringLiteral("T"), def->nome}}).toInt(),
                  indices);
        // Only tables whose key comes from the server get the key check.
        if (!def->temIdServidor())
            continue;
        // The rows name only the second column, so their key must come from the recreated trigger
        // and generator. This needs the table to have at least two columns.
        const QString outra = def->colunas.at(1).nome;
        b.att().execute(QStringLiteral("insert into %1 (%2) values (null)").arg(def->nome, outra));
        b.att().execute(QStringLiteral("insert into %1 (%2) values (null)").arg(def->nome, outra));
        const auto ids = b.att().query(QStringLiteral("select %1 from %2 order by 1").arg(def->colunaId, def->nome));
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_TRUE(ids[0].at(0).isValid());
        // The first key is not null and the second is larger, e.g. 1 then 2.
        EXPECT_LT(ids[0].at(0).toLongLong(), ids[1].at(0).toLongLong());
    }
    QFile criar(QDir(b.home.path()).filePath(QStringLiteral("Criar.txt")));
    ASSERT_TRUE(criar.open(QIODevice::ReadOnly));
    // The file is read as Latin-1 text.
    const QString texto = QString::fromLatin1(criar.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("CREATE GENERATOR NOVOPESSOA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CREATE TRIGGER NOVO_PESSOA FOR DADOSMEMBROS")));
}

// A second connection keeps a fetched cursor open on OUTROSIMOVEIS inside its transaction.
// Recreating that table then fails, while DADOSRAIS1 in the same call is still recreated.
TEST(Apagar, TabelaEmUsoEmOutraConexaoEhRelatadaEFicaComSuasLinhas)
{
    InteracaoManutencao ui;
    BaseManutencao b(2, false);
    const qint64 imoveis = b.conta(QStringLiteral("OUTROSIMOVEIS"));
    ASSERT_GT(imoveis, 0);
    auto outra = b.tdb.openAnother();
    db::Transaction tr(*outra);
    db::Statement cursor(*outra, QStringLiteral("select * from OUTROSIMOVEIS"), &tr);
    cursor.execute(&tr);
    // Fetching a row makes sure the statement has really read the table before the erase is tried.
    ASSERT_TRUE(cursor.fetch());

    const ResultadoApagar r = apagaTabelas(b.att(), {QStringLiteral("OUTROSIMOVEIS"), QStringLiteral("DADOSRAIS1")}, b.home.path());
    // Any entry in falhas makes ok() false.
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(r.falhas.size(), 1u);
    EXPECT_EQ(r.falhas[0].tabela, QStringLiteral("OUTROSIMOVEIS"));
    EXPECT_FALSE(r.falhas[0].erro.isEmpty());
    EXPECT_EQ(r.recriadas, QStringList{QStringLiteral("DADOSRAIS1")});
    // The summary names a failed table followed by ": " and its error.
    EXPECT_TRUE(resumoApagar(r).contains(QStringLiteral("OUTROSIMOVEIS: ")));
    cursor.close();
    tr.commit();
    // The cursor, the transaction and the other connection are released before counting, so the
    // count sees committed state only.
    outra.reset();
    EXPECT_EQ(b.conta(QStringLiteral("OUTROSIMOVEIS")), imoveis);
    EXPECT_EQ(b.conta(QStringLiteral("DADOSRAIS1")), 0);
}

TEST(Apagar, NaoNaPerguntaNaoApagaNadaMasACorrecaoRoda)
{
    InteracaoManutencao ui;
    BaseManutencao b(2, false);
    // Every institution gets SITUACAO 5, so the correction has rows to change even though the
    // erase is declined.
    b.att().execute(QStringLiteral("update INSTITUICOES set SITUACAO = 5"));
    const qint64 membros = b.conta(QStringLiteral("DADOSMEMBROS"));
    ui.resposta = false;
    std::vector<const GrupoTabelas *> g;
    ASSERT_TRUE(leGrupos(QStringLiteral("cadastro"), g, nullptr));
    ContextoManutencao ctx;
    ctx.home = b.home.path();
    ctx.login = QStringLiteral("ana");
    // Declining the question makes apagaBase return an empty optional.
    EXPECT_FALSE(apagaBase(b.att(), g, ctx, true).has_value());
    EXPECT_EQ(ui.perguntas.size(), 1);
    EXPECT_EQ(b.conta(QStringLiteral("DADOSMEMBROS")), membros);
    EXPECT_EQ(b.att().scalar(QStringLiteral("select count(*) from INSTITUICOES where SITUACAO = 5")).toInt(), 0);
    // Both institutions went from 5 back to 1, which matches the "Instituições alteradas: 2" in
    // the log text below.
    EXPECT_EQ(b.att().scalar(QStringLiteral("select count(*) from INSTITUICOES where SITUACAO = 1")).toInt(), 2);
    const auto log = b.att().query(QStringLiteral("select USUARIO, HISTORICO from Log where TIPOOPERACAO = 'Correção'"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].at(0).toString(), QStringLiteral("ana"));
    EXPECT_TRUE(log[0].at(1).toString().contains(QStringLiteral("Instituições alteradas: 2")));
    QFile f(QDir(b.home.path()).filePath(QStringLiteral("Correcao.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Correcao.txt holds exactly the correction SQL, ignoring whitespace at either end.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).trimmed(), sqlCorrecao().trimmed());
}

TEST(Grupos, ListasDeGruposEOpcaoApagar)
{
    struct Caso {
        const char *texto;
        bool ok;
        int grupos;
    };
    const Caso casos[] = {
        {"todos", true, 14},       {"usuarios", true, 1},   {"instituicoes, rais,rais", true, 2},
        {"cbCadastro", true, 1},   {"usuarios,xyz", false, 0}, {"", false, 0},
        {"todos,usuarios", true, 14},
    };
    for (const Caso &c : casos) {
        std::vector<const GrupoTabelas *> g;
        QString erro;
        EXPECT_EQ(leGrupos(QString::fromUtf8(c.texto), g, &erro), c.ok) << c.texto;
        if (c.ok)
            EXPECT_EQ(int(g.size()), c.grupos) << c.texto;
        else
            EXPECT_FALSE(erro.isEmpty()) << c.texto;
    }
    std::vector<const GrupoTabelas *> g;
    ASSERT_TRUE(leGrupos(QStringLiteral("cadastro,instituicoes,consultas"), g, nullptr));
    // The whole Gravar list is compared, order included.
    EXPECT_EQ(tabelasDosGrupos(g, Operacao::Gravar),
              (QStringList{"INSTITUICOES", "OPCOES", "OPCOESAREAS", "OPCOESCONTAS", "QUERY", "OUTROSIMOVEIS", "DADOSOUTROS2",
                           "DADOSCADASTRAIS", "DADOSMEMBROS", "DADOSBALANCO", "DADOSORGAOSGESTAO"}));
    // INSTITUICOES is written by Gravar but never offered to Apagar.
    EXPECT_FALSE(tabelasDosGrupos(g, Operacao::Apagar).contains(QStringLiteral("INSTITUICOES")));
    EXPECT_EQ(gruposTabelas().size(), 14u);
    EXPECT_EQ(gruposTabelas().front().titulo, QStringLiteral("Tabela de instituições"));
}
