// File names of exports and the reading of generic-account compositions.
#include "finance/ComposicaoGenerica.h"
#include "output/NomeExportacao.h"

#include <gtest/gtest.h>

using namespace kovan;

TEST(NomeExportacao, BaseNamesFromDataAreSafeFileNames)
{
    struct Caso {
        const char *base, *esperado;
    } casos[] = {
        {"Instituicoes", "Instituicoes"},
        {"Fundação A/B: \"Norte\" <1> | 2 * 3 ? \\ fim", "Fundação AB Norte 1  2  3   fim"},
        {"Recursos.xls", "Recursos"},
        {"Recursos.XLSX", "Recursos"},
        {"Planilha.csv", "Planilha"},
        {"linha\tcom\ncontrole\x01", "linhacomcontrole"},
        {"", "Tabela"},
        {" /:*?  ", "Tabela"},
        {"..", "Tabela"},
        {"Demonstração 3.1.1", "Demonstração 3.1.1"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(nomeBaseExportacao(QString::fromUtf8(c.base)), QString::fromUtf8(c.esperado)) << c.base;
}

TEST(NomeExportacao, DefaultNameCarriesTheDateAndTheExtensionSwaps)
{
    const QDate d(2026, 3, 7);
    // The date is written as dd-MM-yyyy in parentheses between the base name and the extension.
    // For example, 7 March 2026 gives "(07-03-2026)".
    EXPECT_EQ(nomeArquivoExportacao(QStringLiteral("Instituicoes"), d, FormatoExportacao::Excel),
              QStringLiteral("Instituicoes (07-03-2026).xlsx"));
    EXPECT_EQ(nomeArquivoExportacao(QStringLiteral("Lista.xls"), d, FormatoExportacao::Csv),
              QStringLiteral("Lista (07-03-2026).csv"));
    // Only a known extension at the end of the name is replaced, and otherwise the new one is
    // appended. The dot in the folder "pasta.d/" is not taken as an extension, an upper-case
    // ".XLS" is replaced, and an empty name stays empty.
    struct Caso {
        const char *nome;
        FormatoExportacao f;
        const char *esperado;
    } casos[] = {
        {"Instituicoes (07-03-2026).xlsx", FormatoExportacao::Csv, "Instituicoes (07-03-2026).csv"},
        {"Instituicoes (07-03-2026).csv", FormatoExportacao::Excel, "Instituicoes (07-03-2026).xlsx"},
        {"sem extensao", FormatoExportacao::Csv, "sem extensao.csv"},
        {"pasta.d/arquivo", FormatoExportacao::Excel, "pasta.d/arquivo.xlsx"},
        {"Planilha.XLS", FormatoExportacao::Excel, "Planilha.xlsx"},
        {"", FormatoExportacao::Csv, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(trocaExtensao(QString::fromUtf8(c.nome), c.f), QString::fromUtf8(c.esperado)) << c.nome;
}

TEST(NomeExportacao, SectionNamesLoseTheCharactersTheListsRemove)
{
    // The parts are joined with a blank. "&", ":", "$", "@" and "/" are removed but the blanks
    // between them stay, so "A&B: $ @ Norte" turns into "AB", three blanks, then "Norte".
    EXPECT_EQ(nomeExportacaoSecao({QStringLiteral("Ações Judiciais"), QStringLiteral("2023"),
                                   QStringLiteral("Fundação A&B: $ @ Norte/Sul")}),
              QStringLiteral("Ações Judiciais 2023 Fundação AB   NorteSul"));
    // With "-" as the separator, the leading blank of " Instituto X " is kept but its trailing
    // blank is not.
    EXPECT_EQ(nomeExportacaoSecao({QStringLiteral("RAIS Vinculos"), QStringLiteral("12345678000195"), QStringLiteral("2022"),
                                   QStringLiteral(" Instituto X ")},
                                  QStringLiteral("-")),
              QStringLiteral("RAIS Vinculos-12345678000195-2022- Instituto X"));
}

// A comma is the decimal mark and dots group thousands, whatever the locale. A single dot followed
// by two digits ("1234.56") reads as a decimal point, while "1.234" reads as 1234. Misplaced
// groups ("1.23,45"), a second comma, letters, a currency sign and an empty text all give nullopt,
// and surrounding blanks are ignored.
TEST(ComposicaoGenerica, BrazilianAmountsWhateverTheLocale)
{
    struct Caso {
        const char *texto;
        std::optional<double> valor;
    } casos[] = {
        {"1000,00", 1000.0}, {"1.234,56", 1234.56}, {"-1.234.567,8", -1234567.8}, {"250,5", 250.5},
        {"1234.56", 1234.56}, {"1.234", 1234.0},    {"1.234.567", 1234567.0},      {" 12 ", 12.0},
        {"12,3,4", std::nullopt}, {"1.23,45", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"R$ 10,00", std::nullopt},
    };
    for (const Caso &c : casos) {
        const auto v = numeroBrasileiro(QString::fromUtf8(c.texto));
        // This is an ASSERT so that the comparison below never dereferences an empty optional when
        // only one side has a value.
        ASSERT_EQ(v.has_value(), c.valor.has_value()) << c.texto;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.valor) << c.texto;
        }
    }
}

TEST(ComposicaoGenerica, ItemsInOrderWithTheLastOneWithoutItsMark)
{
    // Items are separated by '#' and the label from the value by '|'. Both parts are trimmed, and
    // the last item needs no closing '#'.
    const auto itens = itensComposicao(QStringLiteral("Salários|1000,00#Encargos|250,00#  Outros | 1.500,75 "));
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].rotulo, QStringLiteral("Salários"));
    EXPECT_DOUBLE_EQ(*itens[0].valor, 1000.0);
    EXPECT_EQ(itens[1].rotulo, QStringLiteral("Encargos"));
    EXPECT_DOUBLE_EQ(*itens[1].valor, 250.0);
    EXPECT_EQ(itens[2].rotulo, QStringLiteral("Outros"));
    EXPECT_DOUBLE_EQ(*itens[2].valor, 1500.75);

    // A value that cannot be read keeps its text in valorTexto and leaves valor empty without
    // dropping the item. The trailing '#' adds no empty fourth item.
    const auto comErro = itensComposicao(QStringLiteral("A|10,00#B|dez reais#C|5#"));
    ASSERT_EQ(comErro.size(), 3u);
    EXPECT_FALSE(comErro[1].valor.has_value());
    EXPECT_EQ(comErro[1].valorTexto, QStringLiteral("dez reais"));
    EXPECT_DOUBLE_EQ(*comErro[2].valor, 5.0);

    // A blank text, or one made only of separators, yields no items.
    EXPECT_TRUE(itensComposicao(QStringLiteral("  ")).empty());
    EXPECT_TRUE(itensComposicao(QStringLiteral("##")).empty());
}
