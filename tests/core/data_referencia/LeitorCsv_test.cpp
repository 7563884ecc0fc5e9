// The reference CSV reader: quoting, NULL against empty text, line breaks and the
// errors of malformed files.
#include "data/referencia/LeitorCsv.h"

#include <gtest/gtest.h>

#include <optional>

using kovan::referencia::ErroCsv;
using kovan::referencia::leCsv;

namespace {

// NULO marks an expected field that must come back as an invalid QVariant, that is NULL. The test
// compares pointers against it, so any real string, even "", means that text is expected instead.
constexpr const char *NULO = nullptr;

struct CasoValido {
    const char *nome;
    const char *texto;
    std::vector<const char *> colunas;
    std::vector<std::vector<const char *>> linhas;  // NULO for NULL
    std::vector<int> linhasArquivo;
};
// Lets gtest print the case name when a parameter is reported, instead of the struct's raw bytes.
void PrintTo(const CasoValido &c, std::ostream *os) { *os << c.nome; }

class LeitorCsvValido : public ::testing::TestWithParam<CasoValido> {};

// The sizes are checked with ASSERT before the loops so that the indexing below stays in range.
TEST_P(LeitorCsvValido, LeCamposComoEscritos)
{
    const CasoValido &c = GetParam();
    const auto t = leCsv(QString::fromUtf8(c.texto), QStringLiteral("T"));
    ASSERT_EQ(t.colunas.size(), qsizetype(c.colunas.size()));
    for (size_t i = 0; i < c.colunas.size(); ++i)
        EXPECT_EQ(t.colunas[qsizetype(i)], QString::fromUtf8(c.colunas[i]));
    ASSERT_EQ(t.linhas.size(), c.linhas.size());
    for (size_t r = 0; r < c.linhas.size(); ++r) {
        ASSERT_EQ(t.linhas[r].size(), c.linhas[r].size()) << "linha " << r;
        for (size_t f = 0; f < c.linhas[r].size(); ++f) {
            const QVariant &v = t.linhas[r][f];
            // This is a pointer comparison with NULO, not a string comparison.
            if (c.linhas[r][f] == NULO) {
                EXPECT_FALSE(v.isValid()) << "linha " << r << " campo " << f << " devia ser NULL";
            } else {
                ASSERT_TRUE(v.isValid()) << "linha " << r << " campo " << f << " não devia ser NULL";
                EXPECT_EQ(v.toString(), QString::fromUtf8(c.linhas[r][f])) << "linha " << r << " campo " << f;
            }
        }
    }
    if (!c.linhasArquivo.empty()) {
        EXPECT_EQ(t.linhasArquivo, c.linhasArquivo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LeitorCsvValido,
    ::testing::Values(
        CasoValido{"simples", "A;B\n1;x\n2;y\n", {"A", "B"}, {{"1", "x"}, {"2", "y"}}, {2, 3}},
        CasoValido{"sem quebra no fim", "A;B\n1;x", {"A", "B"}, {{"1", "x"}}, {}},
        CasoValido{"vazio sem aspas e NULL, aspas vazias e texto vazio", "A;B;C\n;\"\";\n", {"A", "B", "C"},
                   {{NULO, "", NULO}}, {}},
        CasoValido{"ponto e vírgula e aspas dentro de aspas", "A;B\n\"a;b\";\"diz \"\"oi\"\"\"\n", {"A", "B"},
                   {{"a;b", "diz \"oi\""}}, {}},
        CasoValido{"quebras de linha dentro de aspas ficam como escritas", "A;B\n\"l1\r\nl2\nl3\";z\n9;w\n",
                   {"A", "B"}, {{"l1\r\nl2\nl3", "z"}, {"9", "w"}}, {2, 5}},
        CasoValido{"fim de linha CR LF", "A;B\r\n1;x\r\n2;\r\n", {"A", "B"}, {{"1", "x"}, {"2", NULO}}, {2, 3}},
        CasoValido{"marca de ordem de bytes e acentos", "\xEF\xBB\xBFNOME;SIGLA\nSão Paulo;SP\n", {"NOME", "SIGLA"},
                   {{"São Paulo", "SP"}}, {}},
        CasoValido{"brancos são conteúdo", "A;B\n  ; x \n", {"A", "B"}, {{"  ", " x "}}, {}},
        CasoValido{"só o cabeçalho", "A;B\n", {"A", "B"}, {}, {}}),
    [](const auto &info) { return "caso" + std::to_string(info.index); });

// A malformed input paired with a piece of text its error message must contain.
struct CasoInvalido {
    const char *texto;
    const char *trecho;  // part of the message
};
void PrintTo(const CasoInvalido &c, std::ostream *os) { *os << c.trecho; }

class LeitorCsvInvalido : public ::testing::TestWithParam<CasoInvalido> {};

// If leCsv returns, the test fails. The message must also name the table passed in, with ".csv"
// appended.
TEST_P(LeitorCsvInvalido, RecusaComLinhaNaMensagem)
{
    const CasoInvalido &c = GetParam();
    try {
        leCsv(QString::fromUtf8(c.texto), QStringLiteral("Tabela"));
        FAIL() << "aceitou: " << c.texto;
    } catch (const ErroCsv &e) {
        EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << e.what();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Tabela.csv"))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LeitorCsvInvalido,
    ::testing::Values(CasoInvalido{"", "linha 1: arquivo vazio"},
                      CasoInvalido{"A;B\n1;2;3\n", "linha 2: 3 campos, mas o cabeçalho tem 2"},
                      CasoInvalido{"A;B\n1;2\n1\n", "linha 3: 1 campos"},
                      CasoInvalido{"A;B\n\"x\n;y\n", "linha 2: aspas abertas e não fechadas"},
                      CasoInvalido{"A;B\n\"x\"y;z\n", "linha 2: texto depois das aspas"},
                      CasoInvalido{"A;B\nx\"y;z\n", "linha 2: aspas no meio"},
                      CasoInvalido{"A;B\n\"a\nb\";z\n1;2;3\n", "linha 4: 3 campos"},
                      CasoInvalido{"A;;B\n1;2;3\n", "nome de coluna vazio"},
                      CasoInvalido{"A;a\n1;2\n", "coluna a repetida"}),
    [](const auto &info) { return "caso" + std::to_string(info.index); });

}  // namespace
