// Windows-1252 text conversion: the code page of Kovan.cfg, Kovan.sgn, the
// database (charset WIN1252) and the Paradox tables of PC packages.
#pragma once

#include <QByteArray>
#include <QString>

namespace kovan {

// Bytes in Windows-1252 to text. The five unassigned bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same value, so every
// byte survives a round trip.
QString fromCp1252(const QByteArray &bytes);
QString fromCp1252(const char *data, qsizetype size);

// Text to Windows-1252 bytes. A character the code page lacks becomes '?'.
QByteArray toCp1252(const QString &text);

// True when every character of text has a Windows-1252 byte.
bool fitsCp1252(const QString &text);

}  // namespace kovan
