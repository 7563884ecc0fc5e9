// The printouts of the indicators: the list of section A.1 ("Indicadores
// Financeiros", A4 landscape, the institution's values beside its area's mean,
// count and order statistics, with the legend) and the list of the area's
// institutions of one indicator. Described here, drawn by the report kit.
#pragma once

#include "finance/IndicadoresFinanceiros.h"
#include "output/DocumentoRelatorio.h"

#include <QString>
#include <vector>

namespace kovan {

struct DadosRelatorioIndicadores {
    CabecalhoRelatorio cabecalho;   // the state's lines and arms
    QString nomeEntidade;           // NOMEENTIDADE of the PC
    QString descricaoArea;
    int ano = 0;
    QString orgao;                  // the configured issuing office
    std::vector<ValoresIndicador> linhas;  // the list as shown
};

// The body's table: name (chapters bold at one step, sub-headings bold at two,
// indicators at three, headings without numbers), value, mean, count and the
// five statistics.
TabelaRelatorio tabelaIndicadores(const std::vector<ValoresIndicador> &linhas);
DocumentoRelatorio documentoIndicadores(const DadosRelatorioIndicadores &d);

struct InstituicaoIndicador {
    QString identificacao, nome;
    double valor = 0;
};

// "Valores do Indicador para a área": the indicator's name as title.
DocumentoRelatorio documentoMediaArea(const CabecalhoRelatorio &cabecalho, const QString &nomeIndicador,
                                      const QString &descricaoArea, const std::vector<InstituicaoIndicador> &linhas);

}  // namespace kovan
