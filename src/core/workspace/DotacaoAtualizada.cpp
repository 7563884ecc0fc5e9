// Endowment correction and the currency of a date.
#include "workspace/DotacaoAtualizada.h"

namespace kovan {

ValorCorrigido CalculaValorAtualizado(double dotacao, const QDate &referencia, const QList<QPair<QDate, double>> &valores)
{
    ValorCorrigido r;
    if (!referencia.isValid() || dotacao == 0 || valores.isEmpty())
        return r;
    r.indiceFinal = valores.last().second;
    r.indiceInicial = valores.first().second;
    const QDate primeira = valores.first().first;
    if (primeira.isValid() && primeira < referencia) {
        // From the reference date back, day by day, down to the first value's date.
        for (int i = int(valores.size()) - 1; i >= 0; --i)
            if (valores[i].first.isValid() && valores[i].first <= referencia) {
                r.indiceInicial = valores[i].second;
                break;
            }
    }
    if (r.indiceInicial != 0) {
        r.valor = dotacao / r.indiceInicial * r.indiceFinal;
        r.calculado = true;
    }
    return r;
}

QString MoedaNaData(const QList<Moeda> &moedas, const QDate &data)
{
    for (const Moeda &m : moedas)
        if (m.final.isValid() && m.final >= data)
            return m.nome;
    return moedas.isEmpty() ? QString() : moedas.last().nome;
}

}  // namespace kovan
