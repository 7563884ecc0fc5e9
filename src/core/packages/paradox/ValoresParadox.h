// Encoding of field values inside a Paradox record (big-endian, sign bit
// flipped, all-zero bytes meaning null) and the little-endian helpers of the
// headers. Shared by the reader and the writer; not for other callers.
#pragma once

#include "packages/paradox/CampoParadox.h"

#include <QByteArray>
#include <QVariant>

namespace kovan::pdx::detalhe {

// Day 1 of a Paradox date is 0001-01-01 (proleptic Gregorian).
constexpr qint64 kJulianoDia0 = 1721425;
constexpr double kMsPorDia = 86400000.0;

quint16 le16(const char *p);
quint32 le32(const char *p);
void poe16(char *p, quint16 v);
void poe32(char *p, quint32 v);

// The value of a fixed-size (non-blob) field; throws Erro on bytes that no
// writer produces (a date out of range, a non-finite number, a bad BCD digit).
QVariant decodifica(const Campo &c, const char *p);
// Writes the value of a fixed-size (non-blob) field into p (bytesNoRegistro bytes,
// already zeroed); throws Erro when the value does not fit the field.
void codifica(const Campo &c, const QVariant &v, char *p);

}  // namespace kovan::pdx::detalhe
