// Exporting a list to a ";"-separated text file (Windows-1252) that
// spreadsheets open: the visible columns with their captions, the values as
// the grid shows them.
#pragma once

#include "data/dataset/DataSet.h"

#include <QString>

class QWidget;

namespace kovan::gui {

// Writes the file; false when it cannot be written.
bool exportaCsv(const DataSet &ds, const QString &arquivo);
// Asks where to save (UltimoDir + nomeBase + ".csv"), writes and reports.
void exportaDataSetTexto(const QString &nomeBase, const DataSet &ds, QWidget *parent);

}  // namespace kovan::gui
