// The terms the consistency rules are stated in: the text and trimmed length
// of a field, empty, null, unanswered, zero amount, cents of an amount, the
// version compared with "2016", and the reading of the amounts of an
// explanatory note.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace kovan::verificacao {

// The value as text: "" for null, integers in decimal, dates "dd/MM/yyyy".
QString textoCampo(const QVariant &v);
// Characters of the text after removing leading and trailing characters up to code 32.
int comprimento(const QVariant &v);
// The text, untrimmed, has no characters.
bool vazio(const QVariant &v);
// A database null (or no value at all).
bool nulo(const QVariant &v);
// An integer answer holding 0 (null reads as 0).
bool semResposta(const QVariant &v);
// Integer value, null as 0.
qint64 inteiro(const QVariant &v);
// A floating-point amount equal to 0 (null reads as 0).
bool valorZero(const QVariant &v);
// The amount times 100 rounded to the nearest integer, a half to the even neighbour.
qint64 centavos(double valor);
// The first four characters of the version text, compared as text, come before "2016".
bool versaoAnterior2016(const QString &versao);

// A Brazilian number without thousands separators ("1234,56"; a point is also
// taken as the decimal separator when there is no comma), whatever the
// machine's locale. Empty when the text is not such a number.
std::optional<double> numeroBrasileiro(const QString &texto);

// The items of an explanatory note: "text|amount#text|amount#...". The amounts
// are summed; characters after the last "#" are ignored, an empty note sums to 0.
struct SomaNota {
    double soma = 0;
    QString invalido;  // the first amount text that is not a number (empty when all read)
};
SomaNota SomaNotas(const QString &nota);

}  // namespace kovan::verificacao
