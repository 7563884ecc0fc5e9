// Writing a report to a PDF file from the command line: the file, or the
// reason it could not be written, and the "Arquivo gravado" line.
#pragma once

#include "output/DocumentoRelatorio.h"

#include <QString>
#include <QTextStream>

namespace kovan::cli {

// True when the name ends in ".pdf" (any case); otherwise prints the reason
// and the usage line to err.
bool saidaPdfValida(const QString &saida, QTextStream &err, const char *uso);

// Writes the document to saida; 0 and "Arquivo gravado: ... (n páginas)" on
// out, or 1 and the reason on err.
int gravaPdfCli(const DocumentoRelatorio &doc, const QString &saida, QTextStream &out, QTextStream &err);

}  // namespace kovan::cli
