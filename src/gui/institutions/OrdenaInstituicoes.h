// Sorting the institution list by a grid column: the sort expression of a
// field in the list's statement and the statement with that expression put
// first in its ORDER BY.
#pragma once

#include <QString>

namespace kovan::gui {

// The expression that names field F in statement S (both upper case): the
// table alias + "." + F when S has "." + F followed by no letter, the
// expression aliased "AS F", the alias of the first ".*" + F, else F itself.
QString expressaoOrdem(const QString &sql, const QString &campo);

struct Reordenacao {
    bool alterada = false;  // false: the statement already begins its order with E
    QString sql;            // the new statement, upper case
};
// Puts E first in the ORDER BY of S (upper-cased), removing it from the rest of the order.
Reordenacao reordena(const QString &sql, const QString &expressao);

}  // namespace kovan::gui
