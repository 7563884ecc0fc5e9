// The amount change of a compared account: old and new value in Brazilian
// format joined by "=>", from cents (so amounts within half a cent are equal
// before they get here).
#include "verification/CompararVersoes.h"

#include <gtest/gtest.h>

using namespace kovan::verificacao;

TEST(MensagemValores, ValorAntigoPrimeiroEmFormatoBrasileiro)
{
    struct Caso {
        qint64 antigo, novo;
        const char *esperada;
    };
    const Caso casos[] = {
        {150000, 175000, "1.500,00=>1.750,00"},
        {0, 1250000, "0,00=>12.500,00"},
        {123456789, 0, "1.234.567,89=>0,00"},
        {-50, 5, "-0,50=>0,05"},
        {-123456700, 99999999999, "-1.234.567,00=>999.999.999,99"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(mensagemValores(c.antigo, c.novo).toStdString(), c.esperada);
}
