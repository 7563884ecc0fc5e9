// The totals bar of a list section: each total is the sum of one column over
// the list's rows, optionally only rows of some lawsuit risks or only values
// above zero; the texts shown for them.
#pragma once

#include "data/dataset/DataSet.h"
#include "workspace/DescricaoSecoes.h"

namespace kovan::secoes {

// The sum of the total's column over the dataset's rows (0 when closed or empty).
double somaTotal(const DataSet &ds, const TotalSecao &total);
// The text of a total: two decimals with thousands separators ("1.234,50", "0,00").
QString textoTotal(double valor);

}  // namespace kovan::secoes
