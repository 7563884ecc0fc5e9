// The institution list as text, for a terminal or a spreadsheet: the visible
// columns of an open dataset, in display order and under their captions, as
// aligned columns or as ";"-separated values with a header line.
#pragma once

#include "data/dataset/DataSet.h"

#include <QString>
#include <functional>

namespace kovan {

enum class FormatoListagem { Tabela, Csv };

// "tabela" or "csv" (any case); false for anything else.
bool formatoListagemDeTexto(const QString &texto, FormatoListagem *formato);

// The text a grid shows in one cell: the field's display text, with the
// field's edit mask applied when the value's digits fill it exactly (a CNPJ
// of 14 digits shows as "99.999.999/9999-99").
QString textoCelula(const DataSet &ds, int linha, int campo);

// One value as a CSV field: quoted (quotes doubled) when it holds ";", a
// quote, a line break or blanks at either end.
QString campoCsv(const QString &texto);

// Every row of the open dataset (all visible columns). The table pads the
// columns to their widest text (numbers to the right) and shows control
// characters of the values as blanks, so that a value can neither break the
// lines nor drive the terminal. Lines end with "\n".
QString listagem(const DataSet &ds, FormatoListagem formato);
// The same text handed over one line at a time (each with its "\n"), as it is
// made: the table reads the rows twice (widths, then lines) and holds no more
// than one row's texts, so a long list can go straight to a file or a terminal.
void escreveListagem(const DataSet &ds, FormatoListagem formato, const std::function<void(const QString &linha)> &linha);

}  // namespace kovan
