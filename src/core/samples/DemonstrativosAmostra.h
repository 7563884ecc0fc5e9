// Sample statements over the whole chart of accounts for a fictional
// institution and year: every statement sums up (each group is the sum of its
// accounts), the balance sheet balances, deduction accounts are negative, one
// generic account per institution is over 10 % of its group with its
// composition, and the amounts move from year to year, so that consecutive
// years of one institution show real vertical and horizontal analyses.
// Deterministic for institution and year.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace kovan::amostras {

struct ContaAmostra {
    QString idConta;
    double valor = 0.0;
    double valorAnterior = 0.0;  // the same account's amount in the year before
    QVariant perc;               // generic accounts: share of the group, in percent
    QString nota;                // generic accounts over 10 %: "item|amount#..."
};

// The account rows of the PC of an institution (any number identifying it) and year.
// An amendment changes the amounts slightly.
QList<ContaAmostra> demonstrativosAmostra(int instituicao, int ano, bool retificadora);

}  // namespace kovan::amostras
