// The correction every maintenance operation runs first: institutions in
// situation 5 go back to situation 1. The statement is written to
// Correcao.txt in the home folder and the run is recorded in the activity log.
#pragma once

#include "data/Database.h"

#include <QString>

namespace kovan::admin {

// "Update Instituicoes set Situacao='1' where Situacao='5' "
QString sqlCorrecao();

// Runs the correction; returns the number of institutions changed. The log
// row (TIPOOPERACAO "Correção") names the login. Throws db::Error.
int aplicaCorrecao(db::Attachment &att, const QString &home, const QString &login);

}  // namespace kovan::admin
