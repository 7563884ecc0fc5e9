// The signature values of a PC package and how they are filled for a PC; the
// monetary correction tables driven by the index list.
#include "BaseInstituicoes.h"

#include "data/instituicoes/ListaAssinatura.h"

namespace kovan::test {
namespace {

// The five cases run in order against the same list `a`, so each one sees the lines the earlier
// cases left, and the expected counts depend on that order.
TEST(ListaAssinatura, SettingReplacesAppendsOrRemovesTheLine)
{
    ListaAssinatura a;
    EXPECT_EQ(a.linhas().size(), 11);
    EXPECT_EQ(a.valor("assinatura"), "000000") << "keys are found whatever their case";
    struct Caso {
        const char *chave, *valor;
        // The number of lines the list must hold right after this case's `define` call.
        int linhas;
        int linhaDaChave;  // -1 when the key must be absent
    };
    // Traced in order: `Assinatura` and `ANO` replace existing lines in place (still 11).
    // `Retificadora` is absent, so it is appended at index 11, making 12. `Versao` set to empty
    // removes its line, back to 11. An empty value for a key that is absent changes nothing.
    const Caso casos[] = {
        {"Assinatura", "AB12CD", 11, 3},
        {"ANO", "2024", 11, 8},
        {"Retificadora", "2", 12, 11},  // absent: appended at the end
        {"Versao", "", 11, -1},         // empty: removed
        {"Inexistente", "", 11, -1},
    };
    for (const Caso &c : casos) {
        a.define(QString::fromLatin1(c.chave), QString::fromLatin1(c.valor));
        EXPECT_EQ(a.linhas().size(), c.linhas) << c.chave;
        EXPECT_EQ(a.contem(QString::fromLatin1(c.chave)), c.linhaDaChave >= 0) << c.chave;
        // The bounds check keeps the index inside the list, so a wrong line count above cannot
        // become an out-of-range access here.
        if (c.linhaDaChave >= 0 && c.linhaDaChave < a.linhas().size()) {
            // A replaced key keeps its position, so the line at the expected index must begin with
            // the key, compared without case.
            EXPECT_TRUE(a.linhas()[c.linhaDaChave].startsWith(QString::fromLatin1(c.chave), Qt::CaseInsensitive)) << c.chave;
            EXPECT_EQ(a.valor(QString::fromLatin1(c.chave)), QString::fromLatin1(c.valor));
        }
    }
    // The rendered text begins with the section header and a CRLF line end.
    EXPECT_TRUE(a.texto().startsWith(QStringLiteral("[ASSINATURA DE ARQUIVO DE PRESTACAO DE CONTAS]\r\n")));
    ListaAssinatura b;
    // Round trip: parsing `a`'s text into a fresh list must give back the same lines.
    b.setTexto(a.texto());
    EXPECT_EQ(b.linhas(), a.linhas());
}

using Assinatura = BaseInstituicoes;

// Builds a PC directly in the database with a fixed signature, creation date and version, plus a
// registration row with a declared name, then checks each key `preencheAssinatura` fills.
TEST_F(Assinatura, FilledFromTheCurrentPCAndItsRegistration)
{
    const qint64 id = instituicao(QStringLiteral("ENTIDADE"), QStringLiteral("E1"), QStringLiteral("12.345.678/0001-90"));
    const qint64 pc = prestacao(id, 2022, 2, 1, "XY1234");
    // `DATACRIACAO` is stored as a timestamp and expected back as date-only text, 05/04/2023.
    sql("UPDATE PRESTACOES SET DATACRIACAO = '2023-04-05 10:11:12', VERSAO = '5.0.1.2' WHERE IDPRESTACAO = :P", {{"P", pc}});
    sql("INSERT INTO DADOSCADASTRAIS (IDPRESTACAO, NOMEENTIDADE) VALUES (:P, 'Entidade Declarada')", {{"P", pc}});
    dados->estado = QStringLiteral("MG");
    abreEm(id);
    // The PC list is opened before filling, so the PC written above is available to
    // `preencheAssinatura`.
    dados->abrePrestacoes();
    dados->preencheAssinatura(QStringLiteral("XY1234"));
    const ListaAssinatura &a = dados->strAssinatura;
    // `Instituicao` comes from the registration row, not the institution's own name `ENTIDADE`.
    // `Retificadora` is 1 because the `prestacao` helper writes `RETIFICADORA` 1 for any order
    // above 1, here 2.
    const std::pair<const char *, const char *> esperados[] = {
        {"Arquivo", "backup mp"}, {"DataCriacao", "05/04/2023"}, {"Assinatura", "XY1234"}, {"Versao", "5.0.1.2"},
        {"VersaoEstado", "MG"},   {"Ano", "2022"},               {"Instituicao", "Entidade Declarada"},
        {"CNPJ", "12.345.678/0001-90"}, {"Retificadora", "1"},
    };
    for (const auto &[chave, valorEsperado] : esperados)
        EXPECT_EQ(a.valor(QString::fromLatin1(chave)), QString::fromLatin1(valorEsperado)) << chave;
    // An empty signature leaves the key out (the reader then derives it).
    dados->preencheAssinatura(QString());
    EXPECT_FALSE(dados->strAssinatura.contem("Assinatura"));
}

// Table 7 is valid from 2000 to 2030 and table 8 only from 1990 to 1999, so with both reference
// dates on 2021-06-01 only table 7 is expected in the index list.
TEST_F(Assinatura, CorrectionValuesFollowTheCurrentIndexTable)
{
    sql("INSERT INTO TABELA (NOME, TABELA, DATAINI, DATAFIN) VALUES ('IGP-M', 7, '2000-01-01', '2030-12-31')");
    sql("INSERT INTO TABELA (NOME, TABELA, DATAINI, DATAFIN) VALUES ('Antigo', 8, '1990-01-01', '1999-12-31')");
    sql("INSERT INTO CORRECAO (DATA, VALOR, TABELA) VALUES ('2020-01-01', 1.5, 7)");
    sql("INSERT INTO CORRECAO (DATA, VALOR, TABELA) VALUES ('2021-01-01', 1234.5, 7)");
    sql("INSERT INTO CORRECAO (DATA, VALOR, TABELA) VALUES ('1995-01-01', 9, 8)");
    sql("UPDATE TABELA SET IDTIPOINDICE = 116");  // both are of the kind the list shows
    DataSet &indices = dados->qIndices;
    indices.setParametro("DataRef1", QDate(2021, 6, 1));
    indices.setParametro("DataRef2", QDate(2021, 6, 1));
    indices.abre();
    ASSERT_EQ(indices.quantidade(), 1);
    EXPECT_EQ(indices.valor("DESCRICAO").toString(), "IGP-M");
    DataSet &correcao = dados->qCorrecao;
    // The correction list follows the current index row, table 7, so the 1995 value of table 8 is
    // left out and two rows remain.
    correcao.abre();
    ASSERT_EQ(correcao.quantidade(), 2);
    // Row 1 holds the 2021 value, shown in Brazilian format: 1234.5 becomes "1.234,50".
    EXPECT_EQ(correcao.texto(1, correcao.indiceCampo("VALOR")), "1.234,50");
    // A row added while table 7 is current is saved with `TABELA` 7, which raises that table's
    // count from 2 to 3.
    correcao.acrescenta();
    correcao.setValor("DATA", QDate(2022, 1, 1));
    correcao.setValor("VALOR", 2.0);
    ASSERT_TRUE(correcao.grava());
    EXPECT_EQ(conta("CORRECAO", "TABELA = 7"), 3) << "a new value belongs to the current table";
    // A pending change of the index list is kept when the list closes.
    indices.setValor("NOME", "IGP-M (FGV)");
    indices.fecha();
    EXPECT_EQ(valor("SELECT NOME FROM TABELA WHERE TABELA = 7").toString(), "IGP-M (FGV)");
    EXPECT_EQ(valor("SELECT NOME FROM TABELA WHERE TABELA = 8").toString(), "Antigo") << "a table of the same kind is untouched";
}

}  // namespace
}  // namespace kovan::test
