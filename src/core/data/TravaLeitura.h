// Serialising work that several clients of one server database must not do at
// the same time (matching or creating an institution and its PC while reading
// packages): one row per named lock in the small table TRAVAS. Taking a lock
// updates its row inside the caller's transaction, so it is held until that
// transaction ends and another client taking it waits (up to the transaction's
// lock timeout). The row's counter also tells whether anyone else took the
// lock since we last did.
#pragma once

#include "data/Database.h"

#include <QString>

namespace kovan {

// The lock of package reading.
inline const QString kTravaLeituraPacotes = QStringLiteral("LEITURA_PACOTES");

// Creates the table TRAVAS and the row of the lock when missing (each step
// commits on its own; a step that another client did first fails quietly).
// False when the lock cannot be used.
bool garanteTrava(db::Attachment &att, const QString &nome);

// Takes the lock inside tr and returns its counter after the increment.
// Throws db::Error (a lock conflict when another client held it past the
// timeout).
qint64 tomaTrava(db::Attachment &att, db::Transaction &tr, const QString &nome);

// True for the engine's failures that a retry can cure: lock and update
// conflicts, deadlocks, lock time-outs and a duplicate value in a unique index
// (another client stored the same row first).
bool falhaDeConcorrencia(const db::Error &e);

}  // namespace kovan
