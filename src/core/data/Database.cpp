// The database layer's connection (Attachment) with its convenience calls,
// and the Error and Row types.
#include "data/DatabaseImpl.h"

#include "app/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

using namespace Firebird;

namespace kovan::db {

namespace {
// The SQL dialect every connection declares in its DPB; in dialect 1 a DATE column holds both date
// and time.
constexpr unsigned kDialect = 1;
}  // namespace

namespace {
// Maps a single GDS code to a failure kind, with 0 meaning no engine code (Nenhuma). It never
// yields ArquivoInexistente, because a missing file shows only in the operating-system codes;
// callers that know the kind pass it to the four-argument constructor instead.
Error::Falha falhaFromGds(long gds)
{
    switch (gds) {
    case 0: return Error::Falha::Nenhuma;
    case isc_already_opened: return Error::Falha::EmUso;
    case isc_login:
    case isc_login_error: return Error::Falha::Credenciais;
    case isc_network_error:
    case isc_net_connect_err: return Error::Falha::ServidorInacessivel;
    case isc_bad_db_format: return Error::Falha::NaoEBancoDeDados;
    default: return Error::Falha::Outra;
    }
}
}  // namespace

// Derives the kind from the GDS code, so Error("text") with the default codes gets Falha::Nenhuma.
Error::Error(const QString &message, int sqlCode, long gdsCode)
    : Error(message, sqlCode, gdsCode, falhaFromGds(gdsCode))
{
}

Error::Error(const QString &message, int sqlCode, long gdsCode, Falha falha)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode),
      m_falha(falha)
{
}

// Linear, case-insensitive search where the first of two equal names wins. A default-constructed
// Row has no names and always answers -1.
int Row::indexOf(const QString &column) const
{
    if (!m_names)
        return -1;
    for (int i = 0; i < m_names->size(); ++i) {
        if (m_names->at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Row::value(const QString &column) const
{
    const int i = indexOf(column);
    // Also checks the index against the values, in case the name list is longer than the row. An
    // absent column and a SQL null both give an invalid QVariant.
    return i < 0 || i >= size() ? QVariant() : m_values[size_t(i)];
}

namespace {

// An empty user falls back to SYSDBA, and an empty password is left out of the DPB. The caller
// owns the returned builder and must dispose it.
IXpbBuilder *connectionDpb(fb::Status &st, const ConnectParams &p, bool remote)
{
    IXpbBuilder *dpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertInt(&st, isc_dpb_sql_dialect, int(kDialect));
    dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
    const QByteArray user = toCp1252(p.user.isEmpty() ? QStringLiteral("SYSDBA") : p.user);
    dpb->insertString(&st, isc_dpb_user_name, user.constData());
    if (!p.password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, toCp1252(p.password).constData());
    // A local file goes to the embedded engine only: without this the client
    // would also try a server on this machine and report its network error.
    dpb->insertString(&st, isc_dpb_config, remote ? "Providers=Remote" : "Providers=Engine12");
    return dpb;
}

// A server path is passed through as UTF-8. A local path is made absolute and encoded for the file
// system, so "dados.fdb" becomes the full path under the current folder.
QByteArray engineFileName(const QString &database, bool remote)
{
    if (remote)
        return database.toUtf8();
    return QFile::encodeName(QFileInfo(database).absoluteFilePath());
}

}  // namespace

Attachment::Attachment() : m_impl(std::make_unique<Impl>()) {}

Attachment::~Attachment()
{
    // Kept statements go first, then the other statements and the transactions, so none still
    // holds engine objects when the handle detaches. If detach throws, the handle is still
    // released.
    m_impl->guardados.clear();
    m_impl->releaseDependents();
    if (m_impl->att) {
        try {
            fb::Status st;
            m_impl->att->detach(&st);
        } catch (const FbException &) {
            m_impl->att->release();
        }
        m_impl->att = nullptr;
    }
}

namespace {

// Attaches to the database p names, or creates it with the given page size
// (and the WIN1252 default character set) when pageSize is set.
IAttachment *attachOrCreate(const ConnectParams &p, bool remote, std::optional<int> pageSize)
{
    fb::Status st;
    IProvider *prov = fb::master()->getDispatcher();
    IXpbBuilder *dpb = nullptr;
    IAttachment *att = nullptr;
    // On any engine failure the builder and the provider are released before the status is
    // rethrown as Error.
    try {
        dpb = connectionDpb(st, p, remote);
        if (pageSize) {
            dpb->insertInt(&st, isc_dpb_page_size, *pageSize);
            dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
        }
        const QByteArray name = engineFileName(p.database, remote);
        att = pageSize ? prov->createDatabase(&st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st))
                       : prov->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    } catch (const FbException &e) {
        if (dpb)
            dpb->dispose();
        prov->release();
        fb::rethrow(e);
    }
    dpb->dispose();
    prov->release();
    return att;
}

}  // namespace

std::unique_ptr<Attachment> Attachment::open(const ConnectParams &p)
{
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Attachment> a(new Attachment());
    a->m_impl->database = p.database;
    // Decides both the provider in the DPB and how the file name is encoded.
    a->m_impl->remote = fb::isRemote(p.database);
    a->m_impl->att = attachOrCreate(p, a->m_impl->remote, std::nullopt);
    return a;
}

std::unique_ptr<Attachment> Attachment::create(const ConnectParams &p, int pageSize)
{
    std::unique_ptr<Attachment> a(new Attachment());
    a->m_impl->database = p.database;
    a->m_impl->remote = fb::isRemote(p.database);
    a->m_impl->att = attachOrCreate(p, a->m_impl->remote, pageSize);
    return a;
}

Statement &Attachment::comando(const QString &sql, Transaction *tr, std::unique_ptr<Statement> &proprio)
{
    // A kept statement is reused only while its cursor is closed. The same SQL run again while its
    // rows are still being fetched gets a fresh statement owned by proprio. A kept statement stays
    // prepared in the transaction given on its first use.
    if (m_impl->guardas > 0) {
        std::unique_ptr<Statement> &guardado = m_impl->guardados[sql];
        if (!guardado)
            guardado = std::make_unique<Statement>(*this, sql, tr);
        if (!guardado->cursorAberto()) {
            guardado->clearBindings();
            return *guardado;
        }
    }
    proprio = std::make_unique<Statement>(*this, sql, tr);
    return *proprio;
}

ComandosGuardados::ComandosGuardados(Attachment &att) : m_att(att.impl())
{
    ++m_att->guardas;
}

ComandosGuardados::~ComandosGuardados()
{
    // Only the outermost guard clears the kept statements; nested guards just count.
    if (--m_att->guardas == 0)
        m_att->guardados.clear();
}

int Attachment::execute(const QString &sql, const Params &params, Transaction *tr)
{
    std::unique_ptr<Statement> proprio;
    // With a caller's transaction nothing is closed or committed here. Without one, a throw leaves
    // the own transaction to its destructor, which rolls it back.
    if (tr) {
        Statement &st = comando(sql, tr, proprio);
        st.bind(params);
        return st.execute(tr);
    }
    // Prepared and run in one transaction of its own.
    Transaction own(*this);
    Statement &st = comando(sql, &own, proprio);
    st.bind(params);
    const int n = st.execute(&own);
    st.close();
    own.commit();
    return n;
}

std::vector<Row> Attachment::query(const QString &sql, const Params &params, Transaction *tr)
{
    std::vector<Row> rows;
    auto run = [&](Transaction *t) {
        std::unique_ptr<Statement> proprio;
        Statement &st = comando(sql, t, proprio);
        st.bind(params);
        // Every row is fetched into memory before the cursor closes and the own transaction
        // commits.
        st.execute(t);
        while (st.fetch())
            rows.push_back(st.row());
        st.close();
    };
    if (tr) {
        run(tr);
    } else {
        Transaction own(*this);
        run(&own);
        own.commit();
    }
    return rows;
}

QVariant Attachment::scalar(const QString &sql, const Params &params, Transaction *tr)
{
    auto run = [&](Transaction *t) -> QVariant {
        std::unique_ptr<Statement> proprio;
        Statement &st = comando(sql, t, proprio);
        st.bind(params);
        st.execute(t);
        QVariant v;
        // Only the first row is read; any further rows are left unfetched.
        if (st.fetch())
            v = st.value(0);
        st.close();
        return v;
    };
    if (tr)
        return run(tr);
    Transaction own(*this);
    QVariant v = run(&own);
    own.commit();
    return v;
}

bool Attachment::hasTable(const QString &name)
{
    const QVariant n = scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"),
                              {{QStringLiteral("NOME"), name.trimmed().toUpper()}});
    return n.toLongLong() > 0;
}

QString Attachment::databaseName() const
{
    return m_impl->database;
}

bool Attachment::isRemote() const
{
    return m_impl->remote;
}

void Attachment::dropDatabase()
{
    // handle() throws when the connection is already closed. att is cleared only after a
    // successful drop; if the drop fails, the handle stays set while the statements and
    // transactions are already released.
    IAttachment *att = m_impl->handle();
    m_impl->guardados.clear();
    m_impl->releaseDependents();
    fb::Status st;
    try {
        att->dropDatabase(&st);
        m_impl->att = nullptr;
    } catch (const FbException &e) {
        fb::rethrow(e);
    }
}

}  // namespace kovan::db
