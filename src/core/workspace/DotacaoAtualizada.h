// The updated value of the initial endowment: the nominal value corrected by
// a correction table from the reference date to the table's latest value.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace kovan {

struct ValorCorrigido {
    bool calculado = false;
    double valor = 0;
    double indiceInicial = 0;  // I
    double indiceFinal = 0;    // F
};

// valores: (date, value) of the chosen table ordered by date. Computed only
// with a reference date, a nominal value other than 0 and at least one value.
// I is the first value, or, when the first value is dated before the
// reference, the latest value dated on or before it; F the latest value.
ValorCorrigido CalculaValorAtualizado(double dotacao, const QDate &referencia,
                                      const QList<QPair<QDate, double>> &valores);

// The currency in force on a date: the first (ordered by start) whose end is on
// or after the date; the last when none.
struct Moeda {
    QString nome;
    QDate inicio, final;
};
QString MoedaNaData(const QList<Moeda> &moedas, const QDate &data);

}  // namespace kovan
