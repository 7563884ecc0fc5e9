// Prepared statements with named parameters: preparing, binding, running in
// their own auto-committed transaction or a given one, and fetching rows.
#include "data/DatabaseImpl.h"

#include "app/Cp1252.h"
#include "data/FbValues.h"
#include "data/NamedParams.h"

#include <QHash>

using namespace Firebird;

namespace kovan::db {

namespace {
constexpr unsigned kDialect = 1;
}  // namespace

struct Statement::Impl : detail::Dependent {
    Impl() : Dependent(Kind::Statement) {}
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
    std::vector<detail::ParamPlan> lastPlan;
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
            detail::commitOrThrow(ownTr);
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
                QString alias = detail::decodeName(outMeta->getAlias(&st, i));
                if (alias.isEmpty())
                    alias = detail::decodeName(outMeta->getField(&st, i));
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


    // Builds the input message for the current values.
    void buildInput(IAttachment *att, ITransaction *tra)
    {
        fb::Status st;
        const unsigned count = unsigned(positions.size());
        std::vector<detail::ParamPlan> plan(count);
        std::vector<QByteArray> bytes(count);
        std::vector<const QVariant *> vals(count);
        static const QVariant nullValue;
        try {
            for (unsigned i = 0; i < count; ++i) {
                auto it = values.constFind(positions[int(i)]);
                vals[i] = it == values.constEnd() ? &nullValue : &it.value();
                plan[i] = detail::planParam(inMeta, i, *vals[i], bytes[i], positions[int(i)]);
            }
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
                if (detail::isSqlNull(v)) {
                    *nullInd = -1;
                    continue;
                }
                *nullInd = 0;
                detail::encodeParam(data, plan[i], v, bytes[i], att, tra);
            }
        } catch (const FbException &e) {
            fb::rethrow(e);
        }
    }


    void decodeRow(ITransaction *tra)
    {
        IAttachment *att = owner->handle();
        const int count = names ? int(names->size()) : 0;
        current.assign(size_t(count), QVariant());
        try {
            for (int i = 0; i < count; ++i)
                current[size_t(i)] = detail::decodeColumn(outMeta, outBuf.data(), unsigned(i), att, tra);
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
    ITransaction *tra = detail::startTransaction(a, detail::readTpb());
    try {
        m_impl->prepare(a, tra);
    } catch (...) {
        detail::rollbackQuietly(tra);
        throw;
    }
    detail::commitOrThrow(tra);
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
        // A query on its own reads a snapshot (see consultaTpb); anything else commits at once.
        d.ownTr = detail::startTransaction(att, d.isSelect() ? detail::consultaTpb() : detail::writeTpb());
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
            detail::commitOrThrow(d.ownTr);
        return affected;
    } catch (...) {
        d.pendingRow = false;
        if (d.cursor) {
            d.cursor->release();
            d.cursor = nullptr;
        }
        d.cursorTr = nullptr;
        detail::rollbackQuietly(d.ownTr);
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
        detail::rollbackQuietly(d.ownTr);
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
    if (!m_impl->names)
        return QVariant();
    const int i = int(m_impl->names->indexOf(column.toUpper()));
    if (i >= 0)
        return value(i);
    return row().value(column);  // names with characters toUpper() does not match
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

}  // namespace kovan::db
