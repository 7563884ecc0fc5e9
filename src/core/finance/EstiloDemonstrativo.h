// The look of a statement cell: shading and emphasis by the account's level,
// red for negative values, for positive deduction ("(-)") accounts and for
// generic accounts over 10 % of their group, italic when the PC's
// verification notes hold a note for the account, and the additions of the
// flow statements, the value added statement and the DIRF statement.
#pragma once

#include "finance/SecoesDemonstrativos.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace kovan::financas {

struct Cor {
    int r = 0, g = 0, b = 0;
    bool operator==(const Cor &o) const { return r == o.r && g == o.g && b == o.b; }
};
inline constexpr Cor kCinza{128, 128, 128};
inline constexpr Cor kPrata{192, 192, 192};
inline constexpr Cor kBranco{255, 255, 255};
inline constexpr Cor kVermelho{255, 0, 0};

struct EstiloCelula {
    std::optional<Cor> fundo;  // none: the grid's own
    std::optional<Cor> texto;
    bool negrito = false;
    bool italico = false;
    // The text takes the background colour (the amount is not visible).
    bool textoComoFundo = false;
};

// What the rules read of a row.
struct DadosLinhaEstilo {
    std::optional<int> nivel;
    QString nomeConta;
    QVariant valor;
    QVariant perc;
    bool temNota = false;
};

// The account is a generic account over 10 % of its group: its composition can be shown.
bool composicaoDisponivel(std::optional<int> nivel, const QVariant &perc);

// The style of the cell of a field. colunaAtualUm: the DIRF grid's current column is 1.
EstiloCelula estiloCelula(Adicao adicao, const DadosLinhaEstilo &linha, const QString &campo,
                          bool colunaAtualUm = false);

// True when the verification notes text holds a note for the account: the key
// "(" + the index entry's code field + ")" + the trimmed account name, or the
// key the note command gives a statement row ("(" + code field + ")" + account
// code + "-" + name).
bool temNotaConta(const QString &textoNotas, const QString &campoCodigo, const QString &idConta,
                  const QString &nomeConta);

}  // namespace kovan::financas
