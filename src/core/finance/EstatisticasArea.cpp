// Area statistics of an indicator (see EstatisticasArea.h).
#include "finance/EstatisticasArea.h"

#include <algorithm>
#include <cmath>

namespace kovan {

QString ChaveEstatistica(const QString &prefixo, const QString &area, const QString &indicador)
{
    // Only the area and indicator codes are trimmed, not the prefix. For example "Q1", " 07 " and
    // "1.2 " give "Q1071.2".
    return prefixo + area.trimmed() + indicador.trimmed();
}

bool MediaArea::acrescenta(double v)
{
    // The negated comparison also turns away NaN, because any comparison with NaN is false.
    if (!(std::fabs(v) > LimiteMediaArea))
        return false;
    // This is a running mean. For example, a mean of 2 over 3 values, with v = 6 added, becomes (6
    // + 3·2) / 4 = 3.
    valor = (v + quantidade * valor) / (quantidade + 1);
    ++quantidade;
    return true;
}

namespace {

// The k-th value (counted from 1) with k = floor(fracao·N + 0.95), within 1..N.
double posicao(const std::vector<double> &v, double fracao)
{
    const int n = int(v.size());
    // For N = 10: p = 0.1 gives floor(1.95) = 1, the first value; p = 0.25 gives floor(3.45) = 3;
    // p = 0.9 gives floor(9.95) = 9.
    int k = int(std::floor(fracao * n + 0.95));
    k = std::clamp(k, 1, n);
    return v[size_t(k - 1)];
}

}  // namespace

EstatisticasOrdem CalculaEstatisticasOrdem(const std::vector<double> &crescentes)
{
    EstatisticasOrdem e;
    const int n = int(crescentes.size());
    e.quantidade = n;
    // The early return is needed because posicao requires at least one value: with n = 0 the clamp
    // range 1..0 would be invalid.
    if (n == 0)
        return e;
    e.decil1 = posicao(crescentes, 0.1);
    e.decil9 = posicao(crescentes, 0.9);
    e.quartil1 = posicao(crescentes, 0.25);
    e.quartil3 = posicao(crescentes, 0.75);
    // Odd n takes the middle element. For n = 4, the median is the mean of elements 1 and 2,
    // counted from 0.
    e.mediana = n % 2 ? crescentes[size_t(n / 2)] : (crescentes[size_t(n / 2 - 1)] + crescentes[size_t(n / 2)]) / 2;
    return e;
}

}  // namespace kovan
