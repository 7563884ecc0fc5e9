// Connecting: every way opening a database can fail gives a distinct kind of
// failure with the engine's text, and a file open in another process is refused
// with a plain message.
#include "data/FbApi.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using kovan::db::Attachment;
using kovan::db::ConnectParams;
using kovan::db::Error;
using kovan::test::TempDir;
using kovan::test::TestDatabase;

namespace {

// Attachment::open reports failure by throwing Error. The kind is returned, and the engine's text
// is returned when message is given. Returning normally means Nenhuma.
Error::Falha openFailure(const ConnectParams &p, QString *message = nullptr)
{
    try {
        Attachment::open(p);
    } catch (const Error &e) {
        if (message)
            *message = e.message();
        return e.falha();
    }
    return Error::Falha::Nenhuma;
}

const char *name(Error::Falha f)
{
    // Failures are compared as names so a mismatch prints readable kinds instead of numbers.
    switch (f) {
    case Error::Falha::Nenhuma: return "Nenhuma";
    case Error::Falha::ArquivoInexistente: return "ArquivoInexistente";
    case Error::Falha::NaoEBancoDeDados: return "NaoEBancoDeDados";
    case Error::Falha::Credenciais: return "Credenciais";
    case Error::Falha::ServidorInacessivel: return "ServidorInacessivel";
    case Error::Falha::EmUso: return "EmUso";
    case Error::Falha::Outra: return "Outra";
    }
    return "?";
}

// A port on this machine where nothing listens: bound and released again.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    // Binding to port 0 lets the system pick a free port, which getsockname reads back. Closing
    // the socket leaves nothing listening there. If any step fails, the result is 0.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// Where the database of a case lives: a local file, or a file on the test server.
QString location(const QString &localFile, const QString &serverFile)
{
    const auto s = kovan::test::serverSettings();
    // With a test server the database is host:dir/file on that server. Otherwise it is the local
    // path.
    return s.enabled ? s.host + QLatin1Char(':') + s.dir + QLatin1Char('/') + serverFile : localFile;
}

TEST(DatabaseConnection, ServerOrLocalFileFromTheName)
{
    struct Case {
        const char *database;
        bool remote;
    };
    const Case cases[] = {
        {"/home/kovan/dados/Kovan.gdb", false},
        {"dados/Kovan.gdb", false},
        {"Kovan.gdb", false},
        {"C:\\Kovan\\dados\\Kovan.gdb", false},
        {"/tmp/a:b.fdb", false},
        {"servidor:/dados/Kovan.gdb", true},
        {"localhost/3051:/dados/Kovan.gdb", true},
        {"10.0.0.5/gds_db:C:\\dados\\KOVAN.GDB", true},
        {"inet://servidor:3050//dados/Kovan.gdb", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kovan::db::fb::isRemote(QString::fromUtf8(c.database)), c.remote) << c.database;
}

TEST(DatabaseConnection, EachFailureHasItsOwnKind)
{
    TempDir dir;
    const auto server = kovan::test::serverSettings();
    // A text file where a database is expected.
    const QString textFile = server.enabled ? server.dir + QStringLiteral("/texto.fdb") : dir.file("texto.fdb");
    {
        QFile f(textFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Isto não é um banco de dados.\n").repeated(400));
    }
    const TestDatabase good = TestDatabase::create();

    struct Case {
        const char *what;
        ConnectParams params;
        Error::Falha expected;
        bool serverOnly;
    };
    ConnectParams missing{location(dir.file("naoexiste.fdb"), "naoexiste.fdb"), "SYSDBA", server.password};
    ConnectParams notADatabase{location(textFile, "texto.fdb"), "SYSDBA", server.password};
    ConnectParams wrongPassword = good.params();
    wrongPassword.password = QStringLiteral("senha-errada");
    // Connects to the port freePort released, where nothing listens.
    ConnectParams unreachable{QStringLiteral("localhost/%1:/tmp/x.fdb").arg(freePort()), "SYSDBA", "x"};
    const Case cases[] = {
        {"missing file", missing, Error::Falha::ArquivoInexistente, false},
        {"text file", notADatabase, Error::Falha::NaoEBancoDeDados, false},
        {"wrong password", wrongPassword, Error::Falha::Credenciais, true},
        {"no server at the port", unreachable, Error::Falha::ServidorInacessivel, false},
        {"good database", good.params(), Error::Falha::Nenhuma, false},
    };
    for (const auto &c : cases) {
        // The wrong-password case only runs against the test server. All other cases run in either
        // mode.
        if (c.serverOnly && !server.enabled)
            continue;
        QString message;
        const Error::Falha got = openFailure(c.params, &message);
        EXPECT_STREQ(name(got), name(c.expected)) << c.what << ": " << message.toStdString();
        if (c.expected != Error::Falha::Nenhuma) {
            // Every real failure must carry the engine's text.
            EXPECT_FALSE(message.isEmpty()) << c.what;
        }
    }
    if (server.enabled)
        QFile::remove(textFile);
}

TEST(DatabaseConnection, LocalFileOpenInAnotherProcessIsRefusedPlainly)
{
    if (kovan::test::serverMode())
        GTEST_SKIP() << "only a local file is opened by one process at a time";
    TestDatabase db = TestDatabase::create();
    db.att().execute(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    // This process lets go of the file before the other process opens it, so only the other one
    // holds it.
    db.closeConnection();

    // Another process (the engine's own command-line tool, sharing our lock folder) opens the file.
    QProcess other;
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                            db.params().database});
    ASSERT_TRUE(other.waitForStarted(30000));
    other.write("SELECT 'pronto' FROM RDB$DATABASE;\n");
    QByteArray seen;
    // Output can arrive in pieces, so reads keep going until the query's answer shows up. Seeing
    // it shows the other process has the file open.
    while (!seen.contains("pronto") && other.waitForReadyRead(30000))
        seen += other.readAll();
    ASSERT_TRUE(seen.contains("pronto")) << seen.constData();

    QString message;
    EXPECT_EQ(openFailure(db.params(), &message), Error::Falha::EmUso) << message.toStdString();
    // The engine's text is replaced by this fixed message for the in-use case.
    EXPECT_EQ(message, QStringLiteral("O banco de dados está em uso por outra janela ou comando do Kovan."));

    // Closing the tool's input ends its session. Once it has exited, the file opens again.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(openFailure(db.params()), Error::Falha::Nenhuma);
    db.reopen();
    // The table created before the other process ran is still there after reopening.
    EXPECT_TRUE(db.att().hasTable(QStringLiteral("t")));
}

}  // namespace
