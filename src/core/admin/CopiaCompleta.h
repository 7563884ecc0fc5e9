// The full backup ("Cópia completa"): the whole database through the
// engine's own backup and restore service, for the embedded engine and a
// server alike. The backup file is always on this machine: the service sends
// the backup to us and takes it back from us while restoring.
//
// A restore never touches the current database until a restored copy exists
// and opens: it is restored into a new file beside the database first; then
// the local file is replaced by it (embedded engine), or the server restores
// the same backup over the database and drops the checked copy.
#pragma once

#include "data/Database.h"

#include <QString>
#include <functional>

namespace kovan::admin {

// Bytes done and the expected total (0 when unknown).
using ProgressoCopia = std::function<void(qint64 feito, qint64 total)>;

// The service manager name for a database: "service_mgr" for a local file,
// "host:service_mgr" / "host/port:service_mgr" for a server.
QString nomeServico(const QString &database);
// The database's path as the service sees it (without the server part).
QString caminhoNoServico(const QString &database);

// Writes the backup of the database into arquivo (replaced only when the
// backup finished). Throws ErroManutencao.
void fazBackup(const db::ConnectParams &base, const QString &arquivo, const ProgressoCopia &progresso = {});

// Restores arquivo over the database. Every connection to the database must
// be closed. On failure the database is as it was (or, when the server's
// final step failed, the message names the checked copy). Throws ErroManutencao.
// Returns the path of the database restored.
QString restauraBackup(const db::ConnectParams &base, const QString &arquivo, const ProgressoCopia &progresso = {});

}  // namespace kovan::admin
