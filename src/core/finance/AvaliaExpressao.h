// Evaluator of indicator expressions that hold numbers only (account
// references already replaced): parentheses, powers, products and quotients,
// then sums and differences, each step written back into the text.
#pragma once

#include <QString>

namespace kovan {

// The value of an expression such as "(10/4)*100" or "7,5+2,5" ("," and "."
// are both decimal marks). Empty text or unbalanced parentheses give 0; a
// divisor of absolute value 0.001 or less gives 0. A power of a base that is
// zero or negative throws std::domain_error.
double AvaliaExpressao(const QString &texto);

// A number written with up to 15 significant digits and "." as decimal mark.
QString NumeroExpressao(double valor);

}  // namespace kovan
