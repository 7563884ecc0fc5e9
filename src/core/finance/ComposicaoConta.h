// What the composition panel of a generic account lists: the items of the
// account's explanatory note (ComposicaoGenerica.h) and the sum of the
// amounts that read; an item whose amount does not read is kept, marked.
#pragma once

#include "finance/ComposicaoGenerica.h"

#include <QString>
#include <vector>

namespace kovan::financas {

struct Composicao {
    std::vector<ItemComposicao> itens;
    double total = 0.0;  // the sum of the amounts that read
    bool temErro() const;
};

Composicao leComposicao(const QString &nota);

}  // namespace kovan::financas
