// Values as text: the plain text of a value (as stored in audit snapshots and
// compared there) and the display text given by a field's display format.
// Numbers use the Brazilian separators ("1.234,56"); dates put the day first.
#pragma once

#include "data/dataset/Campo.h"

#include <QString>
#include <QVariant>

namespace kovan {

// Plain text of a value: "" for null, integers as digits, other numbers with
// a decimal comma and no thousands separators, dates as "dd/MM/yyyy" plus
// " hh:mm:ss" when the time of day is not midnight, bytes as Windows-1252 text.
QString textoValor(const QVariant &valor);

// A number written with a display format of the "0.00," family: the count of
// digits after "." gives the decimals ("0" digits always shown, "#" digits only
// when not zero), a "," anywhere asks for thousands separators.
QString formataNumero(double valor, const QString &formato);

// A date/time written with a format of "dd", "mm", "yyyy", "yy", "hh", "nn", "ss" tokens.
QString formataData(const QDateTime &valor, const QString &formato);

// Display text of a value of a field: its display format when it has one, else textoValor.
QString textoExibicao(const QVariant &valor, const Campo &campo);

// True when two values are the same value: nulls equal only nulls, numbers
// compare as numbers whatever their type, dates as dates, everything else as text.
bool valoresIguais(const QVariant &a, const QVariant &b);

// A key under which equal values (in the sense of valoresIguais) meet in a hash.
QString chaveValor(const QVariant &valor);

// True for a null value and for an empty text.
bool valorVazio(const QVariant &valor);

}  // namespace kovan
