// The evaluator of numeric indicator expressions, as a table of expressions and values.
#include "finance/AvaliaExpressao.h"

#include <gtest/gtest.h>
#include <stdexcept>

using kovan::AvaliaExpressao;

namespace {

struct Caso {
    const char *expressao;
    double esperado;
};

TEST(AvaliaExpressao, TabelaDeCasos)
{
    const Caso casos[] = {
        {"(10/4)*100", 250},
        {"500/(500+250+250)*100", 50},  // the quotient first, then the product
        {"2+3*4", 14},
        {"2^3*2", 16},
        {"10-2-3", 5},
        {"6/3*2", 4},
        {"3*-5+1", -14},
        {"7,5+2,5", 10},
        {"((1+2)", 0},
        {"", 0},
        {"5/0,0005", 0},
        {"5/0,001", 0},
        {"5/0,002", 2500},
        {"2*3.5+1", 8},
        {"6/3+1+2", 5},
        {"2-3*-4", 14},           // a negative product after a minus
        {"-(2+3)*2", -10},
        {"(1-3)*(2-5)", 6},
        {"2^-1", 0.5},
        {"1E-5*100000", 1},
        {"0,000001/1*1000000", 1},  // small intermediate results pass through exponent notation
        {"1e20/1e10", 1e10},
        {"4/-2", -2},
        {"-3", -3},
        {"()", 0},
        {"2 + 3", 5},             // blanks typed into the calculator are ignored
    };
    for (const Caso &c : casos)
        EXPECT_NEAR(AvaliaExpressao(QString::fromLatin1(c.expressao)), c.esperado, 1e-9) << c.expressao;
}

TEST(AvaliaExpressao, PotenciaDeBaseNulaOuNegativaEErro)
{
    EXPECT_THROW(AvaliaExpressao(QStringLiteral("0^2")), std::domain_error);
    EXPECT_THROW(AvaliaExpressao(QStringLiteral("(1-3)^2")), std::domain_error);
}

}  // namespace
