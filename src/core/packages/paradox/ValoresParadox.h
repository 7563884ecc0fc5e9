// Encoding of field values inside a Paradox record (big-endian, sign bit
// flipped, all-zero bytes meaning null) and the little-endian helpers of the
// headers. Shared by the reader and the writer; not for other callers.
#pragma once

#include "packages/paradox/CampoParadox.h"
#include "packages/paradox/CelulaParadox.h"

#include <QByteArray>
#include <QVariant>

namespace kovan::pdx::detalhe {

// Day 1 of a Paradox date is 0001-01-01 (proleptic Gregorian).
constexpr qint64 kJulianoDia0 = 1721425;
constexpr double kMsPorDia = 86400000.0;

inline quint16 le16(const char *p)
{
    return quint16(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}
inline quint32 le32(const char *p)
{
    return quint32(le16(p)) | (quint32(le16(p + 2)) << 16);
}
void poe16(char *p, quint16 v);
void poe32(char *p, quint32 v);

// The value of a fixed-size (non-blob) field, texts as a view of p; throws
// Erro on bytes that no writer produces (a date out of range, a non-finite
// number, a bad BCD digit).
Celula decodificaCelula(const Campo &c, const char *p);
// The same as the reader's QVariant.
QVariant decodifica(const Campo &c, const char *p);
// Writes the value of a fixed-size (non-blob) field into p (bytesNoRegistro bytes,
// already zeroed); throws Erro when the value does not fit the field.
void codifica(const Campo &c, const QVariant &v, char *p);

}  // namespace kovan::pdx::detalhe
