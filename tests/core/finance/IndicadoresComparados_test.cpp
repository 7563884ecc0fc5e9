// The indicators compared across years on a real database: one row per plan
// row, earlier years matched by the plan's code (an indicator without a value
// this year still shows its history), the indent by the stored row, the cell
// look and the printout's columns and blanks.
#include "finance/IndicadoresComparados.h"

#include "AreaTeste.h"
#include "workspace/DadosTabelas.h"

#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::financas;
using test::AreaTeste;

namespace {

// Three yearly PCs of one institution; values by indicator code.
int criaAno(AreaTeste &t, int inst, int ano, const QMap<QString, double> &valores)
{
    db::Attachment &a = t.att();
    a.execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora) VALUES (:i, :a, 1, 2)"),
              {{QStringLiteral("i"), inst}, {QStringLiteral("a"), ano}});
    const int pc = a.scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes")).toInt();
    a.execute(QStringLiteral("INSERT INTO DadosCadastrais (IdPrestacao, NomeEntidade, PrincipalAreaAtuacao) "
                             "VALUES (:p, 'FUNDACAO A', '01.01')"),
              {{QStringLiteral("p"), pc}});
    for (auto it = valores.begin(); it != valores.end(); ++it)
        a.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) VALUES (:c, :p, :v)"),
                  {{QStringLiteral("c"), it.key()}, {QStringLiteral("p"), pc}, {QStringLiteral("v"), it.value()}});
    return pc;
}

const LinhaDemonstrativo &linha(const Demonstrativo &d, const QString &codigo)
{
    for (const LinhaDemonstrativo &l : d.linhas)
        if (l.conta.idConta == codigo)
            return l;
    throw std::runtime_error(codigo.toStdString());
}

}  // namespace

TEST(IndicadoresComparados, PlanoInteiroComOsAnosAnterioresPeloCodigoDoPlano)
{
    AreaTeste t = AreaTeste::cria();
    t.att().execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES ('FUNDACAO A', '31')"));
    const int inst = t.att().scalar(QStringLiteral("SELECT MAX(IdInstituicao) FROM Instituicoes")).toInt();
    criaAno(t, inst, 2008, {{QStringLiteral("1.1.1"), 4.0}, {QStringLiteral("1.1.2"), 30.0}});
    criaAno(t, inst, 2009, {{QStringLiteral("1.1.1"), 3.0}, {QStringLiteral("1.1.2"), 40.0}});
    // This year 1.1.2 has no value; 1.1.30 is below a cent; a row outside the plan is not shown.
    const int pc = criaAno(t, inst, 2010,
                           {{QStringLiteral("1.1.1"), -2.5}, {QStringLiteral("1.1.30"), 0.001}, {QStringLiteral("01."), 9.0}});

    const Demonstrativo d = abreIndicadoresComparados(t.att(), SelecaoPrestacao::daBase(t.att(), pc));

    QStringList codigos;
    for (const LinhaDemonstrativo &l : d.linhas)
        codigos << l.conta.idConta;
    EXPECT_EQ(codigos, (QStringList{"1.", "1.1", "1.1.1", "1.1.2", "1.1.30"}));
    EXPECT_EQ(d.ano, 2010);
    EXPECT_EQ(d.anteriores.ano1, 2009);
    EXPECT_EQ(d.anteriores.ano2, 2008);

    // Earlier years by the plan's code, also for the indicator without a value this year.
    const LinhaDemonstrativo &margem = linha(d, QStringLiteral("1.1.2"));
    EXPECT_TRUE(margem.conta.valor.isNull());
    EXPECT_DOUBLE_EQ(margem.valorAnoAnterior.toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(margem.valorAnoAnterior2.toDouble(), 30.0);
    EXPECT_EQ(margem.nome, QStringLiteral("Margem"));  // no stored row this year: no indent
    const LinhaDemonstrativo &ativo = linha(d, QStringLiteral("1.1.1"));
    EXPECT_DOUBLE_EQ(ativo.conta.valor.toDouble(), -2.5);
    EXPECT_DOUBLE_EQ(ativo.valorAnoAnterior.toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(ativo.valorAnoAnterior2.toDouble(), 4.0);
    EXPECT_EQ(ativo.nome, QStringLiteral("     Ativo sobre Passivo"));
    EXPECT_EQ(linha(d, QStringLiteral("1.")).nome, QStringLiteral("Liquidez"));

    // Mode 2: the years' values, no vertical or horizontal analysis.
    EXPECT_TRUE(d.visivel(QStringLiteral("VALORANOANTERIOR")));
    EXPECT_TRUE(d.visivel(QStringLiteral("VALORANOANTERIOR2")));
    for (const char *c : {"AV", "AVANTERIOR", "AH", "AHANTERIOR", "AHANTERIOR2"})
        EXPECT_FALSE(d.visivel(QString::fromLatin1(c))) << c;

    // Look: chapter grey with bold white, sub-heading bold, a negative value red.
    const EstiloCelula capitulo = estiloIndicadorComparado(QStringLiteral("1."), QVariant(), QStringLiteral("NOME"));
    EXPECT_EQ(capitulo.fundo, std::optional<Cor>(kCinza));
    EXPECT_EQ(capitulo.texto, std::optional<Cor>(kBranco));
    EXPECT_TRUE(capitulo.negrito);
    EXPECT_EQ(estiloIndicadorComparado(QString(), QVariant(), QStringLiteral("NOME")).fundo, std::optional<Cor>(kCinza));
    EXPECT_TRUE(estiloIndicadorComparado(QStringLiteral("1.1"), QVariant(), QStringLiteral("NOME")).negrito);
    const EstiloCelula negativo = estiloIndicadorComparado(QStringLiteral("1.1.1"), -2.5, QStringLiteral("VALOR"));
    EXPECT_EQ(negativo.texto, std::optional<Cor>(kVermelho));
    EXPECT_FALSE(negativo.negrito);
    EXPECT_FALSE(estiloIndicadorComparado(QStringLiteral("1.1.1"), -2.5, QStringLiteral("NOME")).texto.has_value());

    // Printout: the three years as column heads, "0,00" blank, level 0 white on grey, level 1 bold.
    const TabelaRelatorio tab = tabelaIndicadoresComparados(d);
    ASSERT_EQ(tab.colunas.size(), 4u);
    EXPECT_EQ(tab.colunas[1].titulo, QStringLiteral("2010"));
    EXPECT_EQ(tab.colunas[2].titulo, QStringLiteral("2009"));
    EXPECT_EQ(tab.colunas[3].titulo, QStringLiteral("2008"));
    ASSERT_EQ(tab.linhas.size(), 5u);
    EXPECT_TRUE(tab.linhas[0].negrito);
    EXPECT_EQ(tab.linhas[0].fundo, QStringLiteral("#808080"));
    EXPECT_EQ(tab.linhas[0].texto, QStringLiteral("#ffffff"));
    EXPECT_TRUE(tab.linhas[1].negrito);
    EXPECT_TRUE(tab.linhas[1].fundo.isEmpty());
    EXPECT_TRUE(tab.linhas[2].negrito);   // plan level 1
    EXPECT_FALSE(tab.linhas[3].negrito);  // plan level 4
    EXPECT_EQ(tab.linhas[2].celulas, (QStringList{"Ativo sobre Passivo", "-2,50", "3,00", "4,00"}));
    EXPECT_EQ(tab.linhas[3].celulas, (QStringList{"Margem", "", "40,00", "30,00"}));
    EXPECT_EQ(tab.linhas[4].celulas.at(1), QString());  // 0.001 prints as 0,00: blank
    const DocumentoRelatorio doc = documentoIndicadoresComparados(d, {});
    EXPECT_EQ(doc.cabecalho.titulo, QStringLiteral("Indicadores Financeiros Comparados - Últimos anos"));
}
