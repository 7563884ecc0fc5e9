// The result rows as kovan-cli prints them (see SaidaPendencias.h).
#include "SaidaPendencias.h"

namespace kovan::cli {

void imprimePendencias(QTextStream &out, const std::vector<LinhaSaida> &linhas, FormatoSaida formato, bool comAssinatura)
{
    std::vector<ColunaSaida> colunas = {{QStringLiteral("Tipo")}, {QStringLiteral("Campo")},
                                        {QStringLiteral("Mensagem")}, {QStringLiteral("Problema")}};
    // The signature column is inserted in front so it lines up with the value prepended to each
    // row below.
    if (comAssinatura)
        colunas.insert(colunas.begin(), {QStringLiteral("Assinatura")});
    std::vector<QVariantList> valores;
    for (const LinhaSaida &l : linhas) {
        // Value order must match the column order; no column is numeric, so every value prints as
        // left-aligned text.
        QVariantList v = {l.p.Tipo, l.p.Campo, l.p.Mensagem, l.p.Problema};
        if (comAssinatura)
            v.prepend(l.assinatura);
        valores.push_back(v);
    }
    out << formataSaida(colunas, valores, formato);
}

}  // namespace kovan::cli
