// The table, CSV and JSON output shared by the listing commands: numbers plain
// (never an exponent) and at full precision, texts quoted only when needed,
// empty values empty (CSV) or null (JSON), and the --formato option.
#include "SaidaTabular.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kovan::cli;

namespace {

const std::vector<ColunaSaida> kColunas = {{QStringLiteral("CONTA")}, {QStringLiteral("VALOR"), true}};

TEST(SaidaTabular, NumerosSemExpoenteEComPrecisaoTotal)
{
    struct Caso {
        QVariant valor;
        const char *esperado;
    };
    const Caso casos[] = {
        {1000000.0, "1000000"}, {1e15, "1000000000000000"}, {0.1 + 0.2, "0.30000000000000004"},
        {-2.5, "-2.5"},         {0.00001, "0.00001"},         {QVariant(), ""},
        {42, "42"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(numeroPlano(c.valor).toStdString(), c.esperado) << c.valor.toString().toStdString();
}

TEST(SaidaTabular, CsvJsonETabela)
{
    const std::vector<QVariantList> linhas = {{QStringLiteral("01.1"), 2000000.0},
                                              {QStringLiteral("a;b \"c\""), QVariant()},
                                              {QStringLiteral("linha\nquebrada"), 1.5}};
    EXPECT_EQ(formataSaida(kColunas, linhas, FormatoSaida::Csv).toStdString(),
              "CONTA;VALOR\n01.1;2000000\n\"a;b \"\"c\"\"\";\n\"linha\nquebrada\";1.5\n");

    const QJsonArray a = QJsonDocument::fromJson(formataSaida(kColunas, linhas, FormatoSaida::Json).toUtf8()).array();
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].toObject().value(QStringLiteral("VALOR")).toDouble(), 2000000.0);
    EXPECT_TRUE(a[1].toObject().value(QStringLiteral("VALOR")).isNull());
    EXPECT_EQ(a[2].toObject().value(QStringLiteral("CONTA")).toString(), QStringLiteral("linha\nquebrada"));

    // Texts to the left, numbers to the right, a line per row even when a value holds a line break.
    EXPECT_EQ(formataSaida(kColunas, linhas, FormatoSaida::Tabela).toStdString(),
              "CONTA             VALOR\n"
              "01.1            2000000\n"
              "a;b \"c\"\n"
              "linha quebrada      1.5\n");
}

TEST(SaidaTabular, OpcaoFormato)
{
    struct Caso {
        QStringList args;
        bool aceito;
        FormatoSaida formato;
    };
    const Caso casos[] = {
        {{}, true, FormatoSaida::Tabela},
        {{"--formato", "CSV"}, true, FormatoSaida::Csv},
        {{"--formato=json"}, true, FormatoSaida::Json},
        {{"--formato", "xml"}, false, FormatoSaida::Tabela},
    };
    for (const Caso &c : casos) {
        QStringList args = c.args;
        QString mensagens;
        QTextStream err(&mensagens);
        FormatoSaida f = FormatoSaida::Tabela;
        EXPECT_EQ(takeFormato(args, &f, err, "Uso: teste\n"), c.aceito) << c.args.join(u' ').toStdString();
        err.flush();
        EXPECT_TRUE(args.isEmpty());
        if (c.aceito)
            EXPECT_EQ(f, c.formato);
        else
            EXPECT_TRUE(mensagens.startsWith(QStringLiteral("Formato inválido: xml."))) << mensagens.toStdString();
    }
}

}  // namespace
