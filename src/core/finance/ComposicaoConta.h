// The analytical composition of a generic account, as the PC delivers it in
// the account's explanatory note: items "name|amount#" one after the other.
// Amounts are Brazilian numbers ("1.234,56"); a number without a comma is read
// with "." as the decimal mark ("1234.56"), whatever the workstation's locale.
#pragma once

#include <QList>
#include <QString>

namespace kovan::financas {

struct ItemComposicao {
    QString conta;       // the item's name
    double total = 0.0;  // its amount (0 when it does not read)
    bool valido = true;  // false: the amount is not a number
    QString textoValor;  // the amount as written
};

struct Composicao {
    QList<ItemComposicao> itens;
    double total = 0.0;  // the sum of the valid items
    bool temErro() const;
};

// Reads an amount; false when the text is not a number.
bool leValorComposicao(const QString &texto, double *valor);

// The items of a note. A last item without the closing "#" is listed too;
// blanks around names and amounts are dropped; empty pieces are skipped.
Composicao leComposicao(const QString &nota);

}  // namespace kovan::financas
