// Values as text: the plain text of a value (as stored in audit snapshots and
// compared there), the display text given by a field's display format or edit
// mask, and typed numbers read back.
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

// A stored code as text: "" for null, a whole number without decimals,
// anything else trimmed.
QString textoCodigo(const QVariant &valor);

// The text of a value under an edit mask of '9' (digit) and literal
// characters: "99.999.999/9999-99" over "12345678000195" gives
// "12.345.678/0001-95". A value whose digit count does not fill the mask is
// returned unchanged (it may already carry the literals, or be incomplete).
QString aplicaMascara(const QString &mascara, const QString &valor);

// A typed or pasted number (already trimmed) as a value of a field of kind
// Inteiro (whole digits) or Real (Brazilian decimal comma, else a point);
// null when the text is not such a number.
QVariant numeroDigitado(const QString &texto, TipoCampo tipo);

// The kind of field a value read from the database belongs to
// (Desconhecido for a null or another type).
TipoCampo tipoDoValor(const QVariant &v);

}  // namespace kovan
