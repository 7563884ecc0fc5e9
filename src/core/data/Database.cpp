// The database layer over Firebird's OO API: connections, transactions and
// prepared statements with named parameters, values as QVariant, blobs read and
// written in segments.
#include "data/Database.h"

#include "app/Cp1252.h"
#include "data/FbApi.h"
#include "data/NamedParams.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <cstring>
#include <set>

using namespace Firebird;

namespace kovan::db {

namespace {

constexpr unsigned kDialect = 1;
constexpr unsigned kMaxSegment = 65535;
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetWin1252 = 53;
constexpr unsigned kMaxVarying = 32765;
constexpr int kLockTimeoutSeconds = 10;

// Read-write, read committed, waiting a while for a row another connection holds.
std::vector<unsigned char> writeTpb()
{
    std::vector<unsigned char> tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_wait, isc_tpb_lock_timeout, 4};
    const int t = kLockTimeoutSeconds;
    for (int i = 0; i < 4; ++i)
        tpb.push_back(static_cast<unsigned char>((t >> (8 * i)) & 0xFF));
    return tpb;
}

const std::vector<unsigned char> &readTpb()
{
    static const std::vector<unsigned char> tpb = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                                   isc_tpb_rec_version, isc_tpb_nowait};
    return tpb;
}

ITransaction *startTransaction(IAttachment *att, const std::vector<unsigned char> &tpb)
{
    fb::Status st;
    try {
        return att->startTransaction(&st, unsigned(tpb.size()), tpb.data());
    } catch (const FbException &e) {
        fb::rethrow(e);
    }
}

void commitOrThrow(ITransaction *&tra)
{
    if (!tra)
        return;
    fb::Status st;
    try {
        tra->commit(&st);
        tra = nullptr;
    } catch (const FbException &e) {
        Error err = fb::toError(e);
        try {
            fb::Status st2;
            tra->rollback(&st2);
        } catch (const FbException &) {
            tra->release();
        }
        tra = nullptr;
        throw err;
    }
}

void rollbackQuietly(ITransaction *&tra)
{
    if (!tra)
        return;
    try {
        fb::Status st;
        tra->rollback(&st);
    } catch (const FbException &) {
        tra->release();
    }
    tra = nullptr;
}

QString decodeText(const char *data, unsigned length, unsigned charset)
{
    if (charset == kCharsetUtf8 || charset == kCharsetUnicodeFss)
        return QString::fromUtf8(data, qsizetype(length));
    return fromCp1252(data, qsizetype(length));
}

QString decodeName(const char *name)
{
    const QByteArray bytes(name ? name : "");
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.contains(QChar::ReplacementCharacter) ? fromCp1252(bytes) : utf8;
}

QString trimRight(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

QByteArray readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD *id)
{
    fb::Status st;
    QByteArray data;
    IBlob *blob = nullptr;
    try {
        blob = att->openBlob(&st, tra, id, 0, nullptr);
        std::vector<char> buffer(kMaxSegment);
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&st, kMaxSegment, buffer.data(), &got);
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                data.append(buffer.data(), qsizetype(got));
            else
                break;
        }
        blob->close(&st);
        blob = nullptr;
    } catch (const FbException &e) {
        if (blob)
            blob->release();
        fb::rethrow(e);
    }
    return data;
}

ISC_QUAD writeBlob(IAttachment *att, ITransaction *tra, const QByteArray &data)
{
    fb::Status st;
    ISC_QUAD id{};
    IBlob *blob = nullptr;
    try {
        blob = att->createBlob(&st, tra, &id, 0, nullptr);
        for (qsizetype pos = 0; pos < data.size(); pos += kMaxSegment) {
            const unsigned len = unsigned(std::min<qsizetype>(kMaxSegment, data.size() - pos));
            blob->putSegment(&st, len, data.constData() + pos);
        }
        blob->close(&st);
        blob = nullptr;
    } catch (const FbException &e) {
        if (blob) {
            try {
                fb::Status st2;
                blob->cancel(&st2);
            } catch (const FbException &) {
                blob->release();
            }
        }
        fb::rethrow(e);
    }
    return id;
}

QByteArray textBytes(const QVariant &v, unsigned charset)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    QString s;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        break;
    case QMetaType::QDate:
        s = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case QMetaType::QTime:
        s = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        s = QString::number(v.toDouble(), 'g', 17);
        break;
    default:
        s = v.toString();
    }
    if (charset == kCharsetUtf8 || charset == kCharsetUnicodeFss)
        return s.toUtf8();
    return toCp1252(s);
}

bool isIntegerVariant(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Error

namespace {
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

Error::Error(const QString &message, int sqlCode, long gdsCode)
    : Error(message, sqlCode, gdsCode, falhaFromGds(gdsCode))
{
}

Error::Error(const QString &message, int sqlCode, long gdsCode, Falha falha)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode),
      m_falha(falha)
{
}

// ---------------------------------------------------------------------------
// Row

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
    return i < 0 || i >= size() ? QVariant() : m_values[size_t(i)];
}

// ---------------------------------------------------------------------------
// Internal bookkeeping: what must be released before the connection closes.

namespace detail {
struct Dependent {
    virtual ~Dependent() = default;
    virtual void connectionClosing() = 0;
};
}  // namespace detail

struct Attachment::Impl {
    IAttachment *att = nullptr;
    QString database;
    bool remote = false;
    std::set<detail::Dependent *> dependents;

    void releaseDependents()
    {
        // Statements first (their cursors may use a transaction), then transactions.
        auto copy = dependents;
        for (auto *d : copy)
            d->connectionClosing();
        dependents.clear();
    }

    IAttachment *handle() const
    {
        if (!att)
            throw Error(QStringLiteral("A conexão com o banco de dados está fechada."));
        return att;
    }
};

// ---------------------------------------------------------------------------
// Transaction

struct Transaction::Impl : detail::Dependent {
    Attachment::Impl *owner = nullptr;
    ITransaction *tra = nullptr;

    ~Impl() override
    {
        rollbackQuietly(tra);
        if (owner)
            owner->dependents.erase(this);
    }
    void connectionClosing() override
    {
        rollbackQuietly(tra);
        owner = nullptr;
    }
};

Transaction::Transaction(Attachment &att) : m_impl(std::make_unique<Impl>())
{
    m_impl->owner = att.impl();
    m_impl->tra = startTransaction(att.impl()->handle(), writeTpb());
    m_impl->owner->dependents.insert(m_impl.get());
}

Transaction::~Transaction() = default;

void Transaction::commit()
{
    if (!m_impl->tra)
        throw Error(QStringLiteral("A transação já foi encerrada."));
    commitOrThrow(m_impl->tra);
}

void Transaction::rollback()
{
    if (!m_impl->tra)
        return;
    fb::Status st;
    try {
        m_impl->tra->rollback(&st);
        m_impl->tra = nullptr;
    } catch (const FbException &e) {
        m_impl->tra->release();
        m_impl->tra = nullptr;
        fb::rethrow(e);
    }
}

bool Transaction::active() const
{
    return m_impl->tra != nullptr;
}

// ---------------------------------------------------------------------------
// Statement

namespace {

// How one parameter travels in the input message.
struct ParamPlan {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    bool operator==(const ParamPlan &o) const
    {
        return type == o.type && subType == o.subType && length == o.length && scale == o.scale
               && charset == o.charset;
    }
};

}  // namespace

struct Statement::Impl : detail::Dependent {
    Attachment::Impl *owner = nullptr;
    IStatement *stmt = nullptr;
    unsigned type = 0;
    QString sql;
    QStringList positions;   // parameter name of each "?"
    QStringList uniqueNames;
    QHash<QString, QVariant> values;

    IMessageMetadata *inMeta = nullptr;
    IMessageMetadata *outMeta = nullptr;
    std::vector<unsigned char> outBuf;
    std::shared_ptr<QStringList> names;

    // The input message of the last execution, reused while the parameter types stay the same.
    std::vector<ParamPlan> lastPlan;
    IMessageMetadata *msgMeta = nullptr;
    std::vector<unsigned char> inBuf;

    IResultSet *cursor = nullptr;
    ITransaction *cursorTr = nullptr;   // the transaction the open cursor runs in
    ITransaction *ownTr = nullptr;      // started by execute() when no transaction was given
    bool pendingRow = false;            // output of EXECUTE PROCEDURE not yet fetched
    std::vector<QVariant> current;

    ~Impl() override
    {
        closeQuietly();
        freeAll();
        if (owner)
            owner->dependents.erase(this);
    }

    void connectionClosing() override
    {
        closeQuietly();
        freeAll();
        owner = nullptr;
    }

    void freeAll()
    {
        if (msgMeta) {
            msgMeta->release();
            msgMeta = nullptr;
        }
        if (inMeta) {
            inMeta->release();
            inMeta = nullptr;
        }
        if (outMeta) {
            outMeta->release();
            outMeta = nullptr;
        }
        if (stmt) {
            try {
                fb::Status st;
                stmt->free(&st);
            } catch (const FbException &) {
                stmt->release();
            }
            stmt = nullptr;
        }
    }

    void closeQuietly()
    {
        try {
            closeCursor();
        } catch (const Error &) {
        }
    }

    // Closes the cursor and commits the statement's own transaction.
    void closeCursor()
    {
        pendingRow = false;
        if (cursor) {
            try {
                fb::Status st;
                cursor->close(&st);
            } catch (const FbException &) {
                cursor->release();
            }
            cursor = nullptr;
        }
        cursorTr = nullptr;
        if (ownTr)
            commitOrThrow(ownTr);
    }

    void prepare(IAttachment *att, ITransaction *tra)
    {
        const PositionalSql p = toPositional(sql);
        positions = p.names;
        for (const QString &n : positions) {
            if (!uniqueNames.contains(n))
                uniqueNames << n;
        }
        const QByteArray text = toCp1252(p.sql);
        fb::Status st;
        unsigned inCount = 0;
        try {
            stmt = att->prepare(&st, tra, 0, text.constData(), kDialect, IStatement::PREPARE_PREFETCH_METADATA);
            type = stmt->getType(&st);
            inMeta = stmt->getInputMetadata(&st);
            outMeta = stmt->getOutputMetadata(&st);
            outBuf.assign(outMeta->getMessageLength(&st), 0);
            auto list = std::make_shared<QStringList>();
            const unsigned count = outMeta->getCount(&st);
            for (unsigned i = 0; i < count; ++i) {
                QString alias = decodeName(outMeta->getAlias(&st, i));
                if (alias.isEmpty())
                    alias = decodeName(outMeta->getField(&st, i));
                list->append(alias.toUpper());
            }
            names = list;
            inCount = inMeta->getCount(&st);
        } catch (const FbException &e) {
            fb::rethrow(e);
        }
        if (unsigned(positions.size()) != inCount) {
            // Unnamed "?" markers in the text cannot be bound by name.
            throw Error(QStringLiteral("O comando tem parâmetros sem nome (\"?\"); use :NOME."));
        }
    }

    bool isSelect() const
    {
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    }

    ParamPlan planFor(unsigned i, const QVariant &v, fb::Status &st, QByteArray &bytes) const
    {
        ParamPlan p;
        const unsigned declared = inMeta->getType(&st, i);
        p.type = declared;
        p.subType = inMeta->getSubType(&st, i);
        p.length = inMeta->getLength(&st, i);
        p.scale = inMeta->getScale(&st, i);
        p.charset = inMeta->getCharSet(&st, i);
        if (v.isNull() || !v.isValid())
            return p;
        if (declared == SQL_BLOB) {
            bytes = textBytes(v, p.charset);
            p.length = sizeof(ISC_QUAD);
            return p;
        }
        const int id = v.typeId();
        p.subType = 0;
        p.scale = 0;
        if (isIntegerVariant(id)) {
            p.type = SQL_INT64;
            p.length = sizeof(ISC_INT64);
            p.charset = 0;
        } else if (id == QMetaType::Double || id == QMetaType::Float) {
            p.type = SQL_DOUBLE;
            p.length = sizeof(double);
            p.charset = 0;
        } else if (id == QMetaType::QDateTime || id == QMetaType::QDate) {
            p.type = SQL_TIMESTAMP;
            p.length = sizeof(ISC_TIMESTAMP);
            p.charset = 0;
        } else {
            const bool declaredText = declared == SQL_TEXT || declared == SQL_VARYING;
            const unsigned cs = declaredText ? p.charset : kCharsetWin1252;
            bytes = textBytes(v, cs);
            if (bytes.size() > qsizetype(kMaxVarying)) {
                throw Error(QStringLiteral("Texto longo demais (%1 bytes) para o parâmetro :%2.")
                                .arg(bytes.size())
                                .arg(positions.value(int(i))));
            }
            p.type = SQL_VARYING;
            p.length = std::max<unsigned>(1u, unsigned(bytes.size()));
            p.charset = (cs == kCharsetOctets && id != QMetaType::QByteArray) ? kCharsetNone : cs;
        }
        return p;
    }

    // Builds the input message for the current values.
    void buildInput(IAttachment *att, ITransaction *tra)
    {
        fb::Status st;
        const unsigned count = unsigned(positions.size());
        std::vector<ParamPlan> plan(count);
        std::vector<QByteArray> bytes(count);
        std::vector<const QVariant *> vals(count);
        static const QVariant nullValue;
        for (unsigned i = 0; i < count; ++i) {
            auto it = values.constFind(positions[int(i)]);
            vals[i] = it == values.constEnd() ? &nullValue : &it.value();
            plan[i] = planFor(i, *vals[i], st, bytes[i]);
        }
        try {
            if (!msgMeta || plan != lastPlan) {
                if (msgMeta) {
                    msgMeta->release();
                    msgMeta = nullptr;
                }
                IMetadataBuilder *b = inMeta->getBuilder(&st);
                try {
                    for (unsigned i = 0; i < count; ++i) {
                        b->setType(&st, i, plan[i].type | 1);
                        b->setSubType(&st, i, plan[i].subType);
                        b->setLength(&st, i, plan[i].length);
                        b->setScale(&st, i, plan[i].scale);
                        b->setCharSet(&st, i, plan[i].charset);
                    }
                    msgMeta = b->getMetadata(&st);
                } catch (...) {
                    b->release();
                    throw;
                }
                b->release();
                lastPlan = plan;
                inBuf.assign(msgMeta->getMessageLength(&st), 0);
            }
            unsigned char *buf = inBuf.data();
            for (unsigned i = 0; i < count; ++i) {
                const QVariant &v = *vals[i];
                auto *nullInd = reinterpret_cast<short *>(buf + msgMeta->getNullOffset(&st, i));
                unsigned char *data = buf + msgMeta->getOffset(&st, i);
                if (v.isNull() || !v.isValid()) {
                    *nullInd = -1;
                    continue;
                }
                *nullInd = 0;
                switch (plan[i].type) {
                case SQL_BLOB: {
                    const ISC_QUAD id = writeBlob(att, tra, bytes[i]);
                    std::memcpy(data, &id, sizeof id);
                    break;
                }
                case SQL_INT64: {
                    const ISC_INT64 x = v.typeId() == QMetaType::ULongLong ? ISC_INT64(v.toULongLong())
                                                                           : ISC_INT64(v.toLongLong());
                    std::memcpy(data, &x, sizeof x);
                    break;
                }
                case SQL_DOUBLE: {
                    const double x = v.toDouble();
                    std::memcpy(data, &x, sizeof x);
                    break;
                }
                case SQL_TIMESTAMP: {
                    const ISC_TIMESTAMP ts = v.typeId() == QMetaType::QDate ? fb::encodeTimestamp(v.toDate())
                                                                            : fb::encodeTimestamp(v.toDateTime());
                    std::memcpy(data, &ts, sizeof ts);
                    break;
                }
                case SQL_VARYING: {
                    const unsigned short len = static_cast<unsigned short>(bytes[i].size());
                    std::memcpy(data, &len, sizeof len);
                    std::memcpy(data + sizeof len, bytes[i].constData(), len);
                    break;
                }
                default:
                    *nullInd = -1;
                }
            }
        } catch (const FbException &e) {
            fb::rethrow(e);
        }
    }

    QVariant decode(unsigned i, IAttachment *att, ITransaction *tra)
    {
        fb::Status st;
        const unsigned char *buf = outBuf.data();
        if (outMeta->isNullable(&st, i) && *reinterpret_cast<const short *>(buf + outMeta->getNullOffset(&st, i)))
            return QVariant();
        const unsigned char *data = buf + outMeta->getOffset(&st, i);
        const unsigned t = outMeta->getType(&st, i);
        const int scale = outMeta->getScale(&st, i);
        auto integer = [&](qint64 x) -> QVariant {
            if (scale < 0)
                return double(x) / std::pow(10.0, -scale);
            if (scale > 0)
                return qint64(double(x) * std::pow(10.0, scale));
            return x;
        };
        switch (t) {
        case SQL_SHORT: {
            short x;
            std::memcpy(&x, data, sizeof x);
            return integer(x);
        }
        case SQL_LONG: {
            ISC_LONG x;
            std::memcpy(&x, data, sizeof x);
            return integer(x);
        }
        case SQL_INT64: {
            ISC_INT64 x;
            std::memcpy(&x, data, sizeof x);
            return integer(x);
        }
        case SQL_FLOAT: {
            float x;
            std::memcpy(&x, data, sizeof x);
            return double(x);
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            std::memcpy(&x, data, sizeof x);
            return x;
        }
        case SQL_TEXT: {
            const unsigned len = outMeta->getLength(&st, i);
            const unsigned cs = outMeta->getCharSet(&st, i);
            if (cs == kCharsetOctets)
                return QByteArray(reinterpret_cast<const char *>(data), qsizetype(len));
            return trimRight(decodeText(reinterpret_cast<const char *>(data), len, cs));
        }
        case SQL_VARYING: {
            unsigned short len;
            std::memcpy(&len, data, sizeof len);
            const unsigned cs = outMeta->getCharSet(&st, i);
            const char *text = reinterpret_cast<const char *>(data + sizeof len);
            if (cs == kCharsetOctets)
                return QByteArray(text, qsizetype(len));
            return decodeText(text, len, cs);
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, data, sizeof ts);
            return fb::decodeTimestamp(ts);
        }
        case SQL_TYPE_DATE: {
            ISC_DATE d;
            std::memcpy(&d, data, sizeof d);
            return fb::decodeDate(d);
        }
        case SQL_TYPE_TIME: {
            ISC_TIME tm;
            std::memcpy(&tm, data, sizeof tm);
            return fb::decodeTime(tm);
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, data, sizeof id);
            const QByteArray bytes = readBlob(att, tra, &id);
            if (outMeta->getSubType(&st, i) == 1)
                return decodeText(bytes.constData(), unsigned(bytes.size()), outMeta->getCharSet(&st, i));
            return bytes;
        }
        case SQL_BOOLEAN:
            return bool(*data);
        default:
            return QVariant();
        }
    }

    void decodeRow(ITransaction *tra)
    {
        IAttachment *att = owner->handle();
        const int count = names ? int(names->size()) : 0;
        current.assign(size_t(count), QVariant());
        try {
            for (int i = 0; i < count; ++i)
                current[size_t(i)] = decode(unsigned(i), att, tra);
        } catch (const FbException &e) {
            fb::rethrow(e);
        }
    }
};

Statement::Statement(Attachment &att, const QString &sql) : m_impl(std::make_unique<Impl>())
{
    m_impl->owner = att.impl();
    m_impl->sql = sql;
    IAttachment *a = att.impl()->handle();
    ITransaction *tra = startTransaction(a, readTpb());
    try {
        m_impl->prepare(a, tra);
    } catch (...) {
        rollbackQuietly(tra);
        throw;
    }
    commitOrThrow(tra);
    m_impl->owner->dependents.insert(m_impl.get());
}

Statement::Statement(Attachment &att, const QString &sql, Transaction *tr) : m_impl(std::make_unique<Impl>())
{
    if (!tr) {
        Statement other(att, sql);
        m_impl.swap(other.m_impl);
        return;
    }
    if (!tr->active())
        throw Error(QStringLiteral("A transação já foi encerrada."));
    m_impl->owner = att.impl();
    m_impl->sql = sql;
    m_impl->prepare(att.impl()->handle(), tr->impl()->tra);
    m_impl->owner->dependents.insert(m_impl.get());
}

Statement::~Statement() = default;

QStringList Statement::parameterNames() const
{
    return m_impl->uniqueNames;
}

void Statement::bind(const QString &name, const QVariant &value)
{
    QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    key = key.toUpper();
    if (!m_impl->uniqueNames.contains(key))
        throw Error(QStringLiteral("O comando não tem o parâmetro :%1.").arg(key));
    m_impl->values.insert(key, value);
}

void Statement::bind(const Params &params)
{
    for (const auto &[name, value] : params)
        bind(name, value);
}

void Statement::clearBindings()
{
    m_impl->values.clear();
}

int Statement::execute(Transaction *tr)
{
    Impl &d = *m_impl;
    IAttachment *att = d.owner ? d.owner->handle() : nullptr;
    if (!att || !d.stmt)
        throw Error(QStringLiteral("A conexão com o banco de dados está fechada."));
    d.closeCursor();
    if (tr && !tr->active())
        throw Error(QStringLiteral("A transação já foi encerrada."));
    ITransaction *tra = tr ? tr->impl()->tra : nullptr;
    if (!tra) {
        d.ownTr = startTransaction(att, writeTpb());
        tra = d.ownTr;
    }
    try {
        d.buildInput(att, tra);
        fb::Status st;
        IMessageMetadata *msg = d.positions.isEmpty() ? nullptr : d.msgMeta;
        void *inBuf = d.positions.isEmpty() ? nullptr : d.inBuf.data();
        if (d.isSelect()) {
            try {
                d.cursor = d.stmt->openCursor(&st, tra, msg, inBuf, d.outMeta, 0);
            } catch (const FbException &e) {
                fb::rethrow(e);
            }
            d.cursorTr = tra;
            return 0;
        }
        int affected = 0;
        try {
            const bool hasOutput = !d.names->isEmpty();
            d.stmt->execute(&st, tra, msg, inBuf, hasOutput ? d.outMeta : nullptr,
                            hasOutput ? d.outBuf.data() : nullptr);
            if (hasOutput) {
                d.decodeRow(tra);
                d.pendingRow = true;
            }
            const ISC_UINT64 n = d.stmt->getAffectedRecords(&st);
            affected = int(std::min<ISC_UINT64>(n, ISC_UINT64(INT32_MAX)));
        } catch (const FbException &e) {
            fb::rethrow(e);
        }
        if (d.ownTr)
            commitOrThrow(d.ownTr);
        return affected;
    } catch (...) {
        d.pendingRow = false;
        if (d.cursor) {
            d.cursor->release();
            d.cursor = nullptr;
        }
        d.cursorTr = nullptr;
        rollbackQuietly(d.ownTr);
        throw;
    }
}

bool Statement::fetch()
{
    Impl &d = *m_impl;
    if (d.pendingRow) {
        d.pendingRow = false;
        return true;
    }
    if (!d.cursor)
        return false;
    int r = 0;
    try {
        fb::Status st;
        r = d.cursor->fetchNext(&st, d.outBuf.data());
    } catch (const FbException &e) {
        Error err = fb::toError(e);
        d.cursor->release();
        d.cursor = nullptr;
        d.cursorTr = nullptr;
        rollbackQuietly(d.ownTr);
        throw err;
    }
    if (r != IStatus::RESULT_OK) {
        d.closeCursor();
        return false;
    }
    d.decodeRow(d.cursorTr);
    return true;
}

QVariant Statement::value(int column) const
{
    if (column < 0 || size_t(column) >= m_impl->current.size())
        return QVariant();
    return m_impl->current[size_t(column)];
}

QVariant Statement::value(const QString &column) const
{
    return row().value(column);
}

Row Statement::row() const
{
    return Row(m_impl->names, m_impl->current);
}

QStringList Statement::columnNames() const
{
    return m_impl->names ? *m_impl->names : QStringList();
}

void Statement::close()
{
    m_impl->closeCursor();
}

// ---------------------------------------------------------------------------
// Attachment

namespace {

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

std::unique_ptr<Attachment> Attachment::open(const ConnectParams &p)
{
    std::unique_ptr<Attachment> a(new Attachment());
    a->m_impl->database = p.database;
    a->m_impl->remote = fb::isRemote(p.database);
    fb::Status st;
    IProvider *prov = fb::master()->getDispatcher();
    IXpbBuilder *dpb = nullptr;
    try {
        dpb = connectionDpb(st, p, a->m_impl->remote);
        const QByteArray name = engineFileName(p.database, a->m_impl->remote);
        a->m_impl->att = prov->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    } catch (const FbException &e) {
        if (dpb)
            dpb->dispose();
        prov->release();
        fb::rethrow(e);
    }
    dpb->dispose();
    prov->release();
    return a;
}

std::unique_ptr<Attachment> Attachment::create(const ConnectParams &p, int pageSize)
{
    std::unique_ptr<Attachment> a(new Attachment());
    a->m_impl->database = p.database;
    a->m_impl->remote = fb::isRemote(p.database);
    fb::Status st;
    IProvider *prov = fb::master()->getDispatcher();
    IXpbBuilder *dpb = nullptr;
    try {
        dpb = connectionDpb(st, p, a->m_impl->remote);
        dpb->insertInt(&st, isc_dpb_page_size, pageSize);
        dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
        const QByteArray name = engineFileName(p.database, a->m_impl->remote);
        a->m_impl->att = prov->createDatabase(&st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    } catch (const FbException &e) {
        if (dpb)
            dpb->dispose();
        prov->release();
        fb::rethrow(e);
    }
    dpb->dispose();
    prov->release();
    return a;
}

int Attachment::execute(const QString &sql, const Params &params, Transaction *tr)
{
    if (tr) {
        Statement st(*this, sql, tr);
        st.bind(params);
        return st.execute(tr);
    }
    // Prepared and run in one transaction of its own.
    Transaction own(*this);
    Statement st(*this, sql, &own);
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
        Statement st(*this, sql, t);
        st.bind(params);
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
        Statement st(*this, sql, t);
        st.bind(params);
        st.execute(t);
        QVariant v;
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
    IAttachment *att = m_impl->handle();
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
