// The terms the rules are stated in, and the result list's widths.
#include "verification/Pendencias.h"
#include "verification/Primitivas.h"

#include <QDate>
#include <gtest/gtest.h>
#include <clocale>

using namespace kovan::verificacao;

// In every row semResposta and valorZero agree: only the nonzero numbers 2 and 1500.5 count as an
// answer, so text, dates and bytes count as zero. Only the invalid QVariant is null, while an
// empty string or empty QByteArray is just empty.
TEST(Primitivas, ComprimentoVazioNuloESemResposta)
{
    struct Caso {
        QVariant v;
        int comprimento;
        bool vazio, nulo, semResposta, zero;
    };
    // Lengths ignore blanks and control characters at the ends, so " \t\r\n " is 0 and "  ab\x01"
    // is 2, though neither is empty. Numbers are measured by their text, so 1500.5 gives 6.
    const Caso casos[] = {
        {QVariant(), 0, true, true, true, true},
        {QStringLiteral(""), 0, true, false, true, true},
        {QStringLiteral(" \t\r\n "), 0, false, false, true, true},
        {QStringLiteral("  ab\x01"), 2, false, false, true, true},
        {qint64(0), 1, false, false, true, true},   // 0 is not empty: its text is "0"
        {qint64(2), 1, false, false, false, false},
        {0.0, 1, false, false, true, true},
        {1500.5, 6, false, false, false, false},
        {QDate(2016, 3, 10), 10, false, false, true, true},
        {QByteArray(), 0, true, false, true, true},
        {QByteArray("%PDF"), 4, false, false, true, true},
    };
    int i = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(comprimento(c.v), c.comprimento);
        EXPECT_EQ(vazio(c.v), c.vazio);
        EXPECT_EQ(nulo(c.v), c.nulo);
        EXPECT_EQ(semResposta(c.v), c.semResposta);
        EXPECT_EQ(valorZero(c.v), c.zero);
    }
}

TEST(Primitivas, CentavosArredondamMetadeParaOPar)
{
    struct Caso {
        double valor;
        qint64 centavos;
    };
    // Halves round to even: 0.125 gives 12, -0.125 gives -12 and 0.375 gives 38. 1000000.01 still
    // keeps its last cent, 100000001, despite the binary error of the double.
    const Caso casos[] = {{10.004, 1000}, {10.00, 1000}, {0.125, 12}, {0.12, 12}, {0.375, 38}, {0.38, 38},
                          {1000000.004, 100000000}, {1000000.01, 100000001}, {-0.125, -12}, {434000.01, 43400001}};
    for (const Caso &c : casos)
        EXPECT_EQ(centavos(c.valor), c.centavos) << c.valor;
}

TEST(Primitivas, VersaoComparadaComoTextoCom2016)
{
    EXPECT_TRUE(versaoAnterior2016(QStringLiteral("2015b")));
    EXPECT_TRUE(versaoAnterior2016(QStringLiteral("2.3.0.7")));
    EXPECT_TRUE(versaoAnterior2016(QString()));
    EXPECT_FALSE(versaoAnterior2016(QStringLiteral("2016")));
    EXPECT_FALSE(versaoAnterior2016(QStringLiteral("2016.1")));
    EXPECT_FALSE(versaoAnterior2016(QStringLiteral("2020")));
}

TEST(Primitivas, SomaNotasLeNumerosBrasileirosEmQualquerLocale)
{
    // Under the C locale '.' is the decimal point, so the rows written with a comma show that
    // parsing does not follow the process locale.
    std::setlocale(LC_ALL, "C");
    struct Caso {
        const char *nota;
        double soma;
        const char *invalido;
    };
    // Items end with '#' and hold name|value, and text after the last '#' is ignored. A thousands
    // separator or letters make a value invalid. That value is left out while the other items
    // still sum, giving 5, and an item without '|' is reported whole.
    const Caso casos[] = {
        {"", 0, ""},
        {"Caixa|600#Banco|400#", 1000, ""},
        {"Caixa|999,99#Banco|0,01#", 1000, ""},
        {"Caixa|12.5#", 12.5, ""},
        {"Caixa| 10 #Resto sem cerquilha|99", 10, ""},
        {"sem item#|#", 0, "sem item"},
        {"Caixa|1.000,00#Banco|5#", 5, "1.000,00"},
        {"Caixa|abc#", 0, "abc"},
        {"Caixa|-3,5#", -3.5, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nota);
        const SomaNota s = SomaNotas(QString::fromUtf8(c.nota));
        EXPECT_DOUBLE_EQ(s.soma, c.soma);
        EXPECT_EQ(s.invalido, QString::fromUtf8(c.invalido));
    }
}

// Fields of 40, 70 and 90 characters are cut to 30, 50 and 60. The hook runs for each added row,
// the error row included.
TEST(ListaPendencias, CortaNasLargurasMantemAOrdemEAvisaACadaLinha)
{
    ListaPendencias l;
    int avisos = 0;
    l.aoAdicionar = [&](const Pendencia &) { ++avisos; };
    l.AdicionarPendencia(QString(40, QLatin1Char('t')), QString(70, QLatin1Char('c')), QString(90, QLatin1Char('m')),
                         QStringLiteral("Avisos"));
    l.AdicionarPendencia(QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("M"), kErro);
    ASSERT_EQ(l.quantidade(), 2);
    EXPECT_EQ(l.linhas()[0].Tipo.size(), 30);
    EXPECT_EQ(l.linhas()[0].Campo.size(), 50);
    EXPECT_EQ(l.linhas()[0].Mensagem.size(), 60);
    EXPECT_EQ(l.linhas()[0].Problema, QStringLiteral("Aviso"));
    EXPECT_EQ(l.linhas()[1].Tipo, QStringLiteral("B"));
    EXPECT_EQ(avisos, 2);
    EXPECT_TRUE(l.temErro());
    l.limpa();
    EXPECT_TRUE(l.vazia());
    EXPECT_FALSE(l.temErro());
}
