// A saved query read from its row: column values of every kind, and the
// option lines of SELECAO with their case-insensitive keys.
#include "queries/OpcaoConsulta.h"

#include <QVariantMap>
#include <gtest/gtest.h>

using namespace kovan;

namespace {

// Columns arrive as the row gives them: nulls, 64-bit integers, a double and numbers held as text.
// A null IDPRESTACAO or CLASSIFICACAOSOCIEDADE reads as 0, ORDEM 2.0 reads as 2 and ORDEMEXIBICAO
// "4" reads as 4. In the SELECAO memo, "Municipio=sim" inverts the town condition, while
// "Situacao=não" leaves the situation condition plain.
TEST(OpcaoConsulta, ReadsARowWithNullsAndDatabaseTypes)
{
    const QVariantMap linha = {
        {"IDOPCAO", qint64(12)}, {"IDPRESTACAO", QVariant()}, {"USUARIO", "ana"}, {"AREA", "1.01"},
        {"IDUF", "2"}, {"IDMUNICIPIO", "CAPITAL"}, {"IDCOMARCA", qint64(2)}, {"DESCRICAO", "Capital "},
        {"SITUACAO", qint64(7)}, {"GRUPO", qint64(3)}, {"SELECAO", "Municipio=sim\r\nSituacao=não"},
        {"CLASSIFICACAOSOCIEDADE", QVariant()}, {"ORDEM", 2.0}, {"ORDEMEXIBICAO", "4"}};
    // deCampos only asks a lookup function for each column, so a map lookup serves as the row. OBS
    // is not in the map, so its lookup yields an invalid QVariant and obs comes out empty.
    const OpcaoConsulta o = OpcaoConsulta::deCampos([&](const QString &c) { return linha.value(c); });
    EXPECT_EQ(o.idOpcao, 12);
    EXPECT_EQ(o.idPrestacao, 0);
    EXPECT_EQ(o.idMunicipio, QStringLiteral("CAPITAL"));
    EXPECT_EQ(o.idComarca, 2);
    EXPECT_EQ(o.situacao, 7);
    EXPECT_EQ(o.grupo, 3);
    EXPECT_EQ(o.classificacaoSociedade, 0);
    EXPECT_EQ(o.ordem, 2);
    EXPECT_EQ(o.ordemExibicao, 4);
    EXPECT_TRUE(o.obs.isEmpty());
    EXPECT_TRUE(o.opcoes().municipioInvertido());
    EXPECT_FALSE(o.opcoes().situacaoInvertida());
}

// An invalid VALOR1 means no bound and must stay apart from a bound of 0. Empty text and "abc"
// give an invalid value, 0.0 stays 0.0, and "1234,5" with a decimal comma gives 1234.5. VALOR2 is
// left out of every row, so it must always come back invalid.
TEST(OpcaoConsulta, AccountBoundsKeepEmptyApartFromZero)
{
    struct Caso {
        QVariant valor;
        QVariant esperado;
    };
    const Caso casos[] = {{QVariant(), QVariant()}, {0.0, 0.0}, {1000.5, 1000.5}, {"", QVariant()}, {"1234,5", 1234.5}, {"abc", QVariant()}};
    for (const Caso &c : casos) {
        const QVariantMap linha = {{"IDOPCAO", qint64(1)}, {"IDCONTA", "2.1."}, {"VALOR1", c.valor}};
        const OpcaoConta conta = OpcaoConsulta::contaDeCampos([&](const QString &k) { return linha.value(k); });
        EXPECT_EQ(conta.valor1, c.esperado) << c.valor.toString().toStdString();
        EXPECT_FALSE(conta.valor2.isValid());
    }
}

TEST(OpcoesSelecao, SplitsLinesAndLooksUpKeysWithoutCase)
{
    struct Caso {
        const char *nome;
        QString memo;
        QString chave;
        QString valor;
        bool sim;
    };
    // Any "sim" counts as yes, in any case and with blanks around it. The value is returned
    // untrimmed, and everything after the first "=" belongs to it. A repeated key keeps its first
    // line, and a longer key such as Situacao2 never matches Situacao.
    const Caso casos[] = {
        {"CR LF lines", "[Selecao invertida para os campos]\r\nMunicipio=não\r\nSituacao=SIM\r\n", "situacao", "SIM", true},
        {"bare CR", "Municipio=sim\rSituacao=não", "MUNICIPIO", "sim", true},
        {"bare LF", "Ordem=i.CNPJ\nSituacao=sim", "ordem", "i.CNPJ", false},
        {"first line wins", "Ordem=a\r\nORDEM=b", "Ordem", "a", false},
        {"value after the first =", "SQLInstituicao=and i.Nome='A=B'", "SQLInstituicao", "and i.Nome='A=B'", false},
        {"missing key", "Municipio=sim", "Prestacao", "", false},
        {"blanks around SIM", "Prestacao= sim ", "Prestacao", " sim ", true},
        {"a key is not a prefix", "Situacao2=sim", "Situacao", "", false},
        {"empty memo", "", "Municipio", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const OpcoesSelecao op(c.memo);
        EXPECT_EQ(op.valor(c.chave), c.valor);
        EXPECT_EQ(op.sim(c.chave), c.sim);
    }
    // divide breaks on CR LF, a bare CR or a bare LF. A trailing CR LF leaves an empty last item.
    // In "a\r\r\nb" a bare CR is followed by a CR LF, so an empty line falls between a and b.
    EXPECT_EQ(OpcoesSelecao::divide(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b", ""}));
    EXPECT_EQ(OpcoesSelecao::divide(QStringLiteral("a\r\r\nb")), (QStringList{"a", "", "b"}));
}

}  // namespace
