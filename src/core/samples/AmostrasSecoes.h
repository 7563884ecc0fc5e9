// What the sample generator adds when asked for PCs that fill every section:
// each list table gets a fixed number of rows (lawsuits of every risk, imports
// with a zero, a negative and exempt rows, an address in another state), the
// questions that govern the lists answer "Sim", the audits, opinions and
// volunteering answers open their panels, the documents carry PDF files, the
// accounts are those of a large institution, the RAIS has two declarations
// of the CNPJ (prefixes 01 and 02) sharing the employees, each paid in the
// year, and an institution that is
// neither foundation nor religious organisation becomes an association.
#pragma once

#include "packages/LayoutsPacote.h"

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <vector>

namespace kovan::amostras {

using LinhaAmostra = std::vector<QVariant>;

// Completes the rows generated for one table (name in upper case) of one PC.
// novaLinha gives a row of plausible values; pdf a small PDF with a title.
void completaParaSecoes(const QString &tabela, const pacote::LayoutTabela &t, std::vector<LinhaAmostra> &linhas,
                        int linhasListas, int ano, const std::function<LinhaAmostra()> &novaLinha,
                        const std::function<QByteArray(const QString &)> &pdf);

}  // namespace kovan::amostras
