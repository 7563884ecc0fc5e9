// The composition panel's items and total.
#include "finance/ComposicaoConta.h"

namespace kovan::financas {

bool Composicao::temErro() const
{
    // An empty item list is not an error. One item whose amount did not read makes the whole
    // composition an error.
    for (const ItemComposicao &i : itens)
        if (!i.valor)
            return true;
    return false;
}

Composicao leComposicao(const QString &nota)
{
    Composicao c;
    c.itens = itensComposicao(nota.trimmed());
    // An amount that did not read adds 0 to the total, but its item stays in the list.
    for (const ItemComposicao &i : c.itens)
        c.total += i.valor.value_or(0.0);
    return c;
}

}  // namespace kovan::financas
