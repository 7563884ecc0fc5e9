// Moving a lawsuit of a PC between the list where the institution is the
// defendant (OutrasAcoesJudiciais) and the one where it is the plaintiff
// (OutrasAcoesJudiciais2): the row is copied with every column both tables
// have, under a new key given by the database, and deleted from its list, in
// one transaction.
#pragma once

#include "data/Database.h"

#include <QString>

namespace kovan {

// Returns the row's key in the destination. Throws db::Error (nothing is
// changed then) when the row does not exist or the database refuses a step.
int TransfereAcao(db::Attachment &att, const QString &origem, const QString &destino, int idAcao, int idPrestacao);

}  // namespace kovan
