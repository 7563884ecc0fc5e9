// Firebird client access shared by the database layer: the master interface,
// status-to-Error conversion with the kind of failure, the embedded engine's
// lock folder and ISC date/time conversion.
#include "data/FbApi.h"

#include "app/Cp1252.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kovan::db::fb {

namespace {

QString decodeEngineText(const char *text)
{
    const QByteArray bytes(text);
    const QString utf8 = QString::fromUtf8(bytes);
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return fromCp1252(bytes);
}

// Every GDS code of a status vector, in order, and whether the operating
// system reported "no such file".
struct StatusCodes {
    std::vector<ISC_STATUS> gds;
    bool noSuchFile = false;
};

StatusCodes codesOf(const ISC_STATUS *v)
{
    StatusCodes codes;
    if (!v)
        return codes;
    for (int i = 0; v[i] != isc_arg_end && i < 200;) {
        const ISC_STATUS arg = v[i];
        if (arg == isc_arg_gds) {
            codes.gds.push_back(v[i + 1]);
            i += 2;
        } else if (arg == isc_arg_cstring) {
            i += 3;
        } else {
            if (arg == isc_arg_unix && v[i + 1] == ENOENT)
                codes.noSuchFile = true;
            // Windows: ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND.
            if (arg == isc_arg_win32 && (v[i + 1] == 2 || v[i + 1] == 3))
                codes.noSuchFile = true;
            // A server sends the operating system's text instead of the number.
            if (arg == isc_arg_interpreted && v[i + 1]) {
                const char *text = reinterpret_cast<const char *>(v[i + 1]);
                if (std::strstr(text, "No such file or directory") || std::strstr(text, "cannot find the"))
                    codes.noSuchFile = true;
            }
            i += 2;
        }
    }
    return codes;
}

bool has(const StatusCodes &c, ISC_STATUS code)
{
    return std::find(c.gds.begin(), c.gds.end(), code) != c.gds.end();
}

Error::Falha classify(const StatusCodes &c)
{
    if (has(c, isc_already_opened))
        return Error::Falha::EmUso;
    if (has(c, isc_login) || has(c, isc_login_error))
        return Error::Falha::Credenciais;
    if (has(c, isc_network_error) || has(c, isc_net_connect_err))
        return Error::Falha::ServidorInacessivel;
    if (has(c, isc_bad_db_format))
        return Error::Falha::NaoEBancoDeDados;
    if (has(c, isc_io_error) && c.noSuchFile)
        return Error::Falha::ArquivoInexistente;
    return Error::Falha::Outra;
}

}  // namespace

void fixLocalZone()
{
#ifdef Q_OS_UNIX
    // With TZ unset the C library looks at /etc/localtime again (a stat call) on
    // every local-time conversion, and each DATE value read or written as a local
    // QDateTime makes one. Naming the same file once makes it read the zone a
    // single time; the zone and every converted value stay exactly the same.
    static std::once_flag once;
    std::call_once(once, [] {
        if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
            return;
        qputenv("TZ", ":/etc/localtime");
        ::tzset();
    });
#endif
}

Firebird::IMaster *master()
{
    static Firebird::IMaster *m = [] {
        prepareEmbeddedEngine();
        return Firebird::fb_get_master_interface();
    }();
    return m;
}

Firebird::IStatus *threadStatus()
{
    // Never disposed: it lives as long as the thread and the client library.
    thread_local Firebird::IStatus *status = master()->getStatus();
    return status;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *u = master()->getUtilInterface();
    return u;
}

Error toError(const Firebird::IStatus *status)
{
    const ISC_STATUS *v = const_cast<Firebird::IStatus *>(status)->getErrors();
    const StatusCodes codes = codesOf(v);
    const Error::Falha falha = classify(codes);
    if (falha == Error::Falha::EmUso) {
        return Error(QStringLiteral("O banco de dados está em uso por outra janela ou comando do Kovan."),
                     int(isc_sqlcode(v)), long(isc_already_opened), falha);
    }
    char buffer[4096];
    util()->formatStatus(buffer, sizeof buffer, const_cast<Firebird::IStatus *>(status));
    const long gds = codes.gds.empty() ? 0L : long(codes.gds.front());
    return Error(decodeEngineText(buffer).trimmed(), int(isc_sqlcode(v)), gds, falha);
}

Error toError(const Firebird::FbException &e)
{
    return toError(e.getStatus());
}

void rethrow(const Firebird::FbException &e)
{
    throw toError(e);
}

void prepareEmbeddedEngine()
{
    static std::once_flag once;
    std::call_once(once, [] {
        fixLocalZone();
        if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            return;
        QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        if (base.isEmpty())
            base = QDir::tempPath();
#ifdef Q_OS_UNIX
        const QString dir = base + QStringLiteral("/kovan-fblock-") + QString::number(::getuid());
#else
        const QString dir = base + QStringLiteral("/kovan-fblock");
#endif
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    });
}

bool isRemote(const QString &database)
{
    if (database.startsWith(QLatin1String("inet://"), Qt::CaseInsensitive)
        || database.startsWith(QLatin1String("inet4://"), Qt::CaseInsensitive)
        || database.startsWith(QLatin1String("inet6://"), Qt::CaseInsensitive))
        return true;
    // host[/port]:path, where host is longer than one letter (not a drive "C:").
    static const QRegularExpression re(QStringLiteral("^([^/\\\\:]{2,}|\\[[^\\]]+\\])(/[A-Za-z0-9_-]+)?:"));
    return re.match(database).hasMatch();
}

ISC_TIMESTAMP encodeTimestamp(const QDateTime &dt)
{
    ISC_TIMESTAMP ts;
    const QDate d = dt.date();
    const QTime t = dt.time();
    ts.timestamp_date = util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
    ts.timestamp_time = util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                           unsigned(t.msec()) * 10u);
    return ts;
}

ISC_TIMESTAMP encodeTimestamp(const QDate &d)
{
    ISC_TIMESTAMP ts;
    ts.timestamp_date = util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
    ts.timestamp_time = 0;
    return ts;
}

QDate decodeDate(ISC_DATE date)
{
    unsigned y = 0, m = 0, d = 0;
    util()->decodeDate(date, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

QTime decodeTime(ISC_TIME time)
{
    unsigned h = 0, mi = 0, s = 0, f = 0;
    util()->decodeTime(time, &h, &mi, &s, &f);
    return QTime(int(h), int(mi), int(s), int(f / 10));
}

QDateTime decodeTimestamp(const ISC_TIMESTAMP &ts)
{
    const QDate d = decodeDate(ts.timestamp_date);
    const QTime t = decodeTime(ts.timestamp_time);
    QDateTime local(d, t, Qt::LocalTime);
    // A wall-clock time that the local zone skips (a daylight-saving gap, e.g. a
    // midnight date on the day clocks moved forward) would come back shifted; keep
    // the stored date and time exactly instead.
    if (!local.isValid() || local.date() != d || local.time() != t)
        return QDateTime(d, t, Qt::UTC);
    return local;
}

}  // namespace kovan::db::fb
