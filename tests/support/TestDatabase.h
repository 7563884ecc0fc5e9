// Test helpers for code that needs a real database: a temporary folder and a
// fresh empty database (dialect 1, WIN1252), either a local file opened by the
// embedded engine or, when the test Firebird server is configured in the
// environment, a file on that server.
//
// Server mode is chosen by either
//   KOVAN_TEST_FBSERVER_HOME = the folder of a server started by scripts/fbserver.sh
//                              (its files "port" and "sysdba.password", databases in "db/"), or
//   KOVAN_TEST_FBSERVER = "host/port" (e.g. "localhost/3051") with
//   KOVAN_TEST_FBSERVER_DIR (where the server may create files) and
//   KOVAN_TEST_FBSERVER_PASSWORD (SYSDBA's password).
#pragma once

#include "data/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kovan::test {

// A temporary folder removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Where test databases live for this run.
struct ServerSettings {
    bool enabled = false;
    QString host;      // "localhost/30517"
    QString dir;       // folder of database files on the server's machine
    QString password;  // SYSDBA's password
};
ServerSettings serverSettings();
bool serverMode();
// "servidor" or "embutido", for test names and messages.
QString dbModeName();

class TestDatabase {
public:
    // A fresh empty database with one open connection. Throws db::Error.
    static TestDatabase create();

    TestDatabase(TestDatabase &&) noexcept;
    TestDatabase &operator=(TestDatabase &&) noexcept;
    ~TestDatabase();  // closes the connection and deletes the database

    db::Attachment &att() const { return *m_att; }
    const db::ConnectParams &params() const { return m_params; }
    // Another connection to the same database.
    std::unique_ptr<db::Attachment> openAnother() const;
    // Closes the test's own connection (e.g. to let another process open the file).
    void closeConnection() { m_att.reset(); }
    void reopen() { m_att = db::Attachment::open(m_params); }

private:
    TestDatabase() = default;
    std::unique_ptr<QTemporaryDir> m_dir;
    db::ConnectParams m_params;
    std::unique_ptr<db::Attachment> m_att;
};

}  // namespace kovan::test
