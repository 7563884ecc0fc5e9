// Statements and transactions on a real database: ids from generators and
// triggers, unique indexes, named parameters, explicit transactions, the
// auto-commit of single statements, scripts and table look-up.
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using kovan::db::Attachment;
using kovan::db::Error;
using kovan::db::Statement;
using kovan::db::Transaction;
using kovan::test::TestDatabase;

namespace {

class DatabaseStatements : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(TestDatabase::create());
        const int ran = kovan::db::runScript(att(), QStringLiteral(
            "CREATE TABLE LOG (IDLOG INTEGER NOT NULL, USUARIO VARCHAR(10), HISTORICO BLOB SUB_TYPE 1)\n"
            "/\n"
            "CREATE GENERATOR NOVOLOG\n"
            "/\n"
            "CREATE TRIGGER NOVO_LOG FOR LOG\n"
            "ACTIVE BEFORE INSERT POSITION 0 AS\n"
            "BEGIN\n"
            "  NEW.IDLOG = GEN_ID(NOVOLOG, 1);\n"
            "END\n"
            "/\n"
            "CREATE UNIQUE INDEX LOG_IDX1 ON LOG (IDLOG)\n"
            "/\n"), false);
        ASSERT_EQ(ran, 4);
    }
    Attachment &att() { return db->att(); }
    int count() { return att().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(); }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(DatabaseStatements, ServerAssignsIncreasingIdsAndTheUniqueIndexRefusesADuplicate)
{
    Statement ins(att(), QStringLiteral("INSERT INTO LOG (USUARIO) VALUES (:USUARIO)"));
    qint64 previous = 0;
    for (int i = 0; i < 5; ++i) {
        ins.bind(QStringLiteral("usuario"), QStringLiteral("u%1").arg(i));
        EXPECT_EQ(ins.execute(), 1);
        const qint64 id = att().scalar(QStringLiteral("SELECT MAX(IDLOG) FROM LOG")).toLongLong();
        EXPECT_GT(id, previous);
        previous = id;
    }
    // The trigger overwrites any id given; a second row with an existing id is refused.
    att().execute(QStringLiteral("ALTER TRIGGER NOVO_LOG INACTIVE"));
    try {
        att().execute(QStringLiteral("INSERT INTO LOG (IDLOG, USUARIO) VALUES (:ID, 'dup')"), {{"ID", previous}});
        FAIL() << "duplicate accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.falha(), Error::Falha::Outra);
        EXPECT_NE(e.gdsCode(), 0);
        EXPECT_TRUE(e.message().contains(QStringLiteral("LOG_IDX1"))) << e.message().toStdString();
    }
    EXPECT_EQ(count(), 5);
}

TEST_F(DatabaseStatements, RepeatedParameterIsBoundOnceAndLiteralsAreLeftAlone)
{
    Statement q(att(), QStringLiteral("SELECT ':USUARIO' AS LITERAL, \":USUARIO\" AS DUPLAS, CAST(:usuario AS VARCHAR(10)) || '-' || CAST(:Usuario AS VARCHAR(10)) AS DUAS "
                                      "FROM RDB$DATABASE WHERE :USUARIO = 'ana'"));
    EXPECT_EQ(q.parameterNames(), QStringList{QStringLiteral("USUARIO")});
    q.bind(QStringLiteral(":Usuario"), QStringLiteral("ana"));
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(QStringLiteral("literal")).toString(), QStringLiteral(":USUARIO"));
    EXPECT_EQ(q.value(QStringLiteral("DUPLAS")).toString(), QStringLiteral(":USUARIO"));
    EXPECT_EQ(q.value(QStringLiteral("DUAS")).toString(), QStringLiteral("ana-ana"));
    EXPECT_EQ(q.columnNames(), (QStringList{"LITERAL", "DUPLAS", "DUAS"}));
    EXPECT_FALSE(q.fetch());
    // Re-run with another value; an unknown name is an error.
    q.bind(QStringLiteral("USUARIO"), QStringLiteral("bia"));
    q.execute();
    EXPECT_FALSE(q.fetch());
    EXPECT_THROW(q.bind(QStringLiteral("OUTRO"), 1), Error);
}

TEST_F(DatabaseStatements, ExplicitTransactionCommitsOrLeavesNothing)
{
    enum class End { Commit, Rollback, Destroyed };
    struct Case {
        End end;
        int expected;
    };
    const Case cases[] = {{End::Commit, 3}, {End::Rollback, 0}, {End::Destroyed, 0}};
    for (const auto &c : cases) {
        att().execute(QStringLiteral("DELETE FROM LOG"));
        {
            Transaction tr(att());
            Statement ins(att(), QStringLiteral("INSERT INTO LOG (USUARIO, HISTORICO) VALUES (:U, :H)"), &tr);
            for (int i = 0; i < 3; ++i) {
                ins.bind({{"U", QStringLiteral("u%1").arg(i)}, {"H", QStringLiteral("texto longo %1").arg(i)}});
                ins.execute(&tr);
            }
            // Inside the transaction the rows are there; another connection does not see them yet.
            EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG"), {}, &tr).toInt(), 3);
            EXPECT_EQ(db->openAnother()->scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(), 0);
            if (c.end == End::Commit)
                tr.commit();
            else if (c.end == End::Rollback)
                tr.rollback();
            if (c.end != End::Destroyed) {
                EXPECT_FALSE(tr.active());
            }
        }
        EXPECT_EQ(count(), c.expected);
        EXPECT_EQ(db->openAnother()->scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(), c.expected);
    }
}

TEST_F(DatabaseStatements, EachStatementCommitsOnItsOwn)
{
    auto other = db->openAnother();
    att().execute(QStringLiteral("INSERT INTO LOG (USUARIO) VALUES ('a')"));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(), 1);
    EXPECT_EQ(att().execute(QStringLiteral("UPDATE LOG SET USUARIO = 'b'")), 1);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT USUARIO FROM LOG")).toString(), QStringLiteral("b"));
    EXPECT_EQ(att().execute(QStringLiteral("UPDATE LOG SET USUARIO = 'c' WHERE USUARIO = 'x'")), 0);
    // A failing statement leaves nothing behind and the connection goes on.
    EXPECT_THROW(att().execute(QStringLiteral("INSERT INTO LOG (USUARIO) VALUES ('texto longo demais')")), Error);
    EXPECT_THROW(att().execute(QStringLiteral("SELECT * FROM NAO_EXISTE")), Error);
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseStatements, SelectEndsItsOwnTransactionWhenTheCursorEnds)
{
    for (int i = 0; i < 3; ++i)
        att().execute(QStringLiteral("INSERT INTO LOG (USUARIO) VALUES ('a')"));
    // Transactions of this connection, the counting one included.
    auto openTransactions = [&] {
        return att().scalar(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS "
                                           "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")).toInt();
    };
    EXPECT_EQ(openTransactions(), 1);
    EXPECT_THROW(att().execute(QStringLiteral("UPDATE LOG SET IDLOG = 'x'")), Error);
    EXPECT_THROW(att().scalar(QStringLiteral("SELECT 1/0 FROM LOG")), Error);
    EXPECT_EQ(openTransactions(), 1);
    enum class End { Exhausted, Closed, Destroyed };
    for (End end : {End::Exhausted, End::Closed, End::Destroyed}) {
        {
            auto q = std::make_unique<Statement>(att(), QStringLiteral("SELECT USUARIO FROM LOG"));
            q->execute();
            ASSERT_TRUE(q->fetch());
            EXPECT_EQ(openTransactions(), 2);
            if (end == End::Exhausted) {
                while (q->fetch()) {
                }
            } else if (end == End::Closed) {
                q->close();
            }
            if (end != End::Destroyed) {
                EXPECT_EQ(openTransactions(), 1);
            }
        }
        EXPECT_EQ(openTransactions(), 1);
    }
}

TEST(DatabaseScripts, SplitAtSeparatorLinesOnly)
{
    struct Case {
        const char *script;
        QStringList pieces;
    };
    const Case cases[] = {
        {"", {}},
        {"SELECT 1 FROM RDB$DATABASE", {"SELECT 1 FROM RDB$DATABASE"}},
        {"A\n/\nB\n/\n", {"A", "B"}},
        {"A\r\n / \r\nB", {"A", "B"}},
        {"/\n\n/\nA\n/\n/\n", {"A"}},
        {"UPDATE T SET X = Y / 2\nWHERE D = '01/02/2003'\n/\nB", {"UPDATE T SET X = Y / 2\nWHERE D = '01/02/2003'", "B"}},
        {"A /\nB", {"A /\nB"}},
        {"A\n//\nB", {"A\n//\nB"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kovan::db::splitScript(QString::fromUtf8(c.script)), c.pieces) << c.script;
}

TEST_F(DatabaseStatements, ScriptRunsAgainIgnoringTablesThatExist)
{
    const QString script = QStringLiteral(
        "CREATE TABLE OUTRASACOESJUDICIAIS2 (IDACAO INTEGER, IDPRESTACAO INTEGER)\n/\n"
        "INSERT INTO LOG (USUARIO) VALUES ('script')\n/\n");
    EXPECT_EQ(kovan::db::runScript(att(), script, true), 2);
    EXPECT_TRUE(att().hasTable(QStringLiteral("OutrasAcoesJudiciais2")));
    EXPECT_FALSE(att().hasTable(QStringLiteral("OutrasAcoes")));
    // Second run: the table exists, its statement fails and is skipped, the rest runs.
    EXPECT_EQ(kovan::db::runScript(att(), script, true), 1);
    EXPECT_EQ(count(), 2);
    EXPECT_THROW(kovan::db::runScript(att(), script, false), Error);
    EXPECT_EQ(count(), 2);
    // Dropping and creating a table again in the same connection works.
    att().execute(QStringLiteral("DROP TABLE OUTRASACOESJUDICIAIS2"));
    EXPECT_FALSE(att().hasTable(QStringLiteral("OUTRASACOESJUDICIAIS2")));
    EXPECT_EQ(kovan::db::runScript(att(), script, false), 2);
    // A definition prepared on its own and run later.
    Statement ddl(att(), QStringLiteral("CREATE TABLE EXTRA (A INTEGER)"));
    EXPECT_FALSE(att().hasTable(QStringLiteral("EXTRA")));
    ddl.execute();
    EXPECT_TRUE(att().hasTable(QStringLiteral("extra")));
}

TEST(DatabaseLifetime, StatementsAndTransactionsLeftOpenDoNotOutliveTheConnection)
{
    TestDatabase db = TestDatabase::create();
    auto att = db.openAnother();
    att->execute(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    att->execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    auto tr = std::make_unique<Transaction>(*att);
    att->execute(QStringLiteral("INSERT INTO T VALUES (2)"), {}, tr.get());
    auto q = std::make_unique<Statement>(*att, QStringLiteral("SELECT A FROM T"));
    q->execute();
    ASSERT_TRUE(q->fetch());
    att.reset();  // closes with an open cursor and an open transaction
    EXPECT_FALSE(tr->active());
    EXPECT_THROW(q->execute(), Error);
    EXPECT_FALSE(q->fetch());
    q.reset();
    tr.reset();
    // The uncommitted row is gone, the committed one stays.
    EXPECT_EQ(db.att().scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

// A bulk job's statements are prepared once while its ComandosGuardados
// lives: the same text gives the same statement, with the last run's values
// cleared; one whose rows are still being fetched is not handed out twice.
// What they hold goes with the guard: the table can then be dropped.
TEST_F(DatabaseStatements, ComandosGuardadosPreparamUmaVezEnquantoVivem)
{
    const QString insercao = QStringLiteral("INSERT INTO LOG (USUARIO, HISTORICO) VALUES (:USUARIO, :HISTORICO)");
    const QString leitura = QStringLiteral("SELECT USUARIO FROM LOG ORDER BY IDLOG");
    std::unique_ptr<Statement> p1, p2;
    // Without a guard, every call prepares its own.
    EXPECT_NE(&att().comando(insercao, nullptr, p1), &att().comando(insercao, nullptr, p2));
    {
        kovan::db::ComandosGuardados guarda(att());
        {
            kovan::db::ComandosGuardados aninhada(att());
            Statement &primeiro = att().comando(insercao, nullptr, p1);
            primeiro.bind(QStringLiteral("USUARIO"), QStringLiteral("a"));
            primeiro.bind(QStringLiteral("HISTORICO"), QStringLiteral("texto"));
            primeiro.execute();
        }
        // The nested guard ended: the outer one still holds it.
        std::unique_ptr<Statement> proprio;
        Statement &segundo = att().comando(insercao, nullptr, proprio);
        EXPECT_FALSE(proprio);
        segundo.bind(QStringLiteral("USUARIO"), QStringLiteral("b"));  // HISTORICO left null
        segundo.execute();
        att().execute(QStringLiteral("INSERT INTO LOG (USUARIO) VALUES (:U)"), {{"U", QStringLiteral("c")}});
        EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE HISTORICO IS NULL")).toInt(), 2);

        // A query run again while its own rows are being read.
        std::unique_ptr<Statement> externo;
        Statement &cursor = att().comando(leitura, nullptr, externo);
        cursor.execute();
        QStringList lidos;
        while (cursor.fetch()) {
            lidos << cursor.value(0).toString();
            EXPECT_EQ(att().query(leitura).size(), 3u);
        }
        EXPECT_EQ(lidos, (QStringList{"a", "b", "c"}));
        // A kept statement holds its table.
        EXPECT_THROW(att().execute(QStringLiteral("DROP TABLE LOG")), Error);
    }
    p1.reset();
    p2.reset();
    att().execute(QStringLiteral("DROP TABLE LOG"));
    EXPECT_FALSE(att().hasTable(QStringLiteral("LOG")));
}

}  // namespace
