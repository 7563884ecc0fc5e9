// The readable text of a formatted (RTF) document as the collector program
// stores it: paragraphs and tabs kept, formatting dropped, special characters
// of the Windows code page and Unicode escapes decoded, and each embedded
// object (an attached file) shown as one marker line.
#pragma once

#include <QByteArray>
#include <QString>

namespace kovan {

// A text that is not RTF is returned as it is (Windows-1252 decoded).
QString TextoDeRtf(const QByteArray &rtf);

// The line that stands for an embedded object.
inline const QString kMarcaObjetoRtf = QStringLiteral("[arquivo anexado]");

}  // namespace kovan
