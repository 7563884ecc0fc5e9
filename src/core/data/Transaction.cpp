// Transactions: the explicit Transaction class and the helpers that start,
// commit and roll back the engine's transactions.
#include "data/DatabaseImpl.h"

using namespace Firebird;

namespace kovan::db {

namespace detail {

namespace {
constexpr int kLockTimeoutSeconds = 10;
}

const std::vector<unsigned char> &writeTpb()
{
    static const std::vector<unsigned char> tpb = [] {
        // Write transactions read committed row versions and wait on locks for at most
        // kLockTimeoutSeconds; the byte after isc_tpb_lock_timeout is the value's length, then
        // four bytes low first, so 10 becomes 10, 0, 0, 0.
        std::vector<unsigned char> t = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait, isc_tpb_lock_timeout, 4};
        for (int i = 0; i < 4; ++i)
            t.push_back(static_cast<unsigned char>((kLockTimeoutSeconds >> (8 * i)) & 0xFF));
        return t;
    }();
    return tpb;
}

const std::vector<unsigned char> &readTpb()
{
    // Read transactions never wait: a lock conflict fails at once instead of blocking.
    static const std::vector<unsigned char> tpb = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                                   isc_tpb_rec_version, isc_tpb_nowait};
    return tpb;
}

const std::vector<unsigned char> &consultaTpb()
{
    // Snapshot (concurrency) isolation that waits without a timeout; the Transaction class below
    // chooses only between the read and write blocks.
    static const std::vector<unsigned char> tpb = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
    return tpb;
}

ITransaction *startTransaction(IAttachment *att, const std::vector<unsigned char> &tpb)
{
    fb::Status st;
    try {
        // The engine reports failures as FbException, which is handed to fb::rethrow.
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
        // Clearing the caller's pointer marks the transaction ended; that is why commitOrThrow and
        // rollbackQuietly take it by reference.
        tra = nullptr;
    } catch (const FbException &e) {
        // The error is captured before the rollback so that the rollback cannot replace it as the
        // error the caller sees.
        Error err = fb::toError(e);
        rollbackQuietly(tra);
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
        // A rollback that fails still frees the handle, and the pointer is cleared either way, so
        // the caller's handle never stays half-ended.
        tra->release();
    }
    tra = nullptr;
}

}  // namespace detail

Transaction::Transaction(Attachment &att, Acesso acesso) : m_impl(std::make_unique<Impl>())
{
    m_impl->owner = att.impl();
    m_impl->tra = detail::startTransaction(att.impl()->handle(),
                                           acesso == Acesso::Leitura ? detail::readTpb() : detail::writeTpb());
    m_impl->owner->dependents.insert(m_impl.get());
}

Transaction::~Transaction() = default;

void Transaction::commit()
{
    // Commit on an ended transaction throws, while rollback on one returns quietly.
    if (!m_impl->tra)
        throw Error(QStringLiteral("A transação já foi encerrada."));
    detail::commitOrThrow(m_impl->tra);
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
        // Unlike rollbackQuietly, a failed rollback here frees and clears the handle and then
        // reports the failure.
        m_impl->tra->release();
        m_impl->tra = nullptr;
        fb::rethrow(e);
    }
}

bool Transaction::active() const
{
    return m_impl->tra != nullptr;
}

}  // namespace kovan::db
