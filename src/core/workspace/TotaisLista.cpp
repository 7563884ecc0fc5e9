// Totals of the list sections (see TotaisLista.h).
#include "workspace/TotaisLista.h"

#include "app/Valores.h"

namespace kovan::secoes {

double somaTotal(const DataSet &ds, const TotalSecao &total)
{
    // A closed dataset, or one without the total's column, sums to 0 without reading any row.
    if (!ds.ativo() || !ds.temCampo(total.coluna))
        return 0;
    // Risks filter rows only when the total lists some and the dataset has a RISCO column;
    // otherwise every row counts.
    const bool porRisco = !total.riscos.isEmpty() && ds.temCampo(QStringLiteral("RISCO"));
    double soma = 0;
    for (int i = 0; i < ds.quantidade(); ++i) {
        const QVariant v = ds.valor(i, total.coluna);
        if (v.isNull())
            continue;
        if (porRisco) {
            const QVariant risco = ds.valor(i, QStringLiteral("RISCO"));
            // A row with a null risk is left out, as is one whose risk is not listed.
            if (risco.isNull() || !total.riscos.contains(risco.toInt()))
                continue;
        }
        const double x = v.toDouble();
        // Written as !(x > 0), so zero and negative values are both skipped.
        if (total.somentePositivos && !(x > 0))
            continue;
        soma += x;
    }
    return soma;
}

QString textoTotal(double valor) { return FormataValor(0, 2, valor).trimmed(); }

}  // namespace kovan::secoes
