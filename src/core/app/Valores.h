// Shared value routines: year of a date, whole number of a text, fixed-width
// number formatting with Brazilian separators, and the short random number.
// The program formats numbers as pt_BR whatever the machine's locale is.
#pragma once

#include <QDate>
#include <QString>

namespace kovan {

// The program's decimal and thousands separators (pt_BR).
inline constexpr QChar kSeparadorDecimal = u',';
inline constexpr QChar kSeparadorMilhar = u'.';

int AnoDaData(const QDate &data);

// The text read as a decimal number (leading blanks skipped, optional sign),
// fraction dropped; 0 for an empty text or one that does not start with a
// number. Saturates at the limits of qint64.
qint64 ValorInteiro(const QString &texto);

// x with the given decimals in fixed notation, right-aligned in at least
// largura characters, the decimal point replaced by the decimal separator.
QString FormataNumero(int largura, int decimais, double x);

// As FormataNumero, with "." inserted every three digits left of the decimal
// separator while a digit stands left of the insertion point.
// FormataValor(12, 2, 1234567.891) == "  1.234.567,89".
QString FormataValor(int largura, int decimais, double x);

// A text of up to 6 decimal digits from a fresh random fraction in [0, 1):
// fraction * 1000000 rounded, written in decimal, from its 2nd character on.
QString NumeroAleatorio();

}  // namespace kovan
