// Thin layer over Firebird's client library (OO API): one class per concept.
// SQL dialect 1, charset WIN1252. Values travel as QVariant:
//   null            -> invalid QVariant()   (kept distinct from 0 and "")
//   SMALLINT/INTEGER-> qint64 (QMetaType::LongLong)
//   DOUBLE/NUMERIC  -> double
//   CHAR/VARCHAR    -> QString (trailing blanks of CHAR columns removed)
//   DATE (dialect 1: date and time) -> QDateTime (local time, no zone; a wall-clock
//                                      time the local zone skips, as midnight on a day
//                                      clocks jump forward, comes as Qt::UTC with the
//                                      same date() and time())
//   (dialect 3 columns: DATE -> QDate, TIME -> QTime)
//   BLOB SUB_TYPE 1 (memo)          -> QString
//   BLOB SUB_TYPE 0 (binary)        -> QByteArray
// Parameters bind the same way (QDate is accepted for DATE; QByteArray goes to
// binary blobs, QString to memos and texts; an invalid QDate/QDateTime binds as
// null; a value of another type than the column's is converted by the engine,
// e.g. the text "12.5" for a DOUBLE column).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kovan::db {

// A database failure as a readable text (the engine's status vector), with the
// engine's SQL code and GDS code where there is one.
class Error : public std::runtime_error {
public:
    // What kind of failure, for callers that react differently to each (connecting).
    enum class Falha {
        Nenhuma,              // not an engine failure (a failure of this layer, e.g. a closed transaction)
        ArquivoInexistente,   // the database file does not exist
        NaoEBancoDeDados,     // the file exists but is not a database
        Credenciais,          // user name or password refused
        ServidorInacessivel,  // no server answers at that host/port
        EmUso,                // the local file is open in another process of the program
        Outra                 // any other engine error
    };

    // The kind of failure is derived from the GDS code when not given.
    Error(const QString &message, int sqlCode = 0, long gdsCode = 0);
    Error(const QString &message, int sqlCode, long gdsCode, Falha falha);
    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }
    Falha falha() const { return m_falha; }

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
    Falha m_falha;
};

// Named parameters in the order they are given: {{"IDPRESTACAO", 12}, ...}.
// A name given without the leading ':' matches ":NAME" in the statement (case-insensitive).
using Params = std::vector<std::pair<QString, QVariant>>;

struct ConnectParams {
    // A local file path (opened by the embedded engine, no server process), or
    // "host:/path", "host/port:/path" for a Firebird server.
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

class Attachment;

// An explicit transaction for bulk work. Rolled back on destruction unless committed.
// A reading transaction refuses every change to the database (the engine's
// read-only mode): for statements typed by users that must only read.
class Transaction {
public:
    enum class Acesso { Escrita, Leitura };
    explicit Transaction(Attachment &att, Acesso acesso = Acesso::Escrita);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    void rollback();
    bool active() const;
    struct Impl;
    Impl *impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

// One row of a result: values by column position or by column name (case-insensitive).
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> names, std::vector<QVariant> values)
        : m_names(std::move(names)), m_values(std::move(values)) {}
    int size() const { return int(m_values.size()); }
    const QVariant &at(int i) const { return m_values.at(size_t(i)); }
    QVariant value(const QString &column) const;  // invalid QVariant when absent or null
    int indexOf(const QString &column) const;     // -1 when absent
    const QStringList &columns() const { return *m_names; }
    const std::vector<QVariant> &values() const { return m_values; }

private:
    std::shared_ptr<const QStringList> m_names;
    std::vector<QVariant> m_values;
};

// A prepared statement with named parameters (":NAME", ":OLD_NAME"). Executed
// either in its own auto-committed transaction or inside a given Transaction.
class Statement {
public:
    Statement(Attachment &att, const QString &sql);
    // Prepared inside the given transaction (no transaction of its own for the preparation).
    Statement(Attachment &att, const QString &sql, Transaction *tr);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    QStringList parameterNames() const;      // in order of first appearance, upper case
    void bind(const QString &name, const QVariant &value);  // every occurrence of :name
    void bind(const Params &params);
    void clearBindings();                     // all parameters back to null

    // Runs the statement. For a SELECT the cursor is then open for fetch().
    // Without a transaction the statement commits on its own (after the cursor
    // is closed, for a SELECT). Returns the number of rows affected (0 for SELECT).
    int execute(Transaction *tr = nullptr);
    // As execute(), without asking the engine how many rows changed: for
    // statements run once per row of a bulk copy.
    void run(Transaction *tr = nullptr);
    bool fetch();                             // next row; false at the end
    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    Row row() const;
    QStringList columnNames() const;          // upper case, aliases as written
    void close();                             // closes the cursor (and commits its own transaction)
    bool cursorAberto() const;                // a SELECT's rows are being fetched

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// One connection. Every convenience call below commits on its own unless a
// Transaction is given.
// A local file is opened by the embedded engine inside this process. The engine
// keeps its lock files in the folder named by the environment variable
// FIREBIRD_LOCK; unless it is already set, the first connection sets it to
// "<temporary folder>/kovan-fblock-<uid>" (created with owner-only access), so
// every process of the program on one machine shares the same locks and a file
// already open in another process is refused (Error::Falha::EmUso).
// Statements and transactions still alive when their Attachment closes are
// released with it (uncommitted work rolled back); using them then throws Error.
class Attachment {
public:
    // Opens an existing database. Throws Error.
    static std::unique_ptr<Attachment> open(const ConnectParams &p);
    // Creates a new database file (dialect 1, charset WIN1252). Throws Error.
    static std::unique_ptr<Attachment> create(const ConnectParams &p, int pageSize = 8192);
    ~Attachment();

    int execute(const QString &sql, const Params &params = {}, Transaction *tr = nullptr);
    std::vector<Row> query(const QString &sql, const Params &params = {}, Transaction *tr = nullptr);
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const Params &params = {}, Transaction *tr = nullptr);

    // True when a table (or view) of that name exists (case-insensitive).
    bool hasTable(const QString &name);
    QString databaseName() const;
    // True for a database reached through a server, false for a local file (embedded engine).
    bool isRemote() const;
    // Deletes the database (file included) and closes this connection. Throws Error.
    void dropDatabase();

    // The statement for sql: while a ComandosGuardados of this connection is
    // alive, the one it keeps (prepared on first use, its parameters cleared)
    // unless that one has a cursor open; otherwise a new one, owned by `proprio`.
    // The calls above go through it.
    Statement &comando(const QString &sql, Transaction *tr, std::unique_ptr<Statement> &proprio);

    struct Impl;
    Impl *impl() const { return m_impl.get(); }

private:
    Attachment();
    std::unique_ptr<Impl> m_impl;
};

// While alive, the statements of its connection that go through
// Attachment::comando (the convenience calls, the datasets' opening) are
// prepared once and kept, for a bulk job that runs the same few statements for
// every file. A prepared statement holds the engine's existence locks on its
// tables (no connection can alter or drop them), so it lives only as long as
// that job. Nested ones share the outer one's statements; none outlives its
// connection.
class ComandosGuardados {
public:
    explicit ComandosGuardados(Attachment &att);
    ~ComandosGuardados();
    ComandosGuardados(const ComandosGuardados &) = delete;
    ComandosGuardados &operator=(const ComandosGuardados &) = delete;

private:
    Attachment::Impl *m_att;
};

// Splits a script at every line that holds only "/" (blanks around it allowed)
// and returns the non-empty pieces (trimmed), in order. A "/" inside a
// statement line (a division, a date text) does not split it.
QStringList splitScript(const QString &script);

// Runs each piece of a split script on its own. With ignoreErrors, a failing piece is
// skipped; otherwise the first failure is thrown. Returns the number of pieces that ran
// without error.
int runScript(Attachment &att, const QString &script, bool ignoreErrors);

}  // namespace kovan::db
