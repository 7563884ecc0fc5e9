// Temporary folders and throw-away test databases (embedded file or test server).
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <atomic>

namespace kovan::test {

TempDir::TempDir()
{
    m_dir.setAutoRemove(true);
}

namespace {

QString readFirstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readLine()).trimmed();
}

// Combines the process id, a per-process counter and a random number. Parallel test processes
// sharing one server folder therefore get distinct names, for example "t4242_1_593017.fdb".
QString uniqueFileName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("t%1_%2_%3.fdb")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->generate() % 1000000u);
}

}  // namespace

// KOVAN_TEST_FBSERVER_HOME takes precedence. If its port file is missing or empty, server mode
// stays off instead of falling back to KOVAN_TEST_FBSERVER.
ServerSettings serverSettings()
{
    ServerSettings s;
    const QString home = qEnvironmentVariable("KOVAN_TEST_FBSERVER_HOME");
    if (!home.isEmpty()) {
        const QString port = readFirstLine(home + QStringLiteral("/port"));
        if (port.isEmpty())
            return s;
        s.enabled = true;
        s.host = QStringLiteral("localhost/") + port;
        s.dir = home + QStringLiteral("/db");
        s.password = readFirstLine(home + QStringLiteral("/sysdba.password"));
        return s;
    }
    const QString host = qEnvironmentVariable("KOVAN_TEST_FBSERVER");
    if (host.isEmpty())
        return s;
    s.enabled = true;
    s.host = host;
    s.dir = qEnvironmentVariable("KOVAN_TEST_FBSERVER_DIR", QStringLiteral("/tmp"));
    s.password = qEnvironmentVariable("KOVAN_TEST_FBSERVER_PASSWORD");
    return s;
}

// Re-reads the environment and the server's files on each call.
bool serverMode()
{
    return serverSettings().enabled;
}

QString dbModeName()
{
    return serverMode() ? QStringLiteral("servidor") : QStringLiteral("embutido");
}

TestDatabase TestDatabase::create()
{
    TestDatabase t;
    const ServerSettings s = serverSettings();
    if (s.enabled) {
        // The server form is "host:path", for example "localhost/30517:<dir>/t4242_1_593017.fdb".
        t.m_params.database = s.host + QLatin1Char(':') + QDir(s.dir).filePath(uniqueFileName());
        t.m_params.password = s.password;
    } else {
        t.m_dir = std::make_unique<QTemporaryDir>();
        if (!t.m_dir->isValid())
            throw db::Error(QStringLiteral("Não foi possível criar uma pasta temporária."));
        // The embedded database lives in its own temporary folder, so the file goes away with the
        // TestDatabase even if dropping fails.
        t.m_params.database = t.m_dir->filePath(QStringLiteral("teste.fdb"));
    }
    t.m_params.user = QStringLiteral("SYSDBA");
    t.m_att = db::Attachment::create(t.m_params);
    return t;
}

TestDatabase::TestDatabase(TestDatabase &&) noexcept = default;
TestDatabase &TestDatabase::operator=(TestDatabase &&) noexcept = default;

TestDatabase::~TestDatabase()
{
    if (m_params.database.isEmpty())
        return;  // moved from
    try {
        // After closeConnection, a connection is opened again because dropping the database needs
        // one.
        if (!m_att)
            m_att = db::Attachment::open(m_params);
        m_att->dropDatabase();
    } catch (const db::Error &) {
        // Another connection is still open; the temporary folder goes anyway.
    }
    m_att.reset();
}

// Uses the same parameters as the test's own connection, so it reaches the same file, on the
// server or embedded.
std::unique_ptr<db::Attachment> TestDatabase::openAnother() const
{
    return db::Attachment::open(m_params);
}

}  // namespace kovan::test
