// The selection builder against the statement lines it must produce, branch by
// branch, for the main window and the labels window, and the escaping of the
// values that come from data.
#include "queries/MontaSelecao.h"

#include "app/Cp1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kovan;

namespace {

// Converts to std::string so a failed comparison prints the differing statement lines readably.
std::vector<std::string> v(const QStringList &l)
{
    std::vector<std::string> r;
    for (const QString &s : l)
        r.push_back(s.toStdString());
    return r;
}

// The two head lines passed to the builder; every result is expected to start with them unchanged.
const QStringList kCabeca = {QStringLiteral("SELECT i.*"), QStringLiteral("FROM Instituicoes i")};

// Join blocks as the statement must read them.
QStringList juncoes(const QStringList &prestacao, const QString &conta = QStringLiteral(" and cd.idConta='01.'"),
                    const QStringList &extra = {},
                    const QStringList &endereco = {
                        QStringLiteral("left join Municipios mn        on (i.idMunicipio=mn.idMunicipio)"),
                        QStringLiteral("left join UF                   on (i.idUF=uf.idUF)")})
{
    // The first line leaves the PC join's "on (" open, so the prestacao lines must close it. extra
    // goes between the registration-data join and the areas join, endereco sets which town and
    // state are joined (by default the institution's own), and conta closes the accounts join,
    // with account '01.' by default.
    QStringList l;
    l << QStringLiteral("left join Prestacoes pt        on (i.idInstituicao=pt.idInstituicao and ");
    l << prestacao;
    l << QStringLiteral("left join DadosCadastrais dc   on (pt.idPrestacao=dc.idPrestacao) ");
    l << extra;
    l << QStringLiteral("left join PlanoAreas pa        on (dc.PRINCIPALAREAATUACAO=pa.idConta)");
    l << endereco;
    l << QStringLiteral("left join ContasDemonstrativos cd on (pt.idPrestacao=cd.idPrestacao");
    l << conta;
    l << QStringLiteral(")");
    return l;
}

// kUltima joins the institution's latest PC; kAno2008 joins the 2008 PC whose reference signature
// is empty or null, that is, the version not replaced by an amendment.
const QStringList kUltima = {QStringLiteral(" i.UltimaPrestacao=pt.idPrestacao)")};
const QStringList kAno2008 = {QStringLiteral(" pt.Ano=2008 and "),
                              QStringLiteral(" (pt.AssinaturaReferencia=\"\" or pt.AssinaturaReferencia is null)) ")};

// naoEm chooses "not in" over "in". A year below 1 matches the latest PC, and any other year
// matches that year's version in force. meio holds the lines placed before the closing
// parenthesis; its default single empty line is what the builder writes when there is no PC
// condition.
QStringList subSelecao(bool naoEm, int ano, const QStringList &meio = {QString()})
{
    QStringList l;
    l << (naoEm ? QStringLiteral("and  i.idInstituicao not in (") : QStringLiteral("and  i.idInstituicao in ("));
    l << QStringLiteral("  Select p.idInstituicao") << QStringLiteral("  From Instituicoes, Prestacoes p")
      << QStringLiteral("  left join DadosCadastrais c on (p.idPrestacao=c.idPrestacao)");
    if (ano < 1) {
        l << QStringLiteral("  Where Instituicoes.UltimaPrestacao=p.idPrestacao ");
    } else {
        l << QStringLiteral("  Where Instituicoes.idInstituicao=p.idInstituicao ");
        l << QStringLiteral("  and p.Ano=%1 and (p.AssinaturaReferencia=\"\" or p.AssinaturaReferencia is null)").arg(ano);
    }
    l << meio;
    l << QStringLiteral("  )");
    return l;
}

// prepara adjusts the base option and context for one case. A nonzero idInstituicao asks for that
// institution alone, and etiquetas carries the labels window's choices; the default is the main
// window.
struct Caso {
    const char *nome;
    std::function<void(OpcaoConsulta &, ContextoSelecao &)> prepara;
    QStringList esperado;  // everything after the two head lines
    int idInstituicao = 0;
    EtiquetasSelecao etiquetas = {};
};

// Base option: query 10 with situation 8, which adds no condition but joins the PC of the year.
// State "1" and district 1 add no condition, and ordem 1 orders by name.
OpcaoConsulta opcaoBase()
{
    OpcaoConsulta o;
    o.idOpcao = 10;
    o.situacao = 8;
    o.idUF = QStringLiteral("1");
    o.idComarca = 1;
    o.ordem = 1;
    // The default options text holds the keys Situacao, Municipio and ClassificacaoSociedade set
    // to "não"; the inversion cases replace those entries.
    o.selecao = selecaoPadrao();
    return o;
}

// Base context: office state 31, year 2008, and current district 31000 with 3 municipalities,
// whose capital is 3106200.
ContextoSelecao contextoBase()
{
    ContextoSelecao c;
    c.idUFEstado = QStringLiteral("31");
    c.ano = 2008;
    c.idComarcaAtual = 31000;
    c.municipiosComarcaAtual = 3;
    c.municipioCapital = QStringLiteral("3106200");
    return c;
}

// kFim closes the where parenthesis. kOpcaoVazia is the empty line written where the
// SQLInstituicao option would go. kOrdemNome is the clause for ordem 1.
const QString kFim = QStringLiteral(")");
const QString kOpcaoVazia;
const QString kOrdemNome = QStringLiteral("order by i.Nome");

// A null QVariant bound means the account has no lower or upper limit.
OpcaoConta conta(const QString &id, QVariant v1 = {}, QVariant v2 = {})
{
    OpcaoConta c;
    c.idConta = id;
    c.valor1 = v1;
    c.valor2 = v2;
    return c;
}

// Each case starts from a fresh base option and context, so one case's changes never reach the
// next.
void confere(const std::vector<Caso> &casos)
{
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        OpcaoConsulta o = opcaoBase();
        ContextoSelecao c = contextoBase();
        caso.prepara(o, c);
        const QStringList obtido = MontaSelecao(kCabeca, o, c, caso.idInstituicao, caso.etiquetas);
        EXPECT_EQ(v(obtido), v(kCabeca + caso.esperado));
    }
}

// Queries 0 and 1 drop every condition but SQLInstituicao, which fills the option line, while the
// first account still sets the accounts join. Query 0 with ordem 0 ends with no order clause.
TEST(MontaSelecao, QueriesZeroAndOneSelectEveryInstitutionWhateverTheirCriteria)
{
    auto criterios = [](OpcaoConsulta &o) {
        o.situacao = 7;
        o.idUF = QStringLiteral("2");
        o.idMunicipio = QStringLiteral("CAPITAL");
        o.idComarca = 2;
        o.classificacaoSociedade = 1;
        o.area = QStringLiteral("1.01");
        o.contas = {conta(QStringLiteral("2.1."), 10.0)};
        o.selecao = QStringLiteral("Situacao=SIM\r\nSQLInstituicao=and i.Sigla<>''");
    };
    confere({
        {"query 1",
         [&](OpcaoConsulta &o, ContextoSelecao &) { criterios(o); o.idOpcao = 1; },
         juncoes(kUltima, QStringLiteral(" and cd.idConta='2.1.'"))
             + QStringList{QStringLiteral("where (i.idInstituicao>0 "), kFim, QStringLiteral("and i.Sigla<>''"), kOrdemNome}},
        {"query 0",
         [&](OpcaoConsulta &o, ContextoSelecao &) { criterios(o); o.idOpcao = 0; o.ordem = 0; },
         juncoes(kUltima, QStringLiteral(" and cd.idConta='2.1.'"))
             + QStringList{QStringLiteral("where (i.idInstituicao>0 "), kFim, QStringLiteral("and i.Sigla<>''")}},
    });
}

// The latest PC is joined for situations 0 and 1 or when there is no year; otherwise the year's
// version in force. Situation 1 excludes institutions through the sub-select, and 7 includes them
// unless Prestacao=sim inverts it. Situations 3 and 5 test the institution's own situation, and 5
// also requires a PC of the year.
TEST(MontaSelecao, SituationsAndThePcSubSelect)
{
    confere({
        {"situation 1 with a year: institutions without a PC of that year",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 1; },
         juncoes(kUltima) + QStringList{QStringLiteral("where (i.idInstituicao>0 ")} + subSelecao(true, 2008)
             + QStringList{kFim, kOpcaoVazia, kOrdemNome}},
        {"situation 1 without a year: without any PC",
         [](OpcaoConsulta &o, ContextoSelecao &c) { o.situacao = 1; c.ano = 0; },
         juncoes(kUltima) + QStringList{QStringLiteral("where (i.idInstituicao>0 ")} + subSelecao(true, 0)
             + QStringList{kFim, kOpcaoVazia, kOrdemNome}},
        {"situation 7: PC of the year, version in force joined",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; },
         juncoes(kAno2008) + QStringList{QStringLiteral("where (i.idInstituicao>0 ")} + subSelecao(false, 2008)
             + QStringList{kFim, kOpcaoVazia, kOrdemNome}},
        {"PRESTACAO=SIM turns situation 7 into not in",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.selecao += QStringLiteral("\r\nPrestacao=sim"); },
         juncoes(kAno2008) + QStringList{QStringLiteral("where (i.idInstituicao>0 ")} + subSelecao(true, 2008)
             + QStringList{kFim, kOpcaoVazia, kOrdemNome}},
        {"situation 7 without a year joins the latest PC",
         [](OpcaoConsulta &o, ContextoSelecao &c) { o.situacao = 7; c.ano = 0; },
         juncoes(kUltima) + QStringList{QStringLiteral("where (i.idInstituicao>0 ")} + subSelecao(false, 0)
             + QStringList{kFim, kOpcaoVazia, kOrdemNome}},
        {"situation 3: institution situation only",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 3; },
         juncoes(kAno2008) + QStringList{QStringLiteral("where (i.idInstituicao>0 "), QStringLiteral("and  i.Situacao=3"),
                                         kFim, kOpcaoVazia, kOrdemNome}},
        {"situation 3 inverted",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 3; o.selecao.replace(QStringLiteral("Situacao=não"), QStringLiteral("Situacao=Sim")); },
         juncoes(kAno2008) + QStringList{QStringLiteral("where (i.idInstituicao>0 "), QStringLiteral("and  i.Situacao<>3"),
                                         kFim, kOpcaoVazia, kOrdemNome}},
        {"situation 5: institution situation and a PC of the year",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 5; },
         juncoes(kAno2008) + QStringList{QStringLiteral("where (i.idInstituicao>0 "), QStringLiteral("and  i.Situacao=5")}
             + subSelecao(false, 2008) + QStringList{kFim, kOpcaoVazia, kOrdemNome}},
        {"situation 0: no condition, latest PC",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 0; },
         juncoes(kUltima) + QStringList{QStringLiteral("where (i.idInstituicao>0 "), kFim, kOpcaoVazia, kOrdemNome}},
        {"situation 8: no condition, PC of the year",
         [](OpcaoConsulta &, ContextoSelecao &) {},
         juncoes(kAno2008) + QStringList{QStringLiteral("where (i.idInstituicao>0 "), kFim, kOpcaoVazia, kOrdemNome}},
    });
}

TEST(MontaSelecao, FixedPcSituationsOfSevenQueries)
{
    // Pairs of query id and the PC situation it fixes: 49 gives pt.SITUACAO=6, and query 50 maps
    // to 0, which adds no line.
    const std::pair<int, int> tabela[] = {{49, 6}, {46, 7}, {35, 1}, {43, 2}, {41, 3}, {48, 4}, {47, 5}, {50, 0}};
    std::vector<Caso> casos;
    for (const auto &[consulta, situacao] : tabela) {
        QStringList esperado = juncoes(kAno2008) + QStringList{QStringLiteral("where (i.idInstituicao>0 ")};
        if (situacao > 0)
            esperado << QStringLiteral("  and pt.SITUACAO=%1").arg(situacao);
        esperado << kFim << kOpcaoVazia << kOrdemNome;
        casos.push_back({"fixed situation", [consulta](OpcaoConsulta &o, ContextoSelecao &) { o.idOpcao = consulta; },
                         esperado});
    }
    confere(casos);
}

// An institution's municipality is its office municipality when one is set, else its registered
// one, so each municipality condition tests both branches.
TEST(MontaSelecao, StatesDistrictsAndMunicipalities)
{
    const QStringList semAno = juncoes(kAno2008);
    const QString onde = QStringLiteral("where (i.idInstituicao>0 ");
    const QString propria = QStringLiteral("  and i.epUF='31'");
    // op is "=" or "<>", and codigo is the municipality code, or the word CAPITAL when the context
    // has no capital code.
    auto municipio = [](const QString &op, const QString &codigo) {
        return QStringList{
            QStringLiteral("and  (((i.epMunicipio='') and (i.idMunicipio%1'%2')) ").arg(op, codigo),
            QStringLiteral("  or  ((i.epMunicipio<>'') and (i.epMunicipio%1'%2'))) ").arg(op, codigo)};
    };
    // A selected district restricts institutions to the municipalities of the context's current
    // district 31000, not to the district id chosen in the option.
    const QStringList comarca = {QStringLiteral("  and i.epMunicipio in ("), QStringLiteral("    Select Distinct idMunicipio"),
                                 QStringLiteral("    From MunicipioComarca"), QStringLiteral("    where idComarca=31000"),
                                 QStringLiteral("    )")};
    const QStringList fim = {kFim, kOpcaoVazia, kOrdemNome};
    confere({
        {"own state", [](OpcaoConsulta &o, ContextoSelecao &) { o.idUF = QStringLiteral("2"); },
         semAno + QStringList{onde, propria} + fim},
        {"other states, no municipality condition",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = QStringLiteral("Outra UF"); },
         semAno + QStringList{onde, QStringLiteral("  and i.idUF<>'31'")} + fim},
        {"interior in lower case with Municipio=não: own state, capital excluded",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = QStringLiteral("interior"); },
         semAno + QStringList{onde, propria} + municipio(QStringLiteral("<>"), QStringLiteral("3106200")) + fim},
        {"capital", [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = QStringLiteral("CAPITAL"); },
         semAno + QStringList{onde, propria} + municipio(QStringLiteral("="), QStringLiteral("3106200")) + fim},
        {"capital inverted by the option", [](OpcaoConsulta &o, ContextoSelecao &) {
             o.idMunicipio = QStringLiteral("Capital");
             o.selecao.replace(QStringLiteral("Municipio=não"), QStringLiteral("MUNICIPIO=sim"));
         },
         semAno + QStringList{onde, propria} + municipio(QStringLiteral("<>"), QStringLiteral("3106200")) + fim},
        {"capital without a district named CAPITAL keeps the word",
         [](OpcaoConsulta &o, ContextoSelecao &c) { o.idMunicipio = QStringLiteral("CAPITAL"); c.municipioCapital.clear(); },
         semAno + QStringList{onde, propria} + municipio(QStringLiteral("="), QStringLiteral("CAPITAL")) + fim},
        {"one municipality", [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = QStringLiteral("3100104"); },
         semAno + QStringList{onde} + municipio(QStringLiteral("="), QStringLiteral("3100104")) + fim},
        {"one municipality inverted", [](OpcaoConsulta &o, ContextoSelecao &) {
             o.idMunicipio = QStringLiteral("3100104");
             o.selecao = QStringLiteral("municipio=SIM");
         },
         semAno + QStringList{onde} + municipio(QStringLiteral("<>"), QStringLiteral("3100104")) + fim},
        {"selected district", [](OpcaoConsulta &o, ContextoSelecao &) { o.idComarca = 2; },
         semAno + QStringList{onde} + comarca + fim},
        {"selected district without municipalities adds nothing",
         [](OpcaoConsulta &o, ContextoSelecao &c) { o.idComarca = 2; c.municipiosComarcaAtual = 0; },
         semAno + QStringList{onde} + fim},
        {"everything together, in order", [](OpcaoConsulta &o, ContextoSelecao &) {
             // Query 41 fixes PC situation 3, so the result shows the order of the conditions: PC
             // situation, own state, district, municipality, institution situation, then legal
             // nature.
             o.idOpcao = 41;
             o.idUF = QStringLiteral("2");
             o.idComarca = 2;
             o.idMunicipio = QStringLiteral("3100104");
             o.situacao = 2;
             o.classificacaoSociedade = 2;
         },
         semAno + QStringList{onde, QStringLiteral("  and pt.SITUACAO=3"), propria} + comarca
             + municipio(QStringLiteral("="), QStringLiteral("3100104"))
             + QStringList{QStringLiteral("and  i.Situacao=2"), QStringLiteral("and  i.ClassificacaoSociedade=2")} + fim},
        {"legal nature inverted", [](OpcaoConsulta &o, ContextoSelecao &) {
             o.classificacaoSociedade = 11;
             o.selecao.replace(QStringLiteral("ClassificacaoSociedade=não"), QStringLiteral("classificacaosociedade=SIM"));
         },
         semAno + QStringList{onde, QStringLiteral("and  i.ClassificacaoSociedade<>11")} + fim},
    });
}

// These criteria only count inside the PC sub-select. When situation 3 builds no sub-select, they
// only change which account the join uses.
TEST(MontaSelecao, OptionsAreasAndAccountsInsideTheSubSelect)
{
    const QString onde = QStringLiteral("where (i.idInstituicao>0 ");
    // With an area list, the sub-select reads the chosen areas from OpcoesAreas by the query's id,
    // 10, rather than writing them inline.
    const QStringList areas = {QStringLiteral("  and p.idPrestacao in ("), QStringLiteral("    Select Distinct idPrestacao"),
                               QStringLiteral("    From ContasAreas"), QStringLiteral("    Where idArea in ("),
                               QStringLiteral("      Select idArea"), QStringLiteral("      From OpcoesAreas"),
                               QStringLiteral("      where idOpcao=10"), QStringLiteral("    )"), QStringLiteral("  )")};
    // With two or more accounts, the bounds are read from OpcoesContas by query id, and a null
    // bound there passes any value. With a single account, its bounds are written inline as
    // numbers.
    const QStringList contas = {QStringLiteral("  and p.idPrestacao in ("), QStringLiteral("    Select Distinct idPrestacao"),
                                QStringLiteral("    From ContasDemonstrativos cd, OpcoesContas oc"),
                                QStringLiteral("    Where cd.idConta=oc.idConta"), QStringLiteral("    and oc.idOpcao=10"),
                                QStringLiteral("    and (oc.Valor1 is null or cd.Valor>=oc.Valor1)"),
                                QStringLiteral("    and (oc.Valor2 is null or cd.Valor<=oc.Valor2)"), QStringLiteral("  )")};
    const QStringList fim = {kFim, kOpcaoVazia, kOrdemNome};
    confere({
        {"PC situation, extra PC SQL and the main area",
         [](OpcaoConsulta &o, ContextoSelecao &) {
             o.situacao = 7;
             o.area = QStringLiteral("1.01");
             o.selecao += QStringLiteral("\r\nSituacaoPrestacao=6\r\nSQLPrestacao=  and p.Versao<>'1.0'");
         },
         juncoes(kAno2008) + QStringList{onde}
             + subSelecao(false, 2008, {QStringLiteral("  and p.Situacao=6"), QStringLiteral("  and p.Versao<>'1.0'"),
                                        QStringLiteral("  and c.PrincipalAreaAtuacao=\"1.01\"")})
             + fim},
        {"area list", [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.areas = {OpcaoArea{1, 10, "1.01", {}}, OpcaoArea{2, 10, "2.", {}}}; },
         juncoes(kAno2008) + QStringList{onde} + subSelecao(false, 2008, QStringList{QString()} + areas) + fim},
        {"one account with a lower bound 1234,5",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.contas = {conta(QStringLiteral("2.1."), 1234.5)}; },
         juncoes(kAno2008, QStringLiteral(" and cd.idConta='2.1.'")) + QStringList{onde}
             + subSelecao(false, 2008, {QString(), QStringLiteral("    and (cd.Valor>=1234.5) ")}) + fim},
        {"one account with both bounds",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.contas = {conta(QStringLiteral("2.1."), 1000.0, 0.01)}; },
         juncoes(kAno2008, QStringLiteral(" and cd.idConta='2.1.'")) + QStringList{onde}
             + subSelecao(false, 2008, {QString(), QStringLiteral("    and (cd.Valor>=1000) "), QStringLiteral("    and (cd.Valor<=0.01) ")})
             + fim},
        {"one account without bounds adds no line",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.contas = {conta(QStringLiteral("2.1."))}; },
         juncoes(kAno2008, QStringLiteral(" and cd.idConta='2.1.'")) + QStringList{onde} + subSelecao(false, 2008) + fim},
        {"two accounts, bounds 1000,50 and empty: the join uses the first",
         [](OpcaoConsulta &o, ContextoSelecao &) {
             o.situacao = 7;
             o.contas = {conta(QStringLiteral("1.1."), 1000.5), conta(QStringLiteral("2.1."))};
         },
         juncoes(kAno2008, QStringLiteral(" and cd.idConta='1.1.'")) + QStringList{onde}
             + subSelecao(false, 2008, QStringList{QString()} + contas) + fim},
        {"area and accounts only count inside the sub-select",
         [](OpcaoConsulta &o, ContextoSelecao &) {
             o.situacao = 3;
             o.area = QStringLiteral("1.01");
             o.areas = {OpcaoArea{1, 10, "1.01", {}}};
             o.contas = {conta(QStringLiteral("2.1."), 5.0)};
         },
         juncoes(kAno2008, QStringLiteral(" and cd.idConta='2.1.'"))
             + QStringList{onde, QStringLiteral("and  i.Situacao=3")} + fim},
        {"institution SQL after the conditions, case-insensitive key",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.selecao += QStringLiteral("\r\nsqlinstituicao=and i.CNPJ is not null"); },
         juncoes(kAno2008) + QStringList{onde, kFim, QStringLiteral("and i.CNPJ is not null"), kOrdemNome}},
        {"options on lines ended by bare line feeds",
         [](OpcaoConsulta &o, ContextoSelecao &) {
             o.situacao = 3;
             o.selecao = QStringLiteral("[Selecao invertida para os campos]\nSituacao=sim\nOrdem=i.CNPJ");
         },
         juncoes(kAno2008) + QStringList{onde, QStringLiteral("and  i.Situacao<>3"), kFim, kOpcaoVazia,
                                         QStringLiteral("order by i.CNPJ")}},
    });
}

// ORDEM values 1 to 8 map to fixed clauses; 0 and 9 produce no order line, and an Ordem option
// replaces any of them.
TEST(MontaSelecao, OrderClauses)
{
    const std::pair<int, const char *> tabela[] = {
        {1, "order by i.Nome"}, {2, "order by NomeMunicipio, i.Nome"}, {3, "order by UF.Sigla, i.Nome"},
        {4, "order by i.Situacao, i.Nome"}, {5, "order by PRINCIPALAREAATUACAO, i.Nome"}, {6, "order by Valor"},
        {7, "order by i.Identificacao"}, {8, "order by i.ClassificacaoSociedade"}, {0, nullptr}, {9, nullptr}};
    std::vector<Caso> casos;
    for (const auto &[ordem, clausula] : tabela) {
        QStringList esperado = juncoes(kAno2008) + QStringList{QStringLiteral("where (i.idInstituicao>0 "), kFim, kOpcaoVazia};
        if (clausula)
            esperado << QString::fromLatin1(clausula);
        casos.push_back({"ORDEM", [ordem](OpcaoConsulta &o, ContextoSelecao &) { o.ordem = ordem; }, esperado});
    }
    casos.push_back({"the option Ordem wins over ORDEM",
                     [](OpcaoConsulta &o, ContextoSelecao &) { o.ordem = 3; o.selecao += QStringLiteral("\r\nOrdem=i.CNPJ"); },
                     juncoes(kAno2008) + QStringList{QStringLiteral("where (i.idInstituicao>0 "), kFim, kOpcaoVazia,
                                                     QStringLiteral("order by i.CNPJ")}});
    confere(casos);
}

// With idInstituicao 123, the where block becomes a single equality and the order clause is kept.
// The label variants only change the extra join and which address the town and state joins use.
TEST(MontaSelecao, OneInstitutionAndTheLabelsVariants)
{
    const QString uma = QStringLiteral("where i.idInstituicao=123");
    const QString membros = QStringLiteral("left join DadosMembros m on  (m.idPrestacao   = pt.idPrestacao)");
    const QString balanco = QStringLiteral("left join DadosBalanco b on  (b.idPrestacao   = pt.idPrestacao)");
    const QStringList enderecoMembro = {QStringLiteral("left join Municipios mn        on (m.Municipio=mn.idMunicipio)"),
                                        QStringLiteral("left join UF                   on (m.Estado=uf.idUF)")};
    const QStringList enderecoRepresentante = {
        QStringLiteral("left join Municipios mn        on (dc.RLMunicipio=mn.idMunicipio)"),
        QStringLiteral("left join UF                   on (dc.RLUF=uf.idUF)")};
    const QStringList enderecoInstituicao = {QStringLiteral("left join Municipios mn        on (i.idMunicipio=mn.idMunicipio)"),
                                             QStringLiteral("left join UF                   on (i.idUF=uf.idUF)")};
    const QString conta = QStringLiteral(" and cd.idConta='01.'");
    auto nada = [](OpcaoConsulta &, ContextoSelecao &) {};
    confere({
        {"main window, one institution: no conditions, order kept", nada,
         juncoes(kAno2008) + QStringList{uma, kOrdemNome}, 123},
        {"labels to the institutions, legal representative at the institution's address", nada,
         juncoes(kAno2008) + QStringList{uma, kOrdemNome}, 123, {true, 0, 0, 0}},
        {"labels to the legal representative's home", nada,
         juncoes(kAno2008, conta, {}, enderecoRepresentante) + QStringList{uma, kOrdemNome}, 123, {true, 0, 1, 0}},
        {"labels in the accountant's care", nada,
         juncoes(kAno2008, conta, {balanco}, enderecoInstituicao) + QStringList{uma, kOrdemNome}, 123, {true, 0, 0, 1}},
        {"labels to the person responsible for the information", nada,
         juncoes(kAno2008, conta, {}, enderecoInstituicao) + QStringList{uma, kOrdemNome}, 123, {true, 0, 0, 2}},
        {"labels to the members at the institution's address", nada,
         juncoes(kAno2008, conta, {membros}, enderecoInstituicao) + QStringList{uma, kOrdemNome}, 123, {true, 1, 0, 0}},
        {"labels to the members' homes", nada,
         juncoes(kAno2008, conta, {membros}, enderecoMembro) + QStringList{uma, kOrdemNome}, 123, {true, 1, 1, 0}},
        {"members' homes with a stale accountant choice still join the member's town", nada,
         juncoes(kAno2008, conta, {membros}, enderecoMembro) + QStringList{uma, kOrdemNome}, 123, {true, 1, 1, 1}},
        {"all institutions for the labels keep the conditions", [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 3; },
         juncoes(kAno2008, conta, {membros}, enderecoMembro)
             + QStringList{QStringLiteral("where (i.idInstituicao>0 "), QStringLiteral("and  i.Situacao=3"), kFim, kOpcaoVazia, kOrdemNome},
         0, {true, 1, 1, 0}},
    });
}

// Values from data are written as literals with their quote character doubled, so a quote inside a
// code stays part of the string, and a non-numeric PC situation is quoted instead of written bare.
TEST(MontaSelecao, ValuesFromDataCannotEndTheirLiterals)
{
    const QString onde = QStringLiteral("where (i.idInstituicao>0 ");
    confere({
        {"municipality code with a quote",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = QStringLiteral("31') or (1=1"); },
         juncoes(kAno2008) + QStringList{onde,
                                         QStringLiteral("and  (((i.epMunicipio='') and (i.idMunicipio='31'') or (1=1')) "),
                                         QStringLiteral("  or  ((i.epMunicipio<>'') and (i.epMunicipio='31'') or (1=1'))) "),
                                         kFim, kOpcaoVazia, kOrdemNome}},
        {"area with double quotes",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.area = QStringLiteral("1\" or \"\"=\""); },
         juncoes(kAno2008) + QStringList{onde}
             + subSelecao(false, 2008, {QString(), QStringLiteral("  and c.PrincipalAreaAtuacao=\"1\"\" or \"\"\"\"=\"\"\"")})
             + QStringList{kFim, kOpcaoVazia, kOrdemNome}},
        {"account code with a quote",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.contas = {conta(QStringLiteral("1.'--"))}; },
         juncoes(kAno2008, QStringLiteral(" and cd.idConta='1.''--'")) + QStringList{onde, kFim, kOpcaoVazia, kOrdemNome}},
        {"office state with a quote",
         [](OpcaoConsulta &o, ContextoSelecao &c) { o.idUF = QStringLiteral("2"); c.idUFEstado = QStringLiteral("3'"); },
         juncoes(kAno2008) + QStringList{onde, QStringLiteral("  and i.epUF='3'''"), kFim, kOpcaoVazia, kOrdemNome}},
        {"a PC situation that is not a number stays a literal",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.selecao = QStringLiteral("SituacaoPrestacao=1 or 1=1"); },
         juncoes(kAno2008) + QStringList{onde} + subSelecao(false, 2008, {QStringLiteral("  and p.Situacao='1 or 1=1'"), QString()})
             + QStringList{kFim, kOpcaoVazia, kOrdemNome}},
    });
}

TEST(MontaSelecao, NumbersAndLiterals)
{
    const std::pair<double, const char *> numeros[] = {
        {1234.5, "1234.5"}, {1000.0, "1000"}, {0.01, "0.01"}, {-250.75, "-250.75"}, {0.0, "0"}, {123456789012.34, "123456789012.34"}};
    for (const auto &[valor, texto] : numeros)
        EXPECT_EQ(numeroSql(valor).toStdString(), texto);
    EXPECT_EQ(literalSql(QStringLiteral("O'Brien"), QLatin1Char('\'')).toStdString(), "'O''Brien'");
    EXPECT_EQ(literalSql(QStringLiteral("a\"b"), QLatin1Char('"')).toStdString(), "\"a\"\"b\"");
    EXPECT_EQ(literalSql(QString(), QLatin1Char('"')).toStdString(), "\"\"");
}

// Each line, including a final empty one, is written with CRLF after it, so three lines give three
// CRLFs, and the text is in code page 1252. The call returns false when the folder does not exist.
TEST(MontaSelecao, WritesSelecaoTxtInWindowsCodePage)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QStringList linhas = {QStringLiteral("SELECT i.*"), QStringLiteral("where i.Nome<>'Fundação'"), QString()};
    ASSERT_TRUE(gravaSelecao(linhas, pasta.path()));
    QFile f(pasta.filePath(QStringLiteral("Selecao.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("SELECT i.*\r\nwhere i.Nome<>'Funda\xe7\xe3o'\r\n\r\n"));
    EXPECT_FALSE(gravaSelecao(linhas, pasta.filePath(QStringLiteral("nao/existe"))));

    // The builder writes what it returns when given the home folder.
    const QStringList montadas = MontaSelecao(kCabeca, opcaoBase(), contextoBase(), 0, {}, pasta.path());
    // The file is reopened to read what MontaSelecao wrote when given the home folder, which must
    // match its returned lines joined the same way.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(fromCp1252(f.readAll()), montadas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace
