// Statements that create the main database's objects from the declarative
// layout of Esquema.h (dialect 1), and the creator that runs them.
#pragma once

#include "data/esquema/Esquema.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kovan::db {
class Attachment;
}

namespace kovan::esquema {

// "INTEGER", "VARCHAR(10)", "BLOB SUB_TYPE 1", ... (with " NOT NULL" when so declared).
QString tipoSql(const Coluna &c);
// "CREATE TABLE T (\n  COL TYPE,\n  ...\n)".
QString criaTabela(const Tabela &t);
// "CREATE GENERATOR NOVO<suffix>"; empty for a table without a server id.
QString criaGerador(const Tabela &t);
// The before-insert trigger that fills the server id when the row brings none; empty without one.
QString criaGatilho(const Tabela &t);
// "CREATE [UNIQUE |DESCENDING ]INDEX name ON table (cols)".
QString criaIndice(const Indice &i);

// Every statement of an empty database, in order: tables, each followed by its
// generator and trigger, then the indexes.
QStringList scriptCompleto();

// The script of tables added after the first databases were delivered, run at
// every connection with errors ignored (an existing object makes its piece
// fail): pieces separated by lines holding "/".
QString scriptNovasTabelas();

// Columns declared wider than the first databases had them ("TABLE.COLUMN"),
// widened in place at every connection (see alargaColunas).
QStringList colunasAlargadas();
// Widens, to the declared width, each column of colunasAlargadas() that the
// database holds narrower; a column already wide enough is left untouched.
// Returns the columns it altered. Throws db::Error.
QStringList alargaColunas(db::Attachment &att);

// Runs scriptCompleto() on an empty database, in one transaction. progresso(done, total) is called after each statement. Throws db::Error
// naming the failing statement.
void criaEsquema(db::Attachment &att, const std::function<void(int, int)> &progresso = {});

}  // namespace kovan::esquema
