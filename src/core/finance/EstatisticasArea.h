// Statistics of an indicator over the PCs of one main area and year: the
// running mean of the non-negligible values, the order statistics (first and
// ninth deciles, quartiles, median) and the keys of the rows that store them
// in ContasDemonstrativos (IDPRESTACAO = minus the year, IDINSTITUICAO = 0,
// VALORANTERIOR = the number of values).
#pragma once

#include <QString>
#include <vector>

namespace kovan {

// Prefixes of the statistics rows.
inline const char *const PrefixoMedia = "A";
inline const char *const PrefixoMediana = "M";
inline const char *const PrefixoQuartil1 = "Q1";
inline const char *const PrefixoQuartil3 = "Q3";
inline const char *const PrefixoDecil1 = "D1";
inline const char *const PrefixoDecil9 = "D9";

// IDCONTA of a statistics row: prefix + area code + indicator code. The column
// is wide enough for the longest prefix, area and indicator codes together.
QString ChaveEstatistica(const QString &prefixo, const QString &area, const QString &indicador);
inline QString ChaveEstatistica(const char *prefixo, const QString &area, const QString &indicador)
{
    return ChaveEstatistica(QString::fromLatin1(prefixo), area, indicador);
}

// Values whose absolute value is this or less stay out of the area mean.
inline constexpr double LimiteMediaArea = 0.0004;

// The area mean of one indicator, built one PC at a time.
struct MediaArea {
    double valor = 0;     // the mean so far
    int quantidade = 0;   // the values it covers
    // Takes v into the mean when |v| > LimiteMediaArea; true when it did.
    bool acrescenta(double v);
};

struct EstatisticasOrdem {
    int quantidade = 0;   // N
    double decil1 = 0, quartil1 = 0, mediana = 0, quartil3 = 0, decil9 = 0;
};

// The order statistics of values given in ascending order: the k-th value with
// k = floor(p·N + 0.95) (never beyond N) for the deciles and quartiles, the
// middle value (or the mean of the two middle ones) for the median; all 0 for
// no values.
EstatisticasOrdem CalculaEstatisticasOrdem(const std::vector<double> &crescentes);

}  // namespace kovan
