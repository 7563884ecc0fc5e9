// The schema created on a real database: every object exists as declared, the
// server fills the ids, and the unique indexes refuse what they must.
#include "BancoComEsquema.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace kovan;
using kovan::test::TestDatabase;

namespace {

// One schema database is shared by the whole suite: SetUpTestSuite creates it once and
// TearDownTestSuite deletes it. Rows written by one test stay visible to the tests that run after
// it.
class EsquemaBanco : public ::testing::Test {
protected:
    static void SetUpTestSuite() { banco = new TestDatabase(test::bancoComEsquema()); }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }
    static db::Attachment &att() { return banco->att(); }
    // Returns column 0 of every row as a set. Each value is trimmed because the system tables
    // store names padded with blanks.
    static QSet<QString> nomes(const QString &sql)
    {
        QSet<QString> s;
        for (const db::Row &r : att().query(sql))
            s.insert(r.at(0).toString().trimmed());
        return s;
    }
    // Owned by the fixture from SetUpTestSuite to TearDownTestSuite, and null outside that span.
    static TestDatabase *banco;
};

TestDatabase *EsquemaBanco::banco = nullptr;

TEST_F(EsquemaBanco, EveryDeclaredObjectExists)
{
    // A system flag of 0 keeps only user tables and generators, leaving out the engine's own.
    const QSet<QString> tabelas =
        nomes(QStringLiteral("select rdb$relation_name from rdb$relations where rdb$system_flag = 0"));
    const QSet<QString> geradores =
        nomes(QStringLiteral("select rdb$generator_name from rdb$generators where rdb$system_flag = 0"));
    // Comparing counts catches extra tables in the database, which the per-table loop below would
    // not see.
    EXPECT_EQ(tabelas.size(), int(esquema::tabelas().size()));
    for (const esquema::Tabela &t : esquema::tabelas()) {
        SCOPED_TRACE(t.nome.toStdString());
        // Unquoted names are stored in upper case, so the declared name is upper-cased before
        // comparing.
        EXPECT_TRUE(tabelas.contains(t.nome.toUpper()));
        const auto colunas = att().query(
            QStringLiteral("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = :T "
                           "order by rdb$field_position"),
            {{QStringLiteral("T"), t.nome.toUpper()}});
        QStringList reais;
        for (const db::Row &r : colunas)
            reais << r.at(0).toString();
        // The query sorts by field position, so the columns must match the declaration in order,
        // not just as a set.
        EXPECT_EQ(reais, t.nomesColunas());
        // Only tables with a server-filled id must have a generator and a trigger.
        if (!t.temIdServidor())
            continue;
        EXPECT_TRUE(geradores.contains(t.gerador()));
        const auto gatilho = att().query(
            QStringLiteral("select trim(rdb$relation_name), rdb$trigger_type, rdb$trigger_sequence, "
                           "coalesce(rdb$trigger_inactive, 0) from rdb$triggers where rdb$trigger_name = :N"),
            {{QStringLiteral("N"), t.gatilho()}});
        // There must be exactly one trigger with the declared name.
        ASSERT_EQ(gatilho.size(), 1u);
        EXPECT_EQ(gatilho[0].at(0).toString(), t.nome.toUpper());
        EXPECT_EQ(gatilho[0].at(1).toInt(), 1);  // before insert
        EXPECT_EQ(gatilho[0].at(2).toInt(), 0);  // position 0
        EXPECT_EQ(gatilho[0].at(3).toInt(), 0);  // active
    }
}

TEST_F(EsquemaBanco, EveryIndexHasItsTableColumnsAndKind)
{
    for (const esquema::Indice &i : esquema::indices()) {
        SCOPED_TRACE(i.nome.toStdString());
        const auto linha = att().query(
            QStringLiteral("select trim(rdb$relation_name), coalesce(rdb$unique_flag, 0), coalesce(rdb$index_type, 0) "
                           "from rdb$indices where rdb$index_name = :N"),
            {{QStringLiteral("N"), i.nome}});
        ASSERT_EQ(linha.size(), 1u);
        EXPECT_EQ(linha[0].at(0).toString(), i.tabela.toUpper());
        // A null flag reads as 0 through coalesce. The unique flag must be 1 only for Unico, and
        // the index type 1 only for Descendente.
        EXPECT_EQ(linha[0].at(1).toInt(), i.tipo == esquema::TipoIndice::Unico ? 1 : 0);
        EXPECT_EQ(linha[0].at(2).toInt(), i.tipo == esquema::TipoIndice::Descendente ? 1 : 0);
        QStringList colunas;
        for (const db::Row &r : att().query(QStringLiteral("select trim(rdb$field_name) from rdb$index_segments "
                                                           "where rdb$index_name = :N order by rdb$field_position"),
                                            {{QStringLiteral("N"), i.nome}}))
            colunas << r.at(0).toString();
        EXPECT_EQ(colunas, i.colunas);
    }
}

TEST_F(EsquemaBanco, ServerIdsIncreaseOnEveryTableWithOne)
{
    for (const esquema::Tabela &t : esquema::tabelas()) {
        if (!t.temIdServidor())
            continue;
        SCOPED_TRACE(t.nome.toStdString());
        // Any other column serves to insert a row; the insert never carries the id.
        QString outra;
        // Picks the first column whose name differs from the id column, ignoring case. The insert
        // lists only that column, with null, so the id is left to the server.
        for (const esquema::Coluna &c : t.colunas)
            if (c.nome.compare(t.colunaId, Qt::CaseInsensitive) != 0) {
                outra = c.nome;
                break;
            }
        const QString insere = QStringLiteral("insert into %1 (%2) values (null)").arg(t.nome, outra);
        // Three rows with no id given. Each id must then be present, and the three must differ.
        att().execute(insere);
        att().execute(insere);
        att().execute(insere);
        const auto ids = att().query(QStringLiteral("select %1 from %2").arg(t.colunaId, t.nome));
        ASSERT_EQ(ids.size(), 3u);
        QList<qint64> v;
        for (const db::Row &r : ids) {
            ASSERT_TRUE(r.at(0).isValid());
            v << r.at(0).toLongLong();
        }
        // A select without order by returns rows in no fixed order, so the ids are sorted before
        // checking that they strictly increase.
        std::sort(v.begin(), v.end());
        EXPECT_LT(v[0], v[1]);
        EXPECT_LT(v[1], v[2]);
    }
}

TEST_F(EsquemaBanco, UniqueIndexesRefuseASecondRowForTheSameKey)
{
    struct Caso {
        const char *tabela;
        const char *colunas;
        const char *primeira;
        const char *segunda;
        bool recusa;
    };
    // Each case inserts a first row, then a second one that must throw db::Error or must succeed.
    // In the CONTASDEMONSTRATIVOS cases, a differing VALOR is still refused, while a different
    // IDPRESTACAO or a longer IDCONTA is accepted. Each case uses its own IDCONTA or IDQUESTAO so
    // rows from earlier cases in the shared database do not collide.
    const Caso casos[] = {
        {"CONTASDEMONSTRATIVOS", "IDCONTA, IDPRESTACAO, VALOR", "'01.01.', 7, 10", "'01.01.', 7, 20", true},
        {"CONTASDEMONSTRATIVOS", "IDCONTA, IDPRESTACAO, VALOR", "'01.02.', 7, 10", "'01.02.', 8, 20", false},
        {"CONTASDEMONSTRATIVOS", "IDCONTA, IDPRESTACAO, VALOR", "'01.03.', 7, 10", "'01.03.01.', 7, 20", false},
        {"CONTASAREAS", "IDAREA, IDPRESTACAO", "'010', 7", "'010', 7", true},
        {"CONTASRECURSOSHUMANOS", "IDQUESTAO, IDPRESTACAO", "3, 7", "3, 7", true},
        {"CONTASRECURSOSHUMANOS", "IDQUESTAO, IDPRESTACAO", "4, 7", "5, 7", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + ": " + c.segunda);
        // arg with two strings fills only %1 and %2. The %3 placeholder survives and is filled
        // later with each row's values.
        const QString sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(QLatin1String(c.tabela), QLatin1String(c.colunas));
        att().execute(sql.arg(QLatin1String(c.primeira)));
        if (c.recusa)
            EXPECT_THROW(att().execute(sql.arg(QLatin1String(c.segunda))), db::Error);
        else
            EXPECT_NO_THROW(att().execute(sql.arg(QLatin1String(c.segunda))));
    }
}

TEST_F(EsquemaBanco, SignaturesHoldEightCharacters)
{
    // Both signature columns keep all eight characters exactly as given, case included. ANO 2077
    // picks this row out from others in the shared database.
    att().execute(QStringLiteral("insert into prestacoes (ASSINATURA, ASSINATURAREFERENCIA, ANO) values (:A, :R, 2077)"),
                  {{QStringLiteral("A"), QStringLiteral("AB12CDbk")}, {QStringLiteral("R"), QStringLiteral("XY98ZWbk")}});
    const auto linha = att().query(QStringLiteral("select ASSINATURA, ASSINATURAREFERENCIA from prestacoes where ANO = 2077"));
    ASSERT_EQ(linha.size(), 1u);
    EXPECT_EQ(linha[0].at(0).toString(), QStringLiteral("AB12CDbk"));
    EXPECT_EQ(linha[0].at(1).toString(), QStringLiteral("XY98ZWbk"));
    // A ninth character makes the database throw db::Error instead of storing the value.
    EXPECT_THROW(att().execute(QStringLiteral("insert into prestacoes (ASSINATURA) values ('AB12CDbkX')")), db::Error);
}

TEST_F(EsquemaBanco, NewTablesScriptIsHarmlessOnACompleteDatabase)
{
    // Every piece fails (the objects exist) and nothing changes.
    EXPECT_EQ(db::runScript(att(), esquema::scriptNovasTabelas(), true), 0);
    // One of the tables the script would create is still present after the run.
    EXPECT_TRUE(att().hasTable(QStringLiteral("OUTRASACOESJUDICIAIS2")));
}

}  // namespace
