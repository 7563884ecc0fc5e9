// Rows pasted from another program (a spreadsheet) into a table: the
// clipboard text split into rows and cells, and the insert of every row in
// one transaction, for administrators only, where a value that cannot be
// converted or a row the database refuses rolls the whole paste back and
// names the line and the reason.
#pragma once

#include "data/Database.h"
#include "data/dataset/Campo.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovan {

// One pasted line: its number in the pasted text (from 1) and its cells.
struct LinhaColada {
    int numero = 0;
    QStringList celulas;
};

// Splits clipboard text: rows at line breaks (CR LF, LF or CR), cells at
// tabs; a cell in double quotes (as spreadsheets quote cells holding tabs,
// line breaks or quotes) is read whole, with doubled quotes made single.
// Blank lines are skipped.
std::vector<LinhaColada> divideTextoColado(const QString &texto);

// A column that receives pasted values.
struct ColunaColagem {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
};

// The value a cell gives a column: null for an empty cell; false (with the
// reason) when the text cannot be such a value.
bool valorColado(const QString &celula, TipoCampo tipo, QVariant *valor, QString *motivo);

struct ResultadoColagem {
    bool ok = false;
    int incluidos = 0;  // rows added (0 when refused or rolled back)
    QString mensagem;   // the end: how many rows were added, or why nothing was
};

// Inserts the rows (cells in column order; cells beyond the last column are
// ignored) into the table in one transaction. Refused, with nothing written,
// for a user below the administrators' level, without columns, with a name
// that is not a plain table or column name, or when any line fails.
ResultadoColagem colaLinhas(db::Attachment &att, const QString &tabela, const std::vector<ColunaColagem> &colunas,
                            const std::vector<LinhaColada> &linhas, int nivelUsuario);

}  // namespace kovan
