// Private parts of the database layer shared by its source files: the
// connection's and transaction's internals and the transaction helpers.
#pragma once

#include "data/Database.h"
#include "data/FbApi.h"

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace kovan::db {

namespace detail {

// Something that holds engine objects of a connection (a statement, a
// transaction) and must let them go before the connection closes.
struct Dependent {
    enum class Kind { Statement, Transaction };
    explicit Dependent(Kind k) : kind(k) {}
    virtual ~Dependent() = default;
    virtual void connectionClosing() = 0;
    const Kind kind;
};

// Read-write, read committed, waiting a while for a row another connection holds.
const std::vector<unsigned char> &writeTpb();
// Read-only, read committed: for preparing statements.
const std::vector<unsigned char> &readTpb();
// A snapshot for a query run on its own: every row and every blob it fetches
// stay readable to the end, even when another client changes them and the
// engine collects the old versions (read committed would let a blob fetched
// with a row vanish before it is read: "BLOB not found").
const std::vector<unsigned char> &consultaTpb();
Firebird::ITransaction *startTransaction(Firebird::IAttachment *att, const std::vector<unsigned char> &tpb);
// Commits and forgets the transaction; on failure rolls it back and throws Error.
void commitOrThrow(Firebird::ITransaction *&tra);
void rollbackQuietly(Firebird::ITransaction *&tra);

}  // namespace detail

struct Attachment::Impl {
    Firebird::IAttachment *att = nullptr;
    QString database;
    bool remote = false;
    std::set<detail::Dependent *> dependents;
    // The statements a ComandosGuardados keeps, by their text, while `guardas` > 0.
    std::unordered_map<QString, std::unique_ptr<Statement>> guardados;
    int guardas = 0;

    // Statements first (their cursors may run in a transaction), then transactions.
    void releaseDependents()
    {
        for (auto kind : {detail::Dependent::Kind::Statement, detail::Dependent::Kind::Transaction}) {
            const auto copy = dependents;
            for (auto *d : copy) {
                if (d->kind == kind) {
                    d->connectionClosing();
                    dependents.erase(d);
                }
            }
        }
    }

    Firebird::IAttachment *handle() const
    {
        if (!att)
            throw Error(QStringLiteral("A conexão com o banco de dados está fechada."));
        return att;
    }
};

struct Transaction::Impl : detail::Dependent {
    Impl() : Dependent(Kind::Transaction) {}
    ~Impl() override
    {
        detail::rollbackQuietly(tra);
        if (owner)
            owner->dependents.erase(this);
    }
    void connectionClosing() override
    {
        detail::rollbackQuietly(tra);
        owner = nullptr;
    }

    Attachment::Impl *owner = nullptr;
    Firebird::ITransaction *tra = nullptr;
};

}  // namespace kovan::db
