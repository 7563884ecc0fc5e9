// The statement engine on a real database: the preceding PCs chosen from the
// open PC's list, vertical analysis against each statement's level-1 rows,
// the horizontal analysis as an index (mode 0) and as differences (mode 3),
// the columns shown in each case with their captions, and the two shapes of
// the statement query.
#include "finance/Demonstrativo.h"
#include "finance/RelatorioDemonstrativo.h"

#include "core/workspace/PcTeste.h"
#include "data/dataset/DataSet.h"
#include "workspace/DadosTabelas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace kovan;
using namespace kovan::financas;

namespace {

// One account of the statement chart used to fill PlanoDemonstrativos.
struct Conta {
    const char *codigo, *nome;
    int nivel;  // 0: no level
};
// The chart covers two ranges, 03 (revenue) and 12 (origins). "03.01.99" has level 5 and "12.01"
// has no level. "03.03." never gets a value in any PC.
const Conta kPlano[] = {
    {"03.", "RECEITAS TOTAIS", 1},       {"03.01.", "RECEITAS OPERACIONAIS", 2}, {"03.01.01", "Serviços", 4},
    {"03.01.02", "(-) Descontos", 4},    {"03.01.03", "Vendas", 4},              {"03.01.99", "Outras", 5},
    {"03.02.", "OUTRO TOTAL", 1},        {"03.02.01", "Financeiras", 3},         {"03.03.", "SEM VALOR", 2},
    {"12.", "ORIGENS", 1},               {"12.01", "Do resultado", 0},           {"12.02", "De terceiros", 3},
};

// Values by PC: code -> value.
using Valores = std::vector<std::pair<const char *, double>>;

// One database shared by every test in the suite. It is built once in SetUpTestSuite with three
// institutions and freed in TearDownTestSuite. The helpers insert institutions and PCs, open a
// statement for a PC, and find its rows.
class DemonstrativoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The static pointer lets the database outlive each test; TearDownTestSuite deletes it and
        // resets the pointer to null.
        s_banco = new test::TestDatabase(test::TestDatabase::create());
        db::Attachment &a = att();
        esquema::criaEsquema(a);
        // The Multiplicador column holds the account level, with level 0 bound as null. Sequencia
        // repeats the code, which matches the code order of the rows the tests expect.
        for (const Conta &c : kPlano)
            a.execute(QStringLiteral("INSERT INTO PlanoDemonstrativos (IdConta, NomeConta, Multiplicador, Sequencia) "
                                     "VALUES (:c, :n, :m, :s)"),
                      {{QStringLiteral("c"), QString::fromLatin1(c.codigo)},
                       {QStringLiteral("n"), QString::fromUtf8(c.nome)},
                       {QStringLiteral("m"), c.nivel ? QVariant(c.nivel) : QVariant()},
                       {QStringLiteral("s"), QString::fromLatin1(c.codigo)}});
        // Institution A: 2012, 2011 (first delivery and amendment), 2010.
        s_a = instituicao(QStringLiteral("A"));
        // The open PC. Its cells are traced against the 03. total of 1000: for example, AV of
        // 03.01. is 800/1000*100 = 80.
        s_a2012 = pc(s_a, 2012, 1, {{"03.", 1000}, {"03.01.", 800}, {"03.01.01", 900}, {"03.01.02", 50},
                                    {"03.01.03", 5000}, {"03.01.99", 120}, {"03.02.", 200}, {"03.02.01", 50},
                                    {"12.", 300}, {"12.01", 100}, {"12.02", 40}});
        // The first 2011 delivery (ordem 1). Its values differ from the amendment's, so if they
        // showed up, the wrong version had been chosen.
        s_a2011Orig = pc(s_a, 2011, 1, {{"03.", 999}, {"03.01.", 1}, {"12.", 1}});
        // The 2011 amendment (ordem 2), which is expected as Y-1.
        s_a2011 = pc(s_a, 2011, 2, {{"03.", 500}, {"03.01.", 400}, {"03.01.01", 400}, {"03.01.02", -20},
                                    {"03.01.03", 10}, {"03.02.", 100}, {"03.02.01", 100}, {"12.", 200}, {"12.01", 150}});
        // Here 03.01.01 is 0 in 2010, which moves that row's index base to 2011.
        s_a2010 = pc(s_a, 2010, 1, {{"03.", 250}, {"03.01.", 200}, {"03.01.01", 0}, {"03.02.", 50},
                                    {"12.", 120}, {"12.01", 90}, {"12.02", 10}});
        // Institution B: a single PC.
        s_b = instituicao(QStringLiteral("B"));
        // With only one PC, no preceding year exists.
        s_b2012 = pc(s_b, 2012, 1, {{"03.", 10}, {"03.01.", 4}});
        // Institution C: 2012, then 2010 and 2009 (no 2011).
        s_c = instituicao(QStringLiteral("C"));
        // Institution C has no 2011, so Y-1 is missing while 2010 and 2009 exist.
        s_c2012 = pc(s_c, 2012, 1, {{"03.", 300}, {"03.01.", 150}});
        s_c2010 = pc(s_c, 2010, 1, {{"03.", 200}});
        s_c2009 = pc(s_c, 2009, 1, {{"03.", 100}, {"03.01.", 80}});
        // Only A2012 has a 03.01.99 row, so just that row gets a percentage of 12 and a note.
        a.execute(QStringLiteral("UPDATE ContasDemonstrativos SET Perc = 12, NotaExplicativa = 'A|60#B|60#' "
                                 "WHERE IdConta = '03.01.99'"));
    }
    static void TearDownTestSuite()
    {
        delete s_banco;
        s_banco = nullptr;
    }
    static db::Attachment &att() { return s_banco->att(); }
    // Inserts an institution and returns its id through the shared helper.
    static int instituicao(const QString &nome)
    {
        att().execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES (:n, '31')"), {{QStringLiteral("n"), nome}});
        return test::ultimoId(att(), QStringLiteral("Instituicoes"), QStringLiteral("IdInstituicao"));
    }
    // Inserts a PC with Retificadora 2 for ordem 1 and 1 for later versions, then inserts one
    // account row per pair.
    static int pc(int inst, int ano, int ordem, const Valores &v)
    {
        const int id = test::inserePrestacao(att(), inst, ano, ordem, ordem > 1 ? 1 : 2);
        for (const auto &[c, x] : v)
            test::insereConta(att(), id, QString::fromLatin1(c), x);
        return id;
    }
    // Copies the section found by code and overrides only its mode. The code must be one that
    // secaoPorCodigo finds, because the result is dereferenced at once.
    static SecaoDemonstrativo secao(const char *codigo, int modo)
    {
        SecaoDemonstrativo s = *secaoPorCodigo(QString::fromLatin1(codigo));
        s.modo = modo;
        return s;
    }
    // The PC selection is built from the database for that PC and then passed to
    // abreDemonstrativo.
    static Demonstrativo abre(int idPc, const SecaoDemonstrativo &s)
    {
        return abreDemonstrativo(att(), s, SelecaoPrestacao::daBase(att(), idPc));
    }
    // A linear search by account code. The pointer stays valid while d lives, and a missing
    // account gives null.
    static const LinhaDemonstrativo *linha(const Demonstrativo &d, const char *conta)
    {
        for (const LinhaDemonstrativo &l : d.linhas)
            if (l.conta.idConta == QLatin1String(conta))
                return &l;
        return nullptr;
    }

    // Set in SetUpTestSuite; the id statics below are filled in the same call.
    static test::TestDatabase *s_banco;
    static int s_a, s_a2012, s_a2011, s_a2011Orig, s_a2010, s_b, s_b2012, s_c, s_c2012, s_c2010, s_c2009;
};
test::TestDatabase *DemonstrativoTest::s_banco = nullptr;
int DemonstrativoTest::s_a, DemonstrativoTest::s_a2012, DemonstrativoTest::s_a2011, DemonstrativoTest::s_a2011Orig,
    DemonstrativoTest::s_a2010, DemonstrativoTest::s_b, DemonstrativoTest::s_b2012, DemonstrativoTest::s_c,
    DemonstrativoTest::s_c2012, DemonstrativoTest::s_c2010, DemonstrativoTest::s_c2009;

// The value of a computed cell: NAN for an empty one.
double celula(const LinhaDemonstrativo &l, const QString &campo)
{
    // Maps a field name to its member; any other name, such as "VALOR", reads the account value.
    const QVariant v = campo == QLatin1String("AV")                  ? l.av
                       : campo == QLatin1String("AVANTERIOR")        ? l.avAnterior
                       : campo == QLatin1String("AVANTERIOR2")       ? l.avAnterior2
                       : campo == QLatin1String("VALORANOANTERIOR")  ? l.valorAnoAnterior
                       : campo == QLatin1String("VALORANOANTERIOR2") ? l.valorAnoAnterior2
                       : campo == QLatin1String("AH")                ? l.ah
                       : campo == QLatin1String("AHANTERIOR")        ? l.ahAnterior
                       : campo == QLatin1String("AHANTERIOR2")       ? l.ahAnterior2
                                                                     : l.conta.valor;
    // Null and invalid cells become NAN, which the cases use to mean an empty cell.
    return v.isNull() || !v.isValid() ? NAN : v.toDouble();
}

// One expected cell: the mode the statement is opened in, the account row, the field name and the
// value.
struct CasoCelula {
    int modo;
    const char *conta;
    const char *campo;
    double esperado;  // NAN: empty
};

// Mode 0 indexes on the oldest usable year as 100. For 03., 250 → 500 → 1000 gives 100, 200, 400.
// For 03.01.01, 2010 is 0, so the base is 2011's 400 and 900 gives 225. For 03.01.03, 5000/10*100
// = 50000, which is at least 10000 and so left empty. Mode 3 subtracts consecutive years: 1000-500
// = 500 and 50-(-20) = 70.
TEST_F(DemonstrativoTest, CelulasDosTresAnosNosModos0e3)
{
    const CasoCelula casos[] = {
        // Mode 0: index on 2010 (100), AV against each statement's own level-1 row.
        {0, "03.", "VALOR", 1000},           {0, "03.", "VALORANOANTERIOR", 500},   {0, "03.", "VALORANOANTERIOR2", 250},
        {0, "03.", "AHANTERIOR2", 100},      {0, "03.", "AHANTERIOR", 200},         {0, "03.", "AH", 400},
        {0, "03.", "AV", 100},               {0, "03.", "AVANTERIOR", 100},         {0, "03.", "AVANTERIOR2", 100},
        {0, "03.01.", "AV", 80},             {0, "03.01.", "AVANTERIOR", 80},       {0, "03.01.", "AVANTERIOR2", 80},
        {0, "03.01.", "AH", 400},            {0, "03.01.", "AHANTERIOR", 200},
        // 2010 has zero: indexed on 2011 instead, 2010 not shown.
        {0, "03.01.01", "VALORANOANTERIOR2", NAN}, {0, "03.01.01", "AHANTERIOR2", NAN},
        {0, "03.01.01", "AHANTERIOR", 100},  {0, "03.01.01", "AH", 225},            {0, "03.01.01", "AV", 90},
        // A negative preceding value gives no index but is shown.
        {0, "03.01.02", "VALORANOANTERIOR", -20}, {0, "03.01.02", "AH", NAN},      {0, "03.01.02", "AHANTERIOR", NAN},
        // An index of 10000 or more is left empty.
        {0, "03.01.03", "AH", NAN},          {0, "03.01.03", "AHANTERIOR", 100},
        // A second level-1 row is measured against itself.
        {0, "03.02.", "AV", 100},            {0, "03.02.01", "AV", 25},             {0, "03.02.01", "AVANTERIOR", 100},
        // Rows of the chart without values.
        {0, "03.03.", "VALOR", NAN},         {0, "03.03.", "AV", NAN},              {0, "03.03.", "AH", NAN},
        // Mode 3: differences between consecutive years.
        {3, "03.", "AH", 500},               {3, "03.", "AHANTERIOR", 250},         {3, "03.", "AHANTERIOR2", NAN},
        {3, "03.01.01", "AH", 500},          {3, "03.01.01", "AHANTERIOR", 400},    {3, "03.01.02", "AH", 70},
        // No value in Y-1: the difference of Y stays empty.
        {3, "03.01.99", "AH", NAN},          {3, "03.01.99", "VALORANOANTERIOR", NAN},
        {3, "03.02.01", "AH", -50},          {3, "03.02.01", "AHANTERIOR", NAN},
    };
    // The same PC and section are opened in both modes, so only the horizontal analysis differs.
    const Demonstrativo d0 = abre(s_a2012, secao("3.1.3", 0));
    const Demonstrativo d3 = abre(s_a2012, secao("3.1.3", 3));
    for (const CasoCelula &c : casos) {
        const LinhaDemonstrativo *l = linha(c.modo == 0 ? d0 : d3, c.conta);
        // ASSERT stops the test here, so a missing row is never dereferenced.
        ASSERT_NE(l, nullptr) << c.conta;
        const double v = celula(*l, QString::fromLatin1(c.campo));
        // NAN never compares equal, so an empty cell is checked with isnan.
        if (std::isnan(c.esperado))
            EXPECT_TRUE(std::isnan(v)) << "modo " << c.modo << " " << c.conta << " " << c.campo << " = " << v;
        else
            EXPECT_NEAR(v, c.esperado, 1e-9) << "modo " << c.modo << " " << c.conta << " " << c.campo;
    }
}

// Both 2011 versions exist, and the amendment (ordem 2) is expected as Y-1. Its 500 appears rather
// than the first delivery's 999.
TEST_F(DemonstrativoTest, AnoAnteriorComDuasVersoesUsaMaiorOrdem)
{
    const Demonstrativo d = abre(s_a2012, secao("3.1.3", 0));
    EXPECT_EQ(d.anteriores.id1, s_a2011);
    EXPECT_EQ(d.anteriores.id2, s_a2010);
    EXPECT_EQ(linha(d, "03.")->valorAnoAnterior.toDouble(), 500.0);
}

// One case of visible columns: the PC to open, the mode and the expected field names and captions.
struct CasoColunas {
    const char *nome;
    int modo;
    int qual;  // 0 institution A, 1 B (single PC), 2 C (no Y-1)
    QStringList visiveis;
    QStringList titulos;  // captions of the visible value columns, in order
};

// Mode 0 shows values, AV, AH and PERC. Mode 3 drops AV and shows two "Var" columns. Mode 2 shows
// only values, and mode 1 only a yearless "Valor". With a single PC, AH and the earlier years are
// hidden. Without Y-1, 2009 fills the ...2 columns.
TEST_F(DemonstrativoTest, ColunasVisiveisETitulos)
{
    const CasoColunas casos[] = {
        {"tres anos, modo 0", 0, 0,
         {"IDCONTA", "NOME", "VALOR", "AV", "VALORANOANTERIOR", "AVANTERIOR", "VALORANOANTERIOR2", "AVANTERIOR2", "AH",
          "AHANTERIOR", "AHANTERIOR2", "PERC"},
         {"     Valor - 2012", "AV - 2012", "     Valor - 2011", "AV - 2011", "     Valor - 2010", "AV - 2010",
          " AH - 2012", " AH - 2011", " AH - 2010", "%"}},
        {"tres anos, modo 3", 3, 0,
         {"IDCONTA", "NOME", "VALOR", "VALORANOANTERIOR", "VALORANOANTERIOR2", "AH", "AHANTERIOR", "PERC"},
         {"     Valor - 2012", "     Valor - 2011", "     Valor - 2010", " Var - 2012", " Var - 2011", "%"}},
        {"tres anos, modo 2", 2, 0,
         {"IDCONTA", "NOME", "VALOR", "VALORANOANTERIOR", "VALORANOANTERIOR2", "PERC"},
         {"     Valor - 2012", "     Valor - 2011", "     Valor - 2010", "%"}},
        {"tres anos, modo 1", 1, 0, {"IDCONTA", "NOME", "VALOR", "PERC"}, {"              Valor ", "%"}},
        {"uma prestação, modo 0: AH escondido", 0, 1, {"IDCONTA", "NOME", "VALOR", "AV", "PERC"},
         {"     Valor - 2012", "AV - 2012", "%"}},
        {"sem Y-1, com Y-2 e Y-3", 0, 2, {"IDCONTA", "NOME", "VALOR", "AV", "VALORANOANTERIOR2", "AVANTERIOR2", "PERC"},
         {"     Valor - 2012", "AV - 2012", "     Valor - 2009", "AV - 2009", "%"}},
    };
    for (const CasoColunas &c : casos) {
        // qual selects A2012, B2012 or C2012.
        const int pc = c.qual == 0 ? s_a2012 : c.qual == 1 ? s_b2012 : s_c2012;
        const Demonstrativo d = abre(pc, secao("3.1.3", c.modo));
        EXPECT_EQ(d.camposVisiveis(), c.visiveis) << c.nome;
        QStringList titulos;
        // Captions are gathered for every visible field except the code and name. coluna must find
        // each visible field, because its result is dereferenced.
        for (const QString &campo : d.camposVisiveis())
            if (campo != QLatin1String("IDCONTA") && campo != QLatin1String("NOME"))
                titulos << d.coluna(campo)->titulo;
        EXPECT_EQ(titulos, c.titulos) << c.nome;
    }
}

TEST_F(DemonstrativoTest, SemAnoAnteriorOSegundoMostraOAnoAntesDoPrimeiroEncontrado)
{
    // C has 2010 and 2009 but no 2011. Y-1 stays 0, and the second slot takes 2009, the year
    // before the first one found. The index is then 300/100*100 = 300.
    const Demonstrativo d = abre(s_c2012, secao("3.1.3", 0));
    EXPECT_EQ(d.anteriores.id1, 0);
    EXPECT_EQ(d.anteriores.id2, s_c2009);
    const LinhaDemonstrativo *l = linha(d, "03.");
    EXPECT_EQ(l->valorAnoAnterior2.toDouble(), 100.0);
    EXPECT_EQ(l->ah.toDouble(), 300.0);  // computed, though its column is hidden
    EXPECT_TRUE(l->valorAnoAnterior.isNull());
}

TEST_F(DemonstrativoTest, FormasDaConsulta)
{
    // The whole chart of the range for 3.1.1-3.1.6; only the PC's accounts for the others.
    const Demonstrativo receitas = abre(s_b2012, secao("3.1.3", 0));
    // For 3.1.3, B's statement lists every chart row in range 03, including the accounts B lacks.
    QStringList contas;
    for (const LinhaDemonstrativo &l : receitas.linhas)
        contas << l.conta.idConta;
    EXPECT_EQ(contas, (QStringList{"03.", "03.01.", "03.01.01", "03.01.02", "03.01.03", "03.01.99", "03.02.",
                                   "03.02.01", "03.03."}));
    // For 3.1.7, only A2012's own accounts appear. The expected names carry blanks before them:
    // one for level 1, five for level 3 and seven for 12.01, which has no level.
    const Demonstrativo doar = abre(s_a2012, *secaoPorCodigo(QStringLiteral("3.1.7")));
    contas.clear();
    QStringList nomes;
    for (const LinhaDemonstrativo &l : doar.linhas)
        contas << l.conta.idConta, nomes << l.nome;
    EXPECT_EQ(contas, (QStringList{"12.", "12.01", "12.02"}));
    EXPECT_EQ(nomes, (QStringList{" ORIGENS", "       Do resultado", "     De terceiros"}));
    // DOAR is mode 3: 12.02 has no 2011 value, so its difference stays empty.
    EXPECT_TRUE(linha(doar, "12.02")->ah.isNull());
    // 12.01 gives 100 - 150 = -50.
    EXPECT_EQ(linha(doar, "12.01")->ah.toDouble(), -50.0);
}

TEST_F(DemonstrativoTest, DataSetDoDemonstrativo)
{
    const Demonstrativo d = abre(s_a2012, secao("3.1.3", 0));
    DataSet ds;
    // The statement becomes a DataSet with one record per row and the same visible fields.
    preencheDataSet(d, ds);
    ASSERT_EQ(ds.quantidade(), int(d.linhas.size()));
    QStringList visiveis;
    for (int i : ds.camposVisiveis())
        visiveis << ds.campo(i).nome;
    EXPECT_EQ(visiveis, d.camposVisiveis());
    const int r = ds.procura(QStringLiteral("IDCONTA"), QStringLiteral("03.01."));
    ASSERT_GE(r, 0);
    // Values are shown with comma decimals: 800 becomes "800,00", AV 80 becomes "80,0" and the
    // index 400 becomes "400".
    EXPECT_EQ(ds.texto(r, ds.indiceCampo(QStringLiteral("VALOR"))), QStringLiteral("800,00"));
    EXPECT_EQ(ds.texto(r, ds.indiceCampo(QStringLiteral("AV"))), QStringLiteral("80,0"));
    EXPECT_EQ(ds.texto(r, ds.indiceCampo(QStringLiteral("AH"))), QStringLiteral("400"));
    EXPECT_EQ(ds.campo(QStringLiteral("VALORANOANTERIOR"))->titulo, QStringLiteral("     Valor - 2011"));
}

// The printout: the value columns the grid shows, indents and bold by level.
TEST_F(DemonstrativoTest, ImpressaoDoDemonstrativo)
{
    const Demonstrativo d = abre(s_a2012, secao("3.1.3", 0));
    // The printed table uses the grid's captions without leading blanks and adds "Conta" first.
    const TabelaRelatorio t = tabelaDemonstrativo(d);
    QStringList titulos;
    for (const ColunaRelatorio &c : t.colunas)
        titulos << c.titulo;
    EXPECT_EQ(titulos, (QStringList{"Conta", "Valor - 2012", "AV - 2012", "Valor - 2011", "AV - 2011", "Valor - 2010",
                                    "AV - 2010", "AH - 2012", "AH - 2011", "AH - 2010"}));
    struct Caso {
        const char *conta;
        int recuo;
        bool negrito;
        QStringList inicio;  // the first cells
    };
    // For 03.01.03, 5000 prints as "5.000,00" with AV 500. Its 2011 value of 10 gives AV
    // 10/500*100 = 2,0. 2010 and the index over 10000 print as empty cells.
    const Caso casos[] = {
        {"03.", 1, true, {"RECEITAS TOTAIS", "1.000,00", "100,0", "500,00", "100,0", "250,00", "100,0", "400"}},
        {"03.01.", 2, true, {"RECEITAS OPERACIONAIS", "800,00", "80,0"}},
        {"03.01.03", 4, false, {"Vendas", "5.000,00", "500,0", "10,00", "2,0", "", "", ""}},
        {"03.01.99", 4, true, {"Outras", "120,00", "12,0"}},  // a generic account keeps the indent before it
        {"03.02.01", 3, true, {"Financeiras", "50,00", "25,0"}},
        {"03.03.", 2, true, {"SEM VALOR", "", ""}},
    };
    for (const Caso &c : casos) {
        int i = 0;
        // The row's index is taken from d.linhas and used in t.linhas, which assumes the table
        // keeps the statement's row order.
        while (i < int(d.linhas.size()) && d.linhas[size_t(i)].conta.idConta != QLatin1String(c.conta))
            ++i;
        ASSERT_LT(i, int(t.linhas.size())) << c.conta;
        const LinhaRelatorio &l = t.linhas[size_t(i)];
        EXPECT_EQ(l.recuo, c.recuo) << c.conta;
        EXPECT_EQ(l.negrito, c.negrito) << c.conta;
        EXPECT_EQ(l.celulas.mid(0, c.inicio.size()), c.inicio) << c.conta;
        // Each printed row has exactly one cell per column, empty cells included.
        EXPECT_EQ(l.celulas.size(), t.colunas.size()) << c.conta;
    }
    // Mode 2 prints the values only; a row without a level has no indent and no bold.
    const Demonstrativo doar = abre(s_a2012, secao("3.1.7", 2));
    EXPECT_EQ(colunasImpressas(doar), (QStringList{"VALOR", "VALORANOANTERIOR", "VALORANOANTERIOR2"}));
    // Row 1 is 12.01, the account with no level.
    const LinhaRelatorio &semNivel = tabelaDemonstrativo(doar).linhas.at(1);
    EXPECT_EQ(semNivel.celulas.first(), QStringLiteral("Do resultado"));
    EXPECT_EQ(semNivel.recuo, 0);
    EXPECT_FALSE(semNivel.negrito);

    DadosRelatorioDemonstrativo dados;
    dados.entidade = QStringLiteral("FUNDAÇÃO A");
    dados.orgao = QStringLiteral("Promotoria de Fundações");
    // Code 1 gives the text saying DIRF is required. Code 2 and a null code give the text saying
    // it is not.
    dados.textoFinal = textoDirf(1);
    const DocumentoRelatorio doc = documentoDemonstrativo(*secaoPorCodigo(QStringLiteral("3.1.3")), d, dados);
    // Statements print in landscape with a right margin of 6.35.
    EXPECT_EQ(doc.orientacao, OrientacaoPagina::Paisagem);
    EXPECT_EQ(doc.titulo, QStringLiteral("Demonstrativos"));
    EXPECT_EQ(doc.cabecalho.titulo, QStringLiteral("Demonstrativos Financeiros: Receitas"));
    EXPECT_EQ(doc.cabecalho.subtitulos,
              (QStringList{"FUNDAÇÃO A", "Ano-base: 2012", "Promotoria de Fundações"}));
    EXPECT_DOUBLE_EQ(doc.margens.direita, 6.35);
    EXPECT_TRUE(doc.corpoHtml.contains(QStringLiteral("A Instituição está obrigada a apresentar a DIRF.")));
    EXPECT_EQ(textoDirf(2), QStringLiteral("A Instituição NÂO está obrigada a apresentar a DIRF."));
    EXPECT_EQ(textoDirf(QVariant()), QStringLiteral("A Instituição NÂO está obrigada a apresentar a DIRF."));
}

// Rows from another source (as the indicators across years use it), and a
// preceding year that cannot be read: left out, its columns hidden.
TEST(AbreDemonstrativo, OutraFonteEAnoIlegivel)
{
    // A selection built by hand, with no database: the open PC 1 and its institution's list,
    // newest first.
    SelecaoPrestacao s;
    s.idPrestacao = 1;
    s.ano = 2012;
    s.pcsDaInstituicao = {{1, 2012}, {2, 2011}, {3, 2010}};
    SecaoDemonstrativo secao = *secaoPorCodigo(QStringLiteral("3.1.5"));  // mode 2
    auto linha = [](double v) {
        ContaLida c;
        c.idConta = QStringLiteral("1.1");
        c.nomeConta = QStringLiteral("Liquidez");
        c.nivel = 4;
        c.valor = v;
        return Extrato{c};
    };
    // The reader throws for PC 3 (2010), so that year is left out and Y-2 stays 0 with its columns
    // hidden. It returns 1.5 for the open PC and 1.2 for 2011.
    const Demonstrativo d = abreDemonstrativo(secao, s, [&](int id) -> Extrato {
        if (id == 3)
            throw std::runtime_error("ilegível");
        return linha(id == 1 ? 1.5 : 1.2);
    });
    EXPECT_EQ(d.anteriores.id1, 2);
    EXPECT_EQ(d.anteriores.id2, 0);
    EXPECT_EQ(d.camposVisiveis(), (QStringList{"IDCONTA", "NOME", "VALOR", "VALORANOANTERIOR"}));
    ASSERT_EQ(d.linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(d.linhas[0].valorAnoAnterior.toDouble(), 1.2);
    // A level-4 row's name is shown after seven blanks.
    EXPECT_EQ(d.linhas[0].nome, QStringLiteral("       Liquidez"));
}

// The choice of the preceding PCs from the PC list alone.
TEST(EscolheAnteriores, PelaListaDaPrestacaoAberta)
{
    // escolheAnteriores works from the list order alone. With two 2011 entries, the one listed
    // first (5) wins. Without Y-1, the second slot takes the year before the first one found (2009
    // after 2010). With Y-1 present, a gap to 2009 leaves the second slot empty. If the open PC is
    // missing from the list or is the oldest, every field is zero.
    struct Caso {
        const char *nome;
        std::vector<SelecaoPrestacao::Pc> lista;
        int aberta;
        AnosAnteriores esperado;
    };
    const Caso casos[] = {
        {"Y-1 e Y-2", {{1, 2012}, {2, 2011}, {3, 2010}}, 1, {2, 2011, 3, 2010}},
        {"duas versões de Y-1", {{1, 2012}, {5, 2011}, {2, 2011}, {3, 2010}}, 1, {5, 2011, 3, 2010}},
        {"aberta é a primeira versão de Y", {{9, 2012}, {1, 2012}, {2, 2011}}, 1, {2, 2011, 0, 0}},
        {"sem Y-1", {{1, 2012}, {3, 2010}, {4, 2009}}, 1, {0, 0, 4, 2009}},
        {"buraco depois de Y-1", {{1, 2012}, {2, 2011}, {4, 2009}}, 1, {2, 2011, 0, 0}},
        {"única", {{1, 2012}}, 1, {}},
        {"aberta não está na lista", {{2, 2011}}, 1, {}},
        {"aberta é a mais antiga", {{1, 2012}, {2, 2011}}, 2, {}},
    };
    for (const Caso &c : casos) {
        SelecaoPrestacao s;
        s.idPrestacao = c.aberta;
        s.pcsDaInstituicao = c.lista;
        // The expected values are written in the order id1, ano1, id2, ano2 and compared field by
        // field.
        const AnosAnteriores a = escolheAnteriores(s);
        EXPECT_EQ(a.id1, c.esperado.id1) << c.nome;
        EXPECT_EQ(a.ano1, c.esperado.ano1) << c.nome;
        EXPECT_EQ(a.id2, c.esperado.id2) << c.nome;
        EXPECT_EQ(a.ano2, c.esperado.ano2) << c.nome;
    }
}

}  // namespace
