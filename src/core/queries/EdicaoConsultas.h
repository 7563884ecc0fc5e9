// Editing the saved queries from their tree: renaming one and deleting one
// with its area and account conditions.
#pragma once

#include "data/Database.h"

#include <QString>

namespace kovan {

// Renames a saved query (DESCRICAO, at most 150 characters). Throws db::Error.
void gravaDescricao(db::Attachment &att, int idOpcao, const QString &descricao);
// Deletes a saved query with its area and account conditions, in one
// transaction; its sub-queries move up to its own group. Throws db::Error.
void excluiConsulta(db::Attachment &att, int idOpcao);

}  // namespace kovan
