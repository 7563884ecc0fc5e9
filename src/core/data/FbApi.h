// Private helpers of the database layer: access to the Firebird client's master
// interface, turning a failed call's status into kovan::db::Error, the lock
// folder of the embedded engine and date/time conversion.
#pragma once

#include "data/Database.h"

#include <firebird/Interface.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace kovan::db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();

// The status of this thread's engine calls. Every call clears it first and a
// failure throws FbException with its own copy, so one object per thread
// serves every call (and nested ones) without an allocation per call.
Firebird::IStatus *threadStatus();

class Status {
public:
    Status() : m_status(threadStatus()), m_wrapper(m_status) {}
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;
    Firebird::ThrowStatusWrapper *operator&() { return &m_wrapper; }
    Firebird::ThrowStatusWrapper *get() { return &m_wrapper; }

private:
    Firebird::IStatus *m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

// The engine's error (from a caught FbException) as an Error with its text,
// SQL code, GDS code and kind of failure.
Error toError(const Firebird::FbException &e);
Error toError(const Firebird::IStatus *status);
[[noreturn]] void rethrow(const Firebird::FbException &e);

// Sets FIREBIRD_LOCK to the program's own writable lock folder unless the
// environment already names one, and fixes the local time zone (fixLocalZone).
// Called before the first attachment.
void prepareEmbeddedEngine();

// When TZ is unset, names the system's zone file in it so that local-time
// conversions stop looking the zone up again for every value (the zone itself
// does not change). Does nothing when TZ is set or on other systems.
void fixLocalZone();

// True when the database text names a server ("host:/path", "host/port:/path",
// "inet://host..."), false for a local file opened by the embedded engine.
bool isRemote(const QString &database);

ISC_TIMESTAMP encodeTimestamp(const QDateTime &dt);
ISC_TIMESTAMP encodeTimestamp(const QDate &d);
QDateTime decodeTimestamp(const ISC_TIMESTAMP &ts);
QDate decodeDate(ISC_DATE d);
QTime decodeTime(ISC_TIME t);

}  // namespace kovan::db::fb
