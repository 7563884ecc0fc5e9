// Loads the reference data shipped with the program (the data/*.csv files, embedded
// as Qt resources under ":/referencia/") into the tables of the same names of a new
// database: states, municipalities, activity and occupation codes, legal natures,
// plans of areas, accounts, indicators and human resources questions, currencies,
// report kinds and the starter tree of saved queries.
#pragma once

#include "data/Database.h"
#include "data/referencia/LeitorCsv.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kovan::referencia {

// A load that cannot be done: a missing table or column, a value the column cannot
// hold, or a database error while inserting (the message names table and line).
class ErroCarga : public std::runtime_error {
public:
    explicit ErroCarga(const QString &mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Names of the embedded tables, in load order (alphabetical).
QStringList tabelasEmbutidas();

// One embedded table, parsed. Throws ErroCsv (malformed file) or ErroCarga (no such table).
TabelaCsv tabelaEmbutida(const QString &nome);

// Inserts the rows of each table into the table of the same name, all in one
// transaction: either every row of every table is stored, or nothing is. Columns are
// taken from the header; each value is converted by the column's type (integers,
// floating numbers, dates as yyyy-MM-dd, texts and memos); a NULL field stays NULL,
// and an empty text in a column that is not text is NULL too. Checks before writing
// that every table and column exists and that the tables are empty (a second load
// would repeat every row). Shows progress through interacao() and stops
// (rolling back) when the stop flag is raised. Returns (table, rows inserted).
std::vector<std::pair<QString, int>> carregaTabelas(db::Attachment &att, const std::vector<TabelaCsv> &tabelas);

// Every embedded table (tabelasEmbutidas()), loaded by carregaTabelas().
std::vector<std::pair<QString, int>> carregaReferencias(db::Attachment &att);

}  // namespace kovan::referencia
