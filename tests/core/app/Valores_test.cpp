// Value routines: whole numbers from texts, Brazilian number formatting, the random number.
#include "app/Valores.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kovan;

TEST(Valores, ValorInteiro)
{
    struct Caso { QString texto; qint64 esperado; };
    const Caso casos[] = {
        {"2005", 2005}, {"  2005", 2005}, {"-12.9", -12}, {"+7", 7}, {"12,75", 12}, {"2005abc", 2005},
        {"", 0}, {"abc", 0}, {"-", 0}, {" .5", 0}, {"99999999999999999999999", std::numeric_limits<qint64>::max()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ValorInteiro(c.texto), c.esperado) << c.texto.toStdString();
}

TEST(Valores, FormataNumeroEValor)
{
    struct Caso { int largura, decimais; double x; QString numero, valor; };
    // The width is a minimum with blanks on the left. In FormataValor, thousands dots go in after
    // that padding, so 1234567.891 at width 12 gives 14 characters: two blanks plus
    // "1.234.567,89".
    const Caso casos[] = {
        {12, 2, 1234567.891, "  1234567,89", "  1.234.567,89"},
        {12, 2, -123.45, "     -123,45", "     -123,45"},
        {12, 2, -1234.5, "    -1234,50", "    -1.234,50"},
        {0, 2, 1234567.891, "1234567,89", "1.234.567,89"},      // wider than asked when needed
        {0, 1, 123456.0, "123456,0", "123.456,0"},
        {8, 0, 1234.4, "    1234", "    1.234"},                // no decimals: no decimal separator
        {5, 3, 0.0, "0,000", "0,000"},
        {4, 2, -0.5, "-0,50", "-0,50"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(FormataNumero(c.largura, c.decimais, c.x), c.numero) << c.x;
        EXPECT_EQ(FormataValor(c.largura, c.decimais, c.x), c.valor) << c.x;
    }
}

TEST(Valores, NumeroAleatorioTemAteSeisDigitos)
{
    // 200 draws, each at most six characters long and digits only.
    for (int i = 0; i < 200; ++i) {
        const QString n = NumeroAleatorio();
        ASSERT_LE(n.size(), 6);
        for (QChar c : n)
            ASSERT_TRUE(c.isDigit()) << n.toStdString();
    }
}
