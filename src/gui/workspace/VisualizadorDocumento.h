// Shows a PDF document kept in a column: writes it to a file in the home
// folder and opens it with the desktop's viewer.
#pragma once

#include <QString>

namespace kovan {
class DataSet;
}

namespace kovan::ws {

// nome: "temp.pdf", or empty for "temp" + ddMMyyyyhhmmss + ".pdf". An empty
// column shows "O arquivo pdf está vazio!". Returns the file written (empty when none).
QString visualizaDocumento(DataSet *ds, const QString &coluna, const QString &titulo, const QString &nome);

}  // namespace kovan::ws
