// Opening a home folder for the commands that work on its database: its
// Kovan.cfg read as the program reads it at start, then the main data
// module's connection, with the connection's own messages, or the whole
// session the package commands work in. There is no user login: the command
// line works as the database's owner.
#pragma once

#include "data/Conexao.h"
#include "packages/copia/SessaoCopia.h"

#include <QString>
#include <memory>

namespace kovan::cli {

// The connection to the home's database. When it fails, the reason has been
// written to stderr and the result is not ok().
Conexao abreCasa(const QString &home);

// The package commands' session on the home (credentials asked on the
// terminal when the stored ones fail). Null, with the reason written to
// stderr, when it could not be opened.
std::unique_ptr<pacote::SessaoCopia> abreSessaoCopia(const QString &home);

}  // namespace kovan::cli
