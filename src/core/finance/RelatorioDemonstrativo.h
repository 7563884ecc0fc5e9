// The printout of a statement section (A4 landscape): the standard header with
// the entity's name, the section's title, "Ano-base: " + year and the issuing
// office; one line per account with the name indented by level and the value
// columns the grid shows, under the grid's captions; bold for levels 1, 2, 3
// and 5. Described here, drawn by the report kit.
#pragma once

#include "finance/Demonstrativo.h"
#include "output/DocumentoRelatorio.h"

#include <QString>

namespace kovan::financas {

struct DadosRelatorioDemonstrativo {
    CabecalhoRelatorio cabecalho;  // the state's lines and arms (cabecalhoPadrao)
    QString entidade;              // NOMEENTIDADE of the PC's registration data
    QString orgao;                 // the configured issuing office
    QString textoFinal;            // a closing sentence (the DIRF answer), empty for none
};

// The value columns a printout of the statement carries: the visible ones among
// the values and the analysis columns, in grid order.
QStringList colunasImpressas(const Demonstrativo &d);
TabelaRelatorio tabelaDemonstrativo(const Demonstrativo &d);
DocumentoRelatorio documentoDemonstrativo(const SecaoDemonstrativo &secao, const Demonstrativo &d,
                                          const DadosRelatorioDemonstrativo &dados);
// The closing sentence of the DIRF printout for the stored answer.
QString textoDirf(const QVariant &temDirf);

}  // namespace kovan::financas
