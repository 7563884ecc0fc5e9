// Prepared statements with named parameters: preparing, binding, running in
// their own auto-committed transaction or a given one, and fetching rows.
#include "data/DatabaseImpl.h"

#include "app/Cp1252.h"
#include "data/FbValues.h"
#include "data/NamedParams.h"

#include <algorithm>
#include <cstring>

using namespace Firebird;

namespace kovan::db {

namespace {
// SQL dialect passed to prepare.
constexpr unsigned kDialect = 1;
}  // namespace

// The Impl registers in its owner's dependents, so the attachment can call connectionClosing
// first. After that call, owner is null and execute refuses to run.
struct Statement::Impl : detail::Dependent {
    Impl() : Dependent(Kind::Statement) {}
    Attachment::Impl *owner = nullptr;
    IStatement *stmt = nullptr;
    unsigned type = 0;
    QString sql;
    QStringList positions;      // parameter name of each "?"
    // Each distinct parameter name once, in order of first appearance; values uses the same index.
    QStringList uniqueNames;
    std::vector<int> slotOf;    // index in uniqueNames (and values) of each "?"
    std::vector<QVariant> values;  // bound value of each unique name
    int bindHint = 0;           // where the next name is looked for first

    IMessageMetadata *inMeta = nullptr;
    IMessageMetadata *outMeta = nullptr;
    std::vector<unsigned char> outBuf;
    std::vector<detail::ColumnPlan> columns;
    // Upper-case column names, using the alias or else the field name; the list is handed to each
    // Row built by row().
    std::shared_ptr<QStringList> names;

    // The input message: each parameter's declared type (taken at prepare), the
    // types the next execution sends, and the message built for msgPlan with its
    // offsets, reused while the parameters keep their types.
    std::vector<detail::ParamPlan> declared;
    std::vector<detail::ParamPlan> plan;
    // bytes holds each position's encoded text or blob contents, and isNull is 1 where the value
    // goes as null.
    std::vector<QByteArray> bytes;
    std::vector<char> isNull;
    std::vector<detail::ParamPlan> msgPlan;
    std::vector<unsigned> offsets, nullOffsets;
    IMessageMetadata *msgMeta = nullptr;
    std::vector<unsigned char> inBuf;

    IResultSet *cursor = nullptr;
    ITransaction *cursorTr = nullptr;   // the transaction the open cursor runs in
    ITransaction *ownTr = nullptr;      // started by execute() when no transaction was given
    bool pendingRow = false;            // output of EXECUTE PROCEDURE not yet fetched
    std::vector<QVariant> current;

    ~Impl() override
    {
        // The cursor and the statement's own transaction are closed before the statement is freed,
        // with errors swallowed. Only then does the Impl leave the owner's dependent set.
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
        // Metadata is released before the statement. If free fails, the handle is released
        // instead, so stmt ends up cleared either way.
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
        // If the statement started its own transaction, it is committed here. A failing commit
        // throws Error, which closeQuietly swallows.
        if (ownTr)
            detail::commitOrThrow(ownTr);
    }

    void prepare(IAttachment *att, ITransaction *tra)
    {
        const PositionalSql p = toPositional(sql);
        positions = p.names;
        // Repeated names share one slot: for ":A, :B, :A", positions is A, B, A, uniqueNames is A,
        // B and slotOf is 0, 1, 0.
        for (const QString &n : positions) {
            qsizetype k = uniqueNames.indexOf(n);
            if (k < 0) {
                k = uniqueNames.size();
                uniqueNames << n;
            }
            slotOf.push_back(int(k));
        }
        values.assign(size_t(uniqueNames.size()), QVariant());
        // The text goes to the engine in Windows-1252, prepared in dialect 1.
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
                columns.push_back(detail::columnPlan(outMeta, i));
            }
            names = list;
            inCount = inMeta->getCount(&st);
            for (unsigned i = 0; i < inCount; ++i)
                declared.push_back(detail::declaredParam(inMeta, i));
        } catch (const FbException &e) {
            fb::rethrow(e);
        }
        // The engine counts one input per "?", so a mismatch means the text carried "?" markers of
        // its own that have no name.
        if (unsigned(positions.size()) != inCount) {
            // Unnamed "?" markers in the text cannot be bound by name.
            throw Error(QStringLiteral("O comando tem parâmetros sem nome (\"?\"); use :NOME."));
        }
    }

    bool isSelect() const
    {
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    }


    // The unique parameter a name given to bind() stands for (":NAME" or NAME,
    // any case), or -1. Callers mostly bind in the statement's own order, so the
    // search starts after the name found last.
    int indexOf(const QString &name)
    {
        QStringView key(name);
        if (key.startsWith(QLatin1Char(':')))
            key = key.mid(1);
        const int n = int(uniqueNames.size());
        for (int k = 0; k < n; ++k) {
            // With names A, B, C and bindHint 1, the search tries B, C, then A. Finding C sets
            // bindHint to 0.
            const int j = (bindHint + k) % n;
            if (key.compare(uniqueNames[j], Qt::CaseInsensitive) == 0) {
                bindHint = (j + 1) % n;
                return j;
            }
        }
        return -1;
    }

    // Fills the input message with the bound values, building a new message
    // only when a parameter's type (or a text's room) changes.
    void buildInput(IAttachment *att, ITransaction *tra)
    {
        fb::Status st;
        const size_t count = positions.size();
        // plan, bytes and isNull are sized only on the first build; later builds overwrite their
        // entries in place.
        if (plan.size() != count) {
            plan = declared;
            bytes.assign(count, QByteArray());
            isNull.assign(count, 0);
        }
        try {
            for (size_t i = 0; i < count; ++i) {
                const QVariant &v = values[size_t(slotOf[i])];
                // Before any message exists, values are planned against the declared types. After
                // that they are planned against what the current message carries, so a text keeps
                // its existing room.
                const detail::ParamPlan &sent = msgMeta ? msgPlan[i] : declared[i];
                isNull[i] = detail::isSqlNull(v) ? 1 : 0;
                if (isNull[i]) {
                    plan[i] = sent;   // a null travels as whatever the message has there
                    continue;
                }
                const bool declaredText = declared[i].type == SQL_TEXT || declared[i].type == SQL_VARYING;
                // The room is the current VARYING length if the message already has one, otherwise
                // the declared length of a CHAR or VARCHAR parameter. Any other declaration gives
                // 0, so such a text gets exactly its own length.
                const unsigned room = sent.type == SQL_VARYING ? sent.length : declaredText ? declared[i].length : 0;
                plan[i] = detail::planParam(declared[i], v, bytes[i], room, positions[int(i)]);
            }
            // A new message is built only when some plan differs from msgPlan. Texts that fit the
            // current room, and nulls, reuse inBuf and the offsets.
            if (!msgMeta || plan != msgPlan) {
                if (msgMeta) {
                    msgMeta->release();
                    msgMeta = nullptr;
                }
                IMetadataBuilder *b = inMeta->getBuilder(&st);
                try {
                    for (unsigned i = 0; i < count; ++i) {
                        // Setting the low bit of the type code marks the field as nullable, so the
                        // message carries a null indicator for it.
                        b->setType(&st, i, plan[i].type | 1);
                        b->setSubType(&st, i, plan[i].subType);
                        b->setLength(&st, i, plan[i].length);
                        b->setScale(&st, i, plan[i].scale);
                        b->setCharSet(&st, i, plan[i].charset);
                    }
                    msgMeta = b->getMetadata(&st);
                } catch (...) {
                    // The builder is released whether building succeeds or throws.
                    b->release();
                    throw;
                }
                b->release();
                msgPlan = plan;
                offsets.resize(count);
                nullOffsets.resize(count);
                for (unsigned i = 0; i < count; ++i) {
                    offsets[i] = msgMeta->getOffset(&st, i);
                    nullOffsets[i] = msgMeta->getNullOffset(&st, i);
                }
                inBuf.assign(msgMeta->getMessageLength(&st), 0);
            }
            unsigned char *buf = inBuf.data();
            for (size_t i = 0; i < count; ++i) {
                // An indicator of -1 marks null and 0 a value. A null slot's data bytes are left
                // as they were.
                const short indicator = isNull[i] ? -1 : 0;
                std::memcpy(buf + nullOffsets[i], &indicator, sizeof indicator);
                if (!isNull[i])
                    detail::encodeParam(buf + offsets[i], plan[i], values[size_t(slotOf[i])], bytes[i], att, tra);
            }
        } catch (const FbException &e) {
            fb::rethrow(e);
        }
    }

    // Runs the statement (see Statement::execute); the number of rows changed is
    // asked of the engine only with count.
    int execute(Transaction *tr, bool count);

    void decodeRow(ITransaction *tra)
    {
        // Every column is decoded into current, blobs included, through the transaction the row
        // came from.
        IAttachment *att = owner->handle();
        const int count = names ? int(names->size()) : 0;
        current.assign(size_t(count), QVariant());
        try {
            for (int i = 0; i < count; ++i)
                current[size_t(i)] = detail::decodeColumn(columns[size_t(i)], outBuf.data(), att, tra);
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
    // Prepares in a short read transaction that is committed right away. On failure it is rolled
    // back, the error propagates and the statement is never registered.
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
    // With no transaction, delegates to the other constructor and takes its Impl by swapping; the
    // temporary then destroys the empty Impl.
    if (!tr) {
        Statement other(att, sql);
        m_impl.swap(other.m_impl);
        return;
    }
    if (!tr->active())
        throw Error(QStringLiteral("A transação já foi encerrada."));
    m_impl->owner = att.impl();
    m_impl->sql = sql;
    // Prepares inside the caller's transaction, which is neither committed nor rolled back here.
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
    const int k = m_impl->indexOf(name);
    if (k < 0) {
        const QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
        throw Error(QStringLiteral("O comando não tem o parâmetro :%1.").arg(key.toUpper()));
    }
    // A value stays bound across executions until it is rebound or cleared. A name never bound
    // travels as null, because values start as invalid QVariants.
    m_impl->values[size_t(k)] = value;
}

void Statement::bind(const Params &params)
{
    for (const auto &[name, value] : params)
        bind(name, value);
}

void Statement::clearBindings()
{
    // Every value becomes an invalid QVariant, so each parameter is sent as null on the next
    // execution.
    std::fill(m_impl->values.begin(), m_impl->values.end(), QVariant());
}

int Statement::execute(Transaction *tr)
{
    return m_impl->execute(tr, true);
}

void Statement::run(Transaction *tr)
{
    m_impl->execute(tr, false);
}

int Statement::Impl::execute(Transaction *tr, bool count)
{
    Impl &d = *this;
    IAttachment *att = d.owner ? d.owner->handle() : nullptr;
    if (!att || !d.stmt)
        throw Error(QStringLiteral("A conexão com o banco de dados está fechada."));
    // Any cursor left from a previous run is closed first, which also commits that run's own
    // transaction.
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
        // With no parameters, null metadata and a null buffer are passed instead of an empty
        // message.
        IMessageMetadata *msg = d.positions.isEmpty() ? nullptr : d.msgMeta;
        void *inBuf = d.positions.isEmpty() ? nullptr : d.inBuf.data();
        // A SELECT only opens its cursor here and returns 0. Its own transaction stays open until
        // fetch runs out of rows or close is called.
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
            // A statement with output columns, such as EXECUTE PROCEDURE returning values, has its
            // single row decoded now and delivered by the next fetch.
            const bool hasOutput = !d.names->isEmpty();
            d.stmt->execute(&st, tra, msg, inBuf, hasOutput ? d.outMeta : nullptr,
                            hasOutput ? d.outBuf.data() : nullptr);
            if (hasOutput) {
                d.decodeRow(tra);
                d.pendingRow = true;
            }
            if (count) {
                const ISC_UINT64 n = d.stmt->getAffectedRecords(&st);
                // The count is clamped, so 3000000000 changed rows are reported as 2147483647.
                affected = int(std::min<ISC_UINT64>(n, ISC_UINT64(INT32_MAX)));
            }
        } catch (const FbException &e) {
            fb::rethrow(e);
        }
        // A non-select that runs in its own transaction commits at once.
        if (d.ownTr)
            detail::commitOrThrow(d.ownTr);
        return affected;
    } catch (...) {
        // On any failure the cursor handle is released without closing and the own transaction is
        // rolled back, so a failed execute leaves no open cursor.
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
    // The output row of a non-select was already decoded by execute. The first fetch just reports
    // it, and the next finds no cursor and returns false.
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
        // The error is converted before the cursor is released; the own transaction is then rolled
        // back and the Error thrown.
        Error err = fb::toError(e);
        d.cursor->release();
        d.cursor = nullptr;
        d.cursorTr = nullptr;
        detail::rollbackQuietly(d.ownTr);
        throw err;
    }
    // End of data closes the cursor and commits the own transaction, so fetching until false
    // releases everything.
    if (r != IStatus::RESULT_OK) {
        d.closeCursor();
        return false;
    }
    d.decodeRow(d.cursorTr);
    return true;
}

QVariant Statement::value(int column) const
{
    // A column out of range gives an invalid QVariant rather than throwing.
    if (column < 0 || size_t(column) >= m_impl->current.size())
        return QVariant();
    return m_impl->current[size_t(column)];
}

QVariant Statement::value(const QString &column) const
{
    if (!m_impl->names)
        return QVariant();
    // Tries an exact upper-case match first; a name toUpper() cannot match falls back to Row's own
    // lookup.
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

bool Statement::cursorAberto() const
{
    // True while a row may still come, either from an open cursor or from an output row not yet
    // delivered.
    return m_impl->cursor || m_impl->pendingRow;
}

}  // namespace kovan::db
