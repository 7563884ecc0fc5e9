// The analytic composition of a generic account: the explanatory note
// (NOTAEXPLICATIVA) of an account that holds "label|value#label|value#...".
// Amounts are written the Brazilian way ("1.234,56"); a plain "1234.56"
// without a comma is read with "." as the decimal mark.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kovan {

struct ItemComposicao {
    QString rotulo;                // the label, trimmed
    QString valorTexto;            // the amount as written, trimmed
    std::optional<double> valor;   // empty when the amount does not read as a number
};

// The items in order. A last item without its closing "#" is an item too;
// blank text between items is ignored.
std::vector<ItemComposicao> itensComposicao(const QString &nota);

// A number written the Brazilian way, whatever the workstation's locale:
// "1.234,56", "-1000,5", "1234.56" (no comma: "." is the decimal mark),
// "1.234" (thousands). Empty when the text is not such a number.
std::optional<double> numeroBrasileiro(const QString &texto);

}  // namespace kovan
