// The employees' computed salary view and the RAIS report's printed texts:
// the three computed salaries, the view's fields and sorting, the masks and
// code texts, and the CPF query address.
#include "data/dataset/DataSet.h"
#include "workspace/rais/ConsultaCpf.h"
#include "workspace/rais/TextosRais.h"
#include "workspace/rais/VisaoRais.h"

#include <QDate>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <map>

using namespace kovan;

namespace {

using Valores = std::map<QString, QVariant>;

// A column the case leaves out reads as a null QVariant, as an empty field would.
QVariant de(const Valores &v, const QString &c)
{
    auto it = v.find(c);
    return it == v.end() ? QVariant() : it->second;
}

// Contractual salary scales to 40 hours: 1000 × 40 / 20 = 2000 and 1100 × 40 / 44 = 1000. With no
// hours or zero hours it stays as stored. It is null only where the case has neither salary nor
// hours. The total adds months, advance and final parcel: 1000 + 0 + 1200 + 100 + 300 = 2600. The
// average covers only months above zero, (1000 + 1200) / 2 = 1100, so -100 counts in the total but
// not in the average.
TEST(VisaoRais, SalariosCalculados)
{
    struct Caso {
        const char *nome;
        Valores valores;
        QVariant contratual, total, medio;
    };
    const Caso casos[] = {
        {"20 horas dobram", {{"SALCONTRATUAL", 1000.0}, {"HORAS", 20.0}}, 2000.0, 0.0, QVariant()},
        {"sem horas", {{"SALCONTRATUAL", 1000.0}}, 1000.0, 0.0, QVariant()},
        {"horas zero", {{"SALCONTRATUAL", 1000.0}, {"HORAS", 0.0}}, 1000.0, 0.0, QVariant()},
        {"44 horas", {{"SALCONTRATUAL", 1100.0}, {"HORAS", 44.0}}, 1000.0, 0.0, QVariant()},
        {"sem salário contratual", {{"HORAS", 40.0}}, 0.0, 0.0, QVariant()},
        {"meses, adiantamento e parcela final",
         {{"SALJANEIRO", 1000.0}, {"SALFEVEREIRO", 0.0}, {"SALMARCO", 1200.0}, {"SALADIANTAMENTO", 100.0},
          {"SALPARCELAFINAL", 300.0}},
         QVariant(),
         2600.0,
         1100.0},
        {"nenhum mês acima de zero", {{"SALJANEIRO", 0.0}, {"SALADIANTAMENTO", 50.0}}, QVariant(), 50.0, QVariant()},
        {"mês negativo conta no total, não na média", {{"SALJANEIRO", -100.0}, {"SALDEZEMBRO", 500.0}}, QVariant(), 400.0, 500.0},
    };
    for (const Caso &c : casos) {
        // calculaSalarios reads through a lookup function rather than a row, so the cases feed it
        // from a plain map.
        const rais::SalariosCalculados s = rais::calculaSalarios([&](const QString &campo) { return de(c.valores, campo); });
        EXPECT_EQ(s.contratual.isNull(), c.contratual.isNull()) << c.nome;
        if (!c.contratual.isNull())
            EXPECT_DOUBLE_EQ(s.contratual.toDouble(), c.contratual.toDouble()) << c.nome;
        // The total is compared without a null check, since a null total would read as 0.
        EXPECT_DOUBLE_EQ(s.total.toDouble(), c.total.toDouble()) << c.nome;
        EXPECT_EQ(s.medio.isNull(), c.medio.isNull()) << c.nome;
        if (!c.medio.isNull())
            EXPECT_DOUBLE_EQ(s.medio.toDouble(), c.medio.toDouble()) << c.nome;
    }
}

// A stored list in memory with the columns the view copies.
void lista(DataSet &ds, const std::vector<Valores> &linhas)
{
    // Defines text, real and date columns. Any column a row leaves out stays empty after grava.
    for (const char *n : {"NOMEEMPREGADO", "CPF", "CNPJ"}) {
        Campo c;
        c.nome = QString::fromLatin1(n);
        c.tipo = TipoCampo::Texto;
        ds.defineCampo(c);
    }
    for (const char *n : {"SALCONTRATUAL", "HORAS", "SALJANEIRO", "SALFEVEREIRO", "SALADIANTAMENTO", "SALPARCELAFINAL"}) {
        Campo c;
        c.nome = QString::fromLatin1(n);
        c.tipo = TipoCampo::Real;
        ds.defineCampo(c);
    }
    Campo d;
    d.nome = QStringLiteral("DATANASCIMENTO");
    d.tipo = TipoCampo::Data;
    ds.defineCampo(d);
    Campo x;
    x.nome = QStringLiteral("SOMENTENALISTA");
    ds.defineCampo(x);
    // Fields are defined before abre, and rows are appended only afterwards, each filled and then
    // written by grava.
    ds.abre();
    for (const Valores &l : linhas) {
        ds.acrescenta();
        for (const auto &[k, v] : l)
            ds.setValor(k, v);
        ds.grava();
    }
}

// Collects one column's values as text in the dataset's row order.
QStringList coluna(const DataSet &ds, const char *campo)
{
    QStringList r;
    for (int i = 0; i < ds.quantidade(); ++i)
        r << ds.valor(i, QString::fromLatin1(campo)).toString();
    return r;
}

// esvaziaVisao sets up all 45 fields on an empty dataset. Only 35 show a title, and the rest, such
// as TSCONTR, are hidden.
TEST(VisaoRais, CamposNaOrdemComRotulosEOcultos)
{
    DataSet visao;
    rais::esvaziaVisao(visao);
    ASSERT_EQ(visao.quantidadeCampos(), 45);
    const QStringList nomes = visao.nomesCampos();
    EXPECT_EQ(nomes.mid(0, 10), (QStringList{"IDPRESTACAO", "CNPJ", "ANOCHEGADA", "PREFIXO", "NOMEEMPREGADO", "SALARIOTOTAL",
                                             "SALARIOMEDIO", "SALARIOCONTRATUAL", "HORAS", "SALCONTRATUAL"}));
    EXPECT_EQ(nomes.last(), QStringLiteral("IDFUNCIONARIO"));
    QStringList visiveis;
    for (int i : visao.camposVisiveis())
        visiveis << visao.campo(i).tituloOuNome();
    EXPECT_EQ(visiveis.size(), 35);
    EXPECT_EQ(visiveis.mid(0, 6), (QStringList{"Nome", "Sal Total Ano", "Sal. médio", "Sal. contr (40 hs)", "Horas",
                                               "Sal Contratual"}));
    EXPECT_TRUE(visiveis.contains(QStringLiteral("Parcela Final")));
    EXPECT_FALSE(visiveis.contains(QStringLiteral("TSCONTR")));
    // Money columns carry the "0.00," format, while HORAS has none.
    EXPECT_EQ(visao.campo(QStringLiteral("SALARIOTOTAL"))->formato, QStringLiteral("0.00,"));
    EXPECT_TRUE(visao.campo(QStringLiteral("HORAS"))->formato.isEmpty());
}

TEST(VisaoRais, MontaOrdenaPorTotalEDepoisPelaColuna)
{
    DataSet l;
    lista(l, {{{"NOMEEMPREGADO", "carla"}, {"SALJANEIRO", 500.0}, {"DATANASCIMENTO", QDate(1990, 1, 1)}},
              {{"NOMEEMPREGADO", "Ana"}, {"SALJANEIRO", 3000.0}, {"SALCONTRATUAL", 1000.0}, {"HORAS", 20.0}},
              {{"NOMEEMPREGADO", "beto"}, {"DATANASCIMENTO", QDate(1980, 5, 5)}},
              {{"NOMEEMPREGADO", "Bruna"}, {"SALJANEIRO", 1000.0}, {"SALFEVEREIRO", 1000.0}}});
    // Setting the list's cursor to row 2 lets the test check that building the view does not move
    // it.
    l.vaiPara(2);
    DataSet visao;
    rais::montaVisaoCalculada(l, visao);
    EXPECT_EQ(l.linha(), 2);  // the list stays where it was
    EXPECT_EQ(visao.linha(), 0);
    // The default order is total salary descending: Ana 3000, Bruna 2000, carla 500, and beto, who
    // has no months, last.
    EXPECT_EQ(coluna(visao, "NOMEEMPREGADO"), (QStringList{"Ana", "Bruna", "carla", "beto"}));
    // Ana's 1000 at 20 hours scales to 2000 for 40 hours.
    EXPECT_DOUBLE_EQ(visao.valor(0, QStringLiteral("SALARIOCONTRATUAL")).toDouble(), 2000.0);
    // Bruna averages (1000 + 1000) / 2 = 1000. beto has no month above zero, so his average is
    // null.
    EXPECT_DOUBLE_EQ(visao.valor(1, QStringLiteral("SALARIOMEDIO")).toDouble(), 1000.0);
    EXPECT_TRUE(visao.valor(3, QStringLiteral("SALARIOMEDIO")).isNull());
    // carla's date of birth is copied through to her row, row 2.
    EXPECT_EQ(visao.valor(2, QStringLiteral("DATANASCIMENTO")).toDate(), QDate(1990, 1, 1));

    struct Caso {
        const char *campo;
        QStringList nomes;
    };
    // The sorts run one after another on the same view, so ties keep the previous sort's order.
    // After SALJANEIRO, the undated Ana and Bruna stay ahead of beto (1980) and carla (1990).
    const Caso casos[] = {
        {"NOMEEMPREGADO", {"Ana", "beto", "Bruna", "carla"}},          // texts ignore case
        {"SALJANEIRO", {"Ana", "Bruna", "carla", "beto"}},             // amounts from the highest, empty last
        {"DATANASCIMENTO", {"Ana", "Bruna", "beto", "carla"}},         // dates ascending, empty first (stable)
        {"SALARIOMEDIO", {"Ana", "Bruna", "carla", "beto"}},
    };
    for (const Caso &c : casos) {
        // Moving to row 3 first shows that every sort returns the cursor to the first row.
        visao.vaiPara(3);
        ASSERT_TRUE(rais::ordenaVisao(visao, QString::fromLatin1(c.campo)));
        EXPECT_EQ(coluna(visao, "NOMEEMPREGADO"), c.nomes) << c.campo;
        EXPECT_EQ(visao.linha(), 0) << c.campo;
    }
    // A column the view lacks is refused with false.
    EXPECT_FALSE(rais::ordenaVisao(visao, QStringLiteral("NADA")));
    // Emptying a filled view drops its rows but keeps all 45 fields.
    rais::esvaziaVisao(visao);
    EXPECT_TRUE(visao.vazio());
    EXPECT_EQ(visao.quantidadeCampos(), 45);
}

// Masks are applied digit by digit and stop at the end of the text, so "1122" prints "11.22".
// Codes print their names, unknown codes print as given, and other fields print unchanged.
TEST(TextosRais, MascarasECodigos)
{
    struct Caso {
        const char *campo;
        QVariant valor;
        const char *impresso;
    };
    const Caso casos[] = {
        {"CNPJ", "11222333000181", "11.222.333/0001-81"},
        {"CNPJ", "", ""},
        {"CNPJ", QVariant(), ""},
        {"CNPJ", "1122", "11.22"},  // never past the end of a short text
        {"PISPasep", "12345678901", "123.45678.90.1"},
        {"PISPasep", "", ""},
        {"CPF", "12345678909", "123.456.789-09"},
        {"CPF", "", ""},
        {"CPF", "1234567", "123.456.7"},
        {"Sexo", 1, "Masculino"},
        {"Sexo", "2", "Feminino"},
        {"Sexo", "0", "Não informado"},
        {"Sexo", "3", "3"},
        {"TSContr", "0", ""},
        {"TSContr", "1", "Mensal"},
        {"TSContr", "5", "Horário"},
        {"TSContr", "7", "Outros"},
        {"TSContr", "9", "9"},
        {"GrauInstrucao", "2", "Até a 4ª série incompleta"},
        {"GrauInstrucao", "9", "Superior completo"},
        {"GrauInstrucao", "A", "A"},
        {"GrauInstrucao", QVariant(), ""},
        {"NomeEmpregado", "JOSÉ", "JOSÉ"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(rais::textoCampoRais(QString::fromLatin1(c.campo), c.valor), QString::fromUtf8(c.impresso))
            << c.campo << " " << c.valor.toString().toStdString();
}

TEST(ConsultaCpf, CpfLimpoComoItemDaConsulta)
{
    const QString pagina = QStringLiteral("https://exemplo.gov.br/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp");
    // The punctuation is stripped from the CPF before it becomes the query value.
    const QUrl u = rais::urlConsultaCpf(pagina, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(u.toString(), pagina + QStringLiteral("?CPF=12345678909"));
    // Whatever the column holds cannot add items to the query.
    const QUrl v = rais::urlConsultaCpf(pagina, QStringLiteral("123&x=1#a"));
    // The raw text is encoded as one item, so its & and # stay inside the CPF value.
    EXPECT_EQ(QUrlQuery(v).queryItemValue(QStringLiteral("CPF"), QUrl::FullyDecoded), QStringLiteral("123&x=1#a"));
    EXPECT_FALSE(QUrlQuery(v).hasQueryItem(QStringLiteral("x")));
    EXPECT_TRUE(v.fragment().isEmpty());
    // A CPF left with no characters after spaces and punctuation are removed gives an invalid URL.
    EXPECT_FALSE(rais::urlConsultaCpf(pagina, QStringLiteral(" .-/ ")).isValid());
    // The default address ends with the same public query path used above.
    EXPECT_TRUE(rais::enderecoConsultaCpfPadrao().endsWith(QStringLiteral("/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp")));
}

}  // namespace
