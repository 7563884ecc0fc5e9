// Substitution of account references in indicator expressions: every
// "[code]" (or "[letters.code]", the letters before the first point being
// ignored) is replaced by the account's name or by its value in a PC.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

namespace kovan {

// The expression with every reference, brackets included, replaced by what
// substitui returns for its code. The code runs up to the next "]" (or the end).
QString SubstituiReferencias(const QString &expressao, const std::function<QString(const QString &codigo)> &substitui);

// Modes of Calcula: below ModoNome the values of the PC, from ModoNome on the names.
inline constexpr int ModoValor = 1;
inline constexpr int ModoNome = 4;

// Name mode: the chart's name of each code matched exactly; the code itself
// when the chart has no such account.
QString CalculaNomes(const QString &expressao, const QHash<QString, QString> &nomesContas);

// Value mode: the value of each code matched exactly in the PC's accounts
// (code -> VALOR), written with up to 15 significant digits; 0 for an empty
// code, an absent account or an account without a value.
QString CalculaValores(const QString &expressao, const QHash<QString, QVariant> &contas);

// Both modes behind the mode number of the calculations.
QString Calcula(const QString &expressao, int modo, const QHash<QString, QVariant> &contas,
                const QHash<QString, QString> &nomesContas);

}  // namespace kovan
