// The indicator printouts as descriptions: page, header lines, the table's
// headings without numbers and its indicators with their formatted values,
// and the legends.
#include "finance/RelatorioIndicadores.h"

#include <gtest/gtest.h>

using namespace kovan;

namespace {

// Checks that tabelaIndicadores turns indicator rows into a nine-column table, and that
// documentoIndicadores and documentoMediaArea wrap such data into printable documents. In the
// table, chapter and group rows are bold, indented by the depth of their code and blank in every
// number cell. Leaf rows format their values with a dot for thousands and a comma for decimals.
// The documents carry a title, subtitles and legend lines, and their HTML body holds escaped text,
// so each legend is looked for after toHtmlEscaped.
TEST(RelatorioIndicadores, TabelaCabecalhoELegenda)
{
    DadosRelatorioIndicadores d;
    d.nomeEntidade = QStringLiteral("FUNDAÇÃO TESTE");
    d.descricaoArea = QStringLiteral("Saúde");
    d.ano = 2010;
    d.orgao = QStringLiteral("Promotoria de Fundações");
    // Each row is code, name, then value, average, count, first decile, first quartile, median,
    // third quartile and ninth decile, in the order of the expected cells. The chapter row carries
    // 0.0 and 0, yet its cells print blank.
    d.linhas = {
        {QStringLiteral("5."), QStringLiteral("Índices"), QVariant(), 0.0, 0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("5.1"), QStringLiteral("Liquidez"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), QVariant()},
        {QStringLiteral("5.1.23"), QStringLiteral("Liquidez Geral"), 1234.5, -2.0, 12, 0.5, 1.0, 1.5, 2.0, 2.5},
        {QStringLiteral("5.1.24"), QStringLiteral("Sem valor"), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), QVariant(), QVariant()},
    };
    const TabelaRelatorio t = tabelaIndicadores(d.linhas);
    QStringList titulos;
    for (const ColunaRelatorio &c : t.colunas)
        titulos << c.titulo;
    EXPECT_EQ(titulos, (QStringList{"Indicador", "Valor", "Média", "nº inf.", "1º decil", "1º quartil", "Mediana",
                                    "3º quartil", "9º decil"}));
    // The row without any value is still kept, so four rows go in and four come out.
    ASSERT_EQ(t.linhas.size(), 4u);
    // The expected indents follow the depth of each code: "5." gives 1, "5.1" gives 2 and "5.1.23"
    // gives 3. Only the first two rows are bold.
    struct Esperado {
        bool negrito;
        int recuo;
        QStringList celulas;
    } esperados[] = {
        {true, 1, {"Índices", "", "", "", "", "", "", "", ""}},  // a chapter prints no numbers
        {true, 2, {"Liquidez", "", "", "", "", "", "", "", ""}},
        {false, 3, {"Liquidez Geral", "1.234,50", "-2,00", "12", "0,50", "1,00", "1,50", "2,00", "2,50"}},
        {false, 3, {"Sem valor", "", "", "", "", "", "", "", ""}},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t.linhas[i].negrito, esperados[i].negrito) << i;
        EXPECT_EQ(t.linhas[i].recuo, esperados[i].recuo) << i;
        // The cells are joined with '|' so that a failure shows which cell differs.
        EXPECT_EQ(t.linhas[i].celulas, esperados[i].celulas) << t.linhas[i].celulas.join(u'|').toStdString();
    }

    const DocumentoRelatorio doc = documentoIndicadores(d);
    EXPECT_EQ(doc.orientacao, OrientacaoPagina::Paisagem);
    EXPECT_EQ(doc.papel, PapelRelatorio::A4);
    EXPECT_EQ(doc.cabecalho.titulo, QStringLiteral("Indicadores Financeiros"));
    // The subtitles come in this order: entity, area, year and body, with the area and year
    // prefixed.
    EXPECT_EQ(doc.cabecalho.subtitulos, (QStringList{"FUNDAÇÃO TESTE", "Área: Saúde", "Exercício: 2010",
                                                      "Promotoria de Fundações"}));
    for (const char *legenda : {"Legenda:", "Valor - Valor do índice para a Instituição",
                                "nº inf. - número de Intituições que informaram valores não nulos para o indicador",
                                "1º e 9º decis, 1º e 3º quartis - Valores nos quais 10%, 90%, 25% e 75% das Instituições"})
        EXPECT_TRUE(doc.corpoHtml.contains(QString::fromUtf8(legenda).toHtmlEscaped())) << legenda;
}

TEST(RelatorioIndicadores, InstituicoesDaArea)
{
    // A value of 1500 must print as "1.500,00", with two decimals and a dot grouping the
    // thousands.
    const DocumentoRelatorio doc = documentoMediaArea({}, QStringLiteral("Liquidez Geral"), QStringLiteral("Saúde"),
                                                      {{"A1", "FUNDAÇÃO A", 0.5}, {"B2", "FUNDAÇÃO B", 1500}});
    EXPECT_EQ(doc.cabecalho.titulo, QStringLiteral("Liquidez Geral"));
    EXPECT_EQ(doc.cabecalho.subtitulos, QStringList{QStringLiteral("Área: Saúde")});
    EXPECT_TRUE(doc.corpoHtml.contains(QStringLiteral("1.500,00")));
    EXPECT_TRUE(doc.corpoHtml.contains(QStringLiteral("FUNDAÇÃO A").toHtmlEscaped()));
    EXPECT_TRUE(doc.corpoHtml.contains(QStringLiteral("Valor - Valor do índice para a Instituição").toHtmlEscaped()));
}

}  // namespace
