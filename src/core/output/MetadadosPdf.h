// Author and subject of a PDF the program writes. The PDF writer we use sets
// only the title and the creator; these routines add the rest: the XMP
// metadata packet handed to the writer, and an incremental update of the
// finished file whose new information dictionary carries title, author and
// subject for readers that look only there.
#pragma once

#include <QByteArray>
#include <QString>

namespace kovan {

struct MetadadosPdf {
    QString titulo, autor, assunto, criador = QStringLiteral("Kovan");
};

// The XMP packet (dc:title, dc:creator, dc:description, xmp:CreatorTool).
QByteArray xmpMetadados(const MetadadosPdf &m);

// Appends to the PDF file an information dictionary with the metadata (an
// incremental update: the original bytes stay as they were). False, leaving
// the file untouched, when the file is not a PDF with a classic trailer.
bool gravaInfoPdf(const QString &arquivo, const MetadadosPdf &m, QString *erro = nullptr);

}  // namespace kovan
