// Reference substitution in both modes and the order statistics and area mean
// of an indicator, as tables of cases.
#include "finance/AvaliaExpressao.h"
#include "finance/Calcula.h"
#include "finance/EstatisticasArea.h"

#include <gtest/gtest.h>

using namespace kovan;

namespace {

// CalculaValores swaps each bracketed reference for its account's value as text. It skips letters
// up to the first point, so "[X.01.]" looks up "01." and gives "500". Absent accounts, empty
// values and empty codes all become "0".
TEST(Calcula, ModoValorTabelaDeCasos)
{
    // Codes carry their trailing point. "04.09." is present with an invalid QVariant, and "05." is
    // one third, which shows how many digits are written.
    const QHash<QString, QVariant> contas = {
        {QStringLiteral("01."), 500.0},
        {QStringLiteral("02."), 250.0},
        {QStringLiteral("03.01."), -40.0},
        {QStringLiteral("04.09."), QVariant()},  // present, without a value
        {QStringLiteral("05."), 1.0 / 3.0},
    };
    // Each case pairs an expression with the exact text expected after substitution.
    struct Caso {
        const char *expressao, *esperado;
    } casos[] = {
        {"[01.]/[02.]", "500/250"},
        {"[X.01.]+[ab.02.]", "500+250"},         // letters up to the first point are skipped
        {"[01]*2", "0*2"},                        // without the final point the account is not found
        {"[09.]+1", "0+1"},                       // absent account
        {"2*[04.09.]", "2*0"},                    // present with an empty value
        {"[]+[X.]", "0+0"},                       // empty codes
        {"[02.]-[03.01.]", "250--40"},
        {"[05.]", "0.333333333333333"},           // 15 significant digits
        {"([01.]+[02.", "(500+250"},              // an unclosed reference runs to the end
    };
    // The expression is streamed so the failing case is named.
    for (const Caso &c : casos)
        EXPECT_EQ(CalculaValores(QString::fromUtf8(c.expressao), contas), QString::fromUtf8(c.esperado))
            << c.expressao;
    // The substituted texts evaluate as the accounts say.
    EXPECT_DOUBLE_EQ(AvaliaExpressao(CalculaValores(QStringLiteral("[02.]-[03.01.]"), contas)), 290);
    // "[X.01.]*[03.01.]" becomes "500*-40", which evaluates to -20000. In the same way, "250--40"
    // above evaluates to 290.
    EXPECT_DOUBLE_EQ(AvaliaExpressao(CalculaValores(QStringLiteral("[X.01.]*[03.01.]"), contas)), -20000);
}

// Calcula picks its output by mode. ModoNome writes account names and leaves an unknown code as
// its bare code ("03."). ModoValor writes values, and absent "02." becomes 0. The number 3 behaves
// like value mode in this case.
TEST(Calcula, ModoNomeEModoPorNumero)
{
    const QHash<QString, QString> nomes = {{QStringLiteral("01."), QStringLiteral("Ativo")},
                                           {QStringLiteral("02."), QStringLiteral("Passivo")}};
    const QHash<QString, QVariant> contas = {{QStringLiteral("01."), 8.0}};
    EXPECT_EQ(Calcula(QStringLiteral("[01.]/[X.02.]+[03.]"), ModoNome, contas, nomes),
              QStringLiteral("Ativo/Passivo+03."));
    EXPECT_EQ(Calcula(QStringLiteral("[01.]/[X.02.]"), ModoValor, contas, nomes), QStringLiteral("8/0"));
    EXPECT_EQ(Calcula(QStringLiteral("[01.]"), 3, contas, nomes), QStringLiteral("8"));
}

// Order statistics by sample size. The median of an even count averages the two middle values:
// (5+6)/2 = 5.5 for 1..10 and (1+2)/2 = 1.5 for {-4,1,2,30}. A single value fills every position.
// An empty input gives count 0 and all zeros.
TEST(EstatisticasOrdem, PosicoesPorQuantidade)
{
    // Input values and the expected first decile, first quartile, median, third quartile and ninth
    // decile.
    struct Caso {
        std::vector<double> valores;
        double d1, q1, mediana, q3, d9;
    } casos[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 3, 5.5, 8, 9},
        {{-4, 1, 2, 30}, -4, -4, 1.5, 2, 30},
        {{7.25}, 7.25, 7.25, 7.25, 7.25, 7.25},
        {{}, 0, 0, 0, 0, 0},
        {{1, 2, 3, 4, 5}, 1, 2, 3, 4, 5},
    };
    for (const Caso &c : casos) {
        const EstatisticasOrdem e = CalculaEstatisticasOrdem(c.valores);
        // The sample size labels every assertion of the case.
        const testing::Message n = testing::Message() << "N = " << c.valores.size();
        EXPECT_EQ(e.quantidade, int(c.valores.size())) << n;
        EXPECT_DOUBLE_EQ(e.decil1, c.d1) << n;
        EXPECT_DOUBLE_EQ(e.quartil1, c.q1) << n;
        EXPECT_DOUBLE_EQ(e.mediana, c.mediana) << n;
        EXPECT_DOUBLE_EQ(e.quartil3, c.q3) << n;
        EXPECT_DOUBLE_EQ(e.decil9, c.d9) << n;
    }
}

// MediaArea skips values whose magnitude is below 0.0005. From 0, ±0.0004, 0.00039, 10, -4 and
// 0.0005, only the last three count. The mean is then (10 - 4 + 0.0005) / 3 ≈ 2.00017.
TEST(MediaArea, IgnoraValoresDesprezaveis)
{
    MediaArea m;
    for (double v : {0.0, 0.0004, -0.0004, 0.00039, 10.0, -4.0, 0.0005})
        m.acrescenta(v);
    EXPECT_EQ(m.quantidade, 3);
    EXPECT_NEAR(m.valor, (10.0 - 4.0 + 0.0005) / 3, 1e-12);
}

TEST(ChaveEstatistica, PrefixoAreaEIndicador)
{
    EXPECT_EQ(ChaveEstatistica(PrefixoQuartil1, QStringLiteral("01.01"), QStringLiteral("5.1.23")),
              QStringLiteral("Q101.015.1.23"));
    EXPECT_EQ(ChaveEstatistica(PrefixoMedia, QStringLiteral("02. "), QStringLiteral("1.1.1")),
              QStringLiteral("A02.1.1.1"));
}

}  // namespace
