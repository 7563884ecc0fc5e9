// The query generator's saved statements (table QUERY): the dataset of the
// list, its numbering of new statements and its dates, saved at once after
// each change.
#pragma once

#include "data/Database.h"

namespace kovan {

class DataSet;

// The next LANCAMENTO: 1 for an empty table, otherwise the highest + 1.
int proximoLancamento(db::Attachment &att);

// Sets up the list over QUERY ordered by name: captions "Descrição",
// "Criação" and "Alteração" (dates dd/mm/yyyy), SQL, TIPO and LANCAMENTO
// hidden; insert, update and delete keyed by LANCAMENTO; a new statement is
// numbered, and saving sets DATA (when empty), ALTERACAO and TIPO "D".
void configuraConsultasSalvas(DataSet &ds);

}  // namespace kovan
