// The selection statements run against a real database: a small fixture of
// institutions in two states, with situations, legal natures, years,
// amendments, areas and account values, and for each kind of saved query the
// exact institutions its statement must list.
#include "queries/ConsultasBanco.h"
#include "queries/EdicaoConsultas.h"

#include "data/Database.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/referencia/CargaReferencia.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace kovan;

namespace {

using Nomes = std::vector<std::string>;

// Institutions: name, registered state and town, main-address state and town,
// situation, legal nature, CNPJ.
struct Instituicao {
    const char *nome, *idUF, *idMunicipio, *epUF, *epMunicipio;
    int situacao, classificacao;
    const char *cnpj;
};
// These six institutions are the most any query can list here. Their CNPJ values are all distinct,
// so a CNPJ sort has a single fixed outcome.
const Instituicao kInstituicoes[] = {
    {"A", "31", "3106200", "31", "3106200", 1, 1, "03"},   // capital
    {"B", "31", "3106200", "31", "3170206", 2, 2, "05"},   // registered at the capital, main address inland
    {"C", "35", "3550308", "35", "3550308", 1, 1, "01"},   // another state
    {"D", "31", "3106200", "31", "", 3, 1, "06"},          // no main-address town: the registered one counts
    {"E", "31", "3100104", "31", "3100104", 5, 11, "02"},
    {"F", "31", "3170206", "31", "3170206", 4, 1, "04"},
};

// PCs: institution, year, version, PC situation, replaced (a signature in
// ASSINATURAREFERENCIA), null reference instead of "", main area, account values, areas.
struct Prestacao {
    const char *instituicao;
    int ano, ordem, situacao;
    bool substituida, referenciaNula;
    const char *area;
    std::vector<std::pair<const char *, double>> contas;
    std::vector<const char *> areas;
};
// Rows come per institution in year and version order, because SetUpTestSuite marks each inserted
// PC as the latest. B's 2008 has two versions, and version 1, the replaced one, holds the small
// values (100 on 01.). A query that counted replaced versions would let B meet bounds only version
// 1 meets. E's reference is null, and F's only PC is from 2007.
const std::vector<Prestacao> kPrestacoes = {
    {"A", 2008, 1, 6, false, false, "1.01", {{"01.", 5000}, {"2.1.", 40}}, {"1.01"}},
    {"A", 2009, 1, 1, false, false, "1.01", {{"01.", 7000}}, {}},
    {"B", 2008, 1, 3, true, false, "2.", {{"01.", 100}}, {}},
    {"B", 2008, 2, 4, false, false, "2.", {{"01.", 2000}, {"2.1.", 900}}, {"2."}},
    {"C", 2009, 1, 1, false, false, "3.", {{"01.", 300}}, {}},
    {"E", 2008, 1, 2, false, true, "1.01", {{"01.", 500}}, {"1.01", "2."}},
    {"F", 2007, 1, 6, false, false, "2.", {{"01.", 50}}, {}},
};

// All tests share one database. The fixture rows are written once, and each test only clears and
// refills the option tables it uses.
class SelecaoBanco : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_banco = std::make_unique<test::TestDatabase>(test::TestDatabase::create());
        db::Attachment &att = s_banco->att();
        // The tables the selection reads, as the main database defines them.
        const char *tabelas[] = {"UF", "MUNICIPIOS", "COMARCAS", "MUNICIPIOCOMARCA", "PLANOAREAS",
                                 "PLANODEMONSTRATIVOS", "INSTITUICOES", "PRESTACOES", "DADOSCADASTRAIS",
                                 "CONTASDEMONSTRATIVOS", "CONTASAREAS", "DADOSMEMBROS", "DADOSBALANCO",
                                 "OPCOES", "OPCOESAREAS", "OPCOESCONTAS"};
        // Each table gets its definition, generator and trigger from the schema module. A part
        // that comes back empty is skipped, and a table missing from the schema stops the setup.
        for (const char *nome : tabelas) {
            const esquema::Tabela *t = esquema::tabela(QString::fromLatin1(nome));
            ASSERT_NE(t, nullptr) << nome;
            for (const QString &sql : {esquema::criaTabela(*t), esquema::criaGerador(*t), esquema::criaGatilho(*t)})
                if (!sql.isEmpty())
                    att.execute(sql);
        }
        // Districts 31000 and 31001 drive the context. 31000, named Capital, holds 3106200, and
        // 31001 holds the two inland towns 3170206 and 3100104. The two areas and two accounts are
        // the only codes the PCs use.
        const char *referencias[] = {
            "insert into UF (IDUF, UF, SIGLA) values ('31', 'Minas Gerais', 'MG')",
            "insert into UF (IDUF, UF, SIGLA) values ('35', 'São Paulo', 'SP')",
            "insert into Municipios values ('3106200', 'Belo Horizonte', '31')",
            "insert into Municipios values ('3100104', 'Abadia dos Dourados', '31')",
            "insert into Municipios values ('3170206', 'Uberlândia', '31')",
            "insert into Municipios values ('3550308', 'São Paulo', '35')",
            "insert into Comarcas (IDCOMARCA, NOME, IDUF) values (31000, 'Capital', '31')",
            "insert into Comarcas (IDCOMARCA, NOME, IDUF) values (31001, 'Uberlândia', '31')",
            "insert into MunicipioComarca (IDMUNICIPIO, IDCOMARCA) values ('3106200', 31000)",
            "insert into MunicipioComarca (IDMUNICIPIO, IDCOMARCA) values ('3170206', 31001)",
            "insert into MunicipioComarca (IDMUNICIPIO, IDCOMARCA) values ('3100104', 31001)",
            "insert into PlanoAreas values ('1.01', 'Saúde')",
            "insert into PlanoAreas values ('2.', 'Educação')",
            "insert into PlanoDemonstrativos (IDCONTA, NOMECONTA) values ('01.', 'Ativo Total')",
            "insert into PlanoDemonstrativos (IDCONTA, NOMECONTA) values ('2.1.', 'Passivo Circulante')",
        };
        for (const char *sql : referencias)
            att.execute(QString::fromUtf8(sql));

        for (const Instituicao &i : kInstituicoes) {
            // SIGLA is set to the institution's name, so the order by state acronym (MG before SP)
            // can be told apart from an order on the institution's own SIGLA.
            att.execute(QStringLiteral("insert into Instituicoes (NOME, IDUF, IDMUNICIPIO, EPUF, EPMUNICIPIO, SITUACAO, "
                                       "CLASSIFICACAOSOCIEDADE, CNPJ, SIGLA) values (:NOME, :IDUF, :IDMUNICIPIO, :EPUF, "
                                       ":EPMUNICIPIO, :SITUACAO, :CLASSIFICACAOSOCIEDADE, :CNPJ, :NOME)"),
                        {{"NOME", i.nome}, {"IDUF", i.idUF}, {"IDMUNICIPIO", i.idMunicipio}, {"EPUF", i.epUF},
                         {"EPMUNICIPIO", QString::fromLatin1(i.epMunicipio)}, {"SITUACAO", i.situacao},
                         {"CLASSIFICACAOSOCIEDADE", i.classificacao}, {"CNPJ", i.cnpj}});
            // The new id is read back as the largest one, which relies on the generator handing
            // out rising ids. The map lets PCs and tests refer to institutions by name.
            s_ids[i.nome] = int(att.scalar(QStringLiteral("select max(IDINSTITUICAO) from Instituicoes")).toLongLong());
        }
        for (const Prestacao &p : kPrestacoes) {
            const int idInst = s_ids.value(p.instituicao);
            // References come in three forms. A signature marks a replaced version, an empty
            // string marks a version in force, and a null (E) must also count as in force.
            const QVariant referencia = p.referenciaNula ? QVariant() : QVariant(p.substituida ? "AB12CD" : "");
            att.execute(QStringLiteral("insert into Prestacoes (IDINSTITUICAO, ANO, ORDEM, SITUACAO, ASSINATURAREFERENCIA, "
                                       "VERSAO) values (:I, :ANO, :ORDEM, :SITUACAO, :REF, :VERSAO)"),
                        {{"I", idInst}, {"ANO", p.ano}, {"ORDEM", p.ordem}, {"SITUACAO", p.situacao},
                         {"REF", referencia}, {"VERSAO", "1.0"}});
            const QVariant idPc = att.scalar(QStringLiteral("select max(IDPRESTACAO) from Prestacoes"));
            // Every PC's legal representative lives in 3100104 (Abadia dos Dourados). The labels
            // test uses this to tell the representative's join apart from the others.
            att.execute(QStringLiteral("insert into DadosCadastrais (IDPRESTACAO, PRINCIPALAREAATUACAO, RLMUNICIPIO, RLUF) "
                                       "values (:P, :AREA, '3100104', '31')"),
                        {{"P", idPc}, {"AREA", p.area}});
            for (const auto &[conta, valor] : p.contas)
                att.execute(QStringLiteral("insert into ContasDemonstrativos (IDCONTA, IDPRESTACAO, VALOR) values (:C, :P, :V)"),
                            {{"C", conta}, {"P", idPc}, {"V", valor}});
            for (const char *area : p.areas)
                att.execute(QStringLiteral("insert into ContasAreas (IDAREA, IDPRESTACAO) values (:A, :P)"),
                            {{"A", area}, {"P", idPc}});
            // Every PC's member lives in 3170206 (Uberlândia), which the labels variants for
            // members' homes must show as the town.
            att.execute(QStringLiteral("insert into DadosMembros (IDPRESTACAO, NOME, MUNICIPIO, ESTADO) "
                                       "values (:P, 'Membro', '3170206', '31')"),
                        {{"P", idPc}});
            // The latest PC: the newest version of the latest year (rows come in that order here).
            att.execute(QStringLiteral("update Instituicoes set ULTIMAPRESTACAO = :P where IDINSTITUICAO = :I"),
                        {{"P", idPc}, {"I", idInst}});
        }
    }

    static void TearDownTestSuite() { s_banco.reset(); }

    static db::Attachment &att() { return s_banco->att(); }

    // The default context is state "31" and district 31001, whose two towns give
    // municipiosComarcaAtual 2. A year of 0 is how a case asks for institutions that never
    // rendered.
    static ContextoSelecao contexto(int ano = 2008)
    {
        return leContexto(att(), QStringLiteral("31"), ano, QStringLiteral("31"), 31001);
    }

    // Saves a query with its areas and accounts, reads it back as the
    // program does and returns the names its statement lists, in order.
    static Nomes seleciona(OpcaoConsulta o, const ContextoSelecao &c, int idInstituicao = 0,
                           const EtiquetasSelecao &e = {}, const QStringList &cabeca = cabecalhoInstituicoes())
    {
        // The three option tables are emptied first, so the saved query's id, areas and accounts
        // cannot mix with rows left by an earlier case.
        att().execute(QStringLiteral("delete from Opcoes"));
        att().execute(QStringLiteral("delete from OpcoesAreas"));
        att().execute(QStringLiteral("delete from OpcoesContas"));
        // Areas and accounts are inserted here directly. The query is then read back with
        // leConsulta, so the statement is built from what the database returns, including how
        // VALOR1 and VALOR2 come back.
        const int id = gravaConsulta(att(), o);
        for (const OpcaoArea &a : o.areas)
            att().execute(QStringLiteral("insert into OpcoesAreas (IDOPCAO, IDAREA) values (:O, :A)"),
                          {{"O", id}, {"A", a.idArea}});
        for (const OpcaoConta &k : o.contas)
            att().execute(QStringLiteral("insert into OpcoesContas (IDOPCAO, IDCONTA, VALOR1, VALOR2) values (:O, :C, :V1, :V2)"),
                          {{"O", id}, {"C", k.idConta}, {"V1", k.valor1}, {"V2", k.valor2}});
        const auto lida = leConsulta(att(), id);
        EXPECT_TRUE(lida.has_value());
        const QStringList linhas = MontaSelecao(cabeca, *lida, c, idInstituicao, e);
        Nomes r;
        // Only NOME is collected, in the order the statement returns it. A db::Error from the
        // server propagates to the caller.
        for (const db::Row &linha : att().query(textoSelecao(linhas)))
            r.push_back(linha.value(QStringLiteral("NOME")).toString().toStdString());
        return r;
    }

    // Sorting turns a result into a set for the cases where only membership matters, not the
    // statement's order.
    static Nomes conjunto(Nomes n)
    {
        std::sort(n.begin(), n.end());
        return n;
    }

    static std::unique_ptr<test::TestDatabase> s_banco;
    static QMap<QString, int> s_ids;
};

std::unique_ptr<test::TestDatabase> SelecaoBanco::s_banco;
QMap<QString, int> SelecaoBanco::s_ids;

// This is the base query of most cases. idUF "1" and idComarca 1 are the values an "all" state and
// district are stored as, as the saving test shows. selecaoPadrao supplies the default option
// lines.
OpcaoConsulta consulta(int situacao, int id = 10)
{
    OpcaoConsulta o;
    o.idOpcao = id;
    o.situacao = situacao;
    o.idUF = QStringLiteral("1");
    o.idComarca = 1;
    o.ordem = 1;
    o.selecao = selecaoPadrao();
    return o;
}

// An invalid v2 means no upper bound, just as an invalid v1 means no lower bound.
OpcaoConta conta(const char *id, QVariant v1, QVariant v2 = {})
{
    OpcaoConta c;
    c.idConta = QString::fromLatin1(id);
    c.valor1 = v1;
    c.valor2 = v2;
    return c;
}

// District 31001 holds two towns in the fixture, and the capital is the town linked to district
// 31000, named Capital. With "35", a state that has no districts here, no capital is found.
TEST_F(SelecaoBanco, ContextComesFromTheDistrictsOfTheState)
{
    const ContextoSelecao c = contexto();
    EXPECT_EQ(c.municipiosComarcaAtual, 2);
    EXPECT_EQ(c.municipioCapital, QStringLiteral("3106200"));
    EXPECT_TRUE(leContexto(att(), "31", 2008, "35", 35000).municipioCapital.isEmpty());
}

// Each case starts from query 10 with situation 8 in the default context and changes only what it
// tests. For the capital, A qualifies, D counts through its registered town because it has no
// main-address town, and B is left out because its main address is inland. The selected district
// lists B, E and F, whose main-address towns lie in 31001.
TEST_F(SelecaoBanco, EachQuerySelectsExactlyItsInstitutions)
{
    struct Caso {
        const char *nome;
        std::function<void(OpcaoConsulta &, ContextoSelecao &)> prepara;
        Nomes esperado;
    };
    // sit builds a case that only changes the query's situation.
    auto sit = [](int s) { return [s](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = s; }; };
    // Traces from the fixture: A, B and E have 2008 PCs, so "did not render 2008" gives C (2009
    // only), D (no PC) and F (2007). With lower bound 1000 on 01., A's 5000 and B's version-2
    // value 2000 pass while E's 500 fails. B's replaced 100 must not let B meet the upper bound,
    // so only E remains. With two accounts, A passes on 01. (5000 ≥ 4000) and B on 2.1. (900 ≤
    // 1000).
    const std::vector<Caso> casos = {
        {"query 1 lists all, whatever its criteria",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.idOpcao = 1; o.situacao = 3; o.idUF = "2"; o.classificacaoSociedade = 2; },
         {"A", "B", "C", "D", "E", "F"}},
        {"situation 8: no condition", sit(8), {"A", "B", "C", "D", "E", "F"}},
        {"did not render 2008", sit(1), {"C", "D", "F"}},
        {"never rendered (no year)", [](OpcaoConsulta &o, ContextoSelecao &c) { o.situacao = 1; c.ano = 0; }, {"D"}},
        {"rendered 2008 (version in force, null reference too)", sit(7), {"A", "B", "E"}},
        {"rendered 2008 turned into not in", [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.selecao += "\r\nPrestacao=SIM"; },
         {"C", "D", "F"}},
        {"own state", [](OpcaoConsulta &o, ContextoSelecao &) { o.idUF = "2"; }, {"A", "B", "D", "E", "F"}},
        {"other states", [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = "OUTRA UF"; }, {"C"}},
        {"capital: main-address town, else the registered one",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = "CAPITAL"; }, {"A", "D"}},
        {"interior", [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = "interior"; }, {"B", "E", "F"}},
        {"selected district", [](OpcaoConsulta &o, ContextoSelecao &) { o.idComarca = 2; }, {"B", "E", "F"}},
        {"one town", [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = "3170206"; }, {"B", "F"}},
        {"one town inverted", [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = "3170206"; o.selecao = "Municipio=sim"; },
         {"A", "C", "D", "E"}},
        {"institution situation 3", sit(3), {"D"}},
        {"institution situation 3 inverted",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 3; o.selecao = "Situacao=Sim"; }, {"A", "B", "C", "E", "F"}},
        {"legal nature 2", [](OpcaoConsulta &o, ContextoSelecao &) { o.classificacaoSociedade = 2; }, {"B"}},
        {"legal nature 2 inverted",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.classificacaoSociedade = 2; o.selecao = "ClassificacaoSociedade=SIM"; },
         {"A", "C", "D", "E", "F"}},
        {"situation 5 with a 2008 PC", sit(5), {"E"}},
        {"query 49: PC of 2008 concluded regular", [](OpcaoConsulta &o, ContextoSelecao &) { o.idOpcao = 49; }, {"A"}},
        {"query 43: PC of 2008 in verification", [](OpcaoConsulta &o, ContextoSelecao &) { o.idOpcao = 43; }, {"E"}},
        {"query 41: only the replaced version was in analysis", [](OpcaoConsulta &o, ContextoSelecao &) { o.idOpcao = 41; }, {}},
        {"query 48: amendment requested", [](OpcaoConsulta &o, ContextoSelecao &) { o.idOpcao = 48; }, {"B"}},
        {"PC situation option", [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.selecao = "SituacaoPrestacao=4"; }, {"B"}},
        {"main area", [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.area = "1.01"; }, {"A", "E"}},
        {"area list", [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.areas = {OpcaoArea{0, 0, "2.", {}}}; }, {"B", "E"}},
        {"one account, lower bound (value of the version in force)",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.contas = {conta("01.", 1000.0)}; }, {"A", "B"}},
        {"one account, upper bound",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.contas = {conta("01.", {}, 1000.0)}; }, {"E"}},
        {"two accounts: any of them within its bounds",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.contas = {conta("01.", 4000.0), conta("2.1.", {}, 1000.0)}; },
         {"A", "B"}},
        {"extra PC SQL", [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.selecao = "SQLPrestacao=  and p.Ordem=2"; }, {"B"}},
        {"extra institution SQL",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.selecao = "SQLInstituicao=and i.ClassificacaoSociedade<>11"; },
         {"A", "B", "C", "D", "F"}},
        {"a quote in the town code matches nothing (unescaped it would match all)",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.idMunicipio = "1' or ''='"; }, {}},
        {"a double quote in the area matches nothing",
         [](OpcaoConsulta &o, ContextoSelecao &) { o.situacao = 7; o.area = "1\"or\""; }, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh query and context for each case keep one case's changes from reaching the next.
        OpcaoConsulta o = consulta(8);
        ContextoSelecao c = contexto();
        caso.prepara(o, c);
        // A server error fails only this case, labelled by SCOPED_TRACE, and the remaining cases
        // still run.
        try {
            EXPECT_EQ(conjunto(seleciona(o, c)), caso.esperado);
        } catch (const db::Error &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }

    // A PC situation option that is not a number reaches the server as a text,
    // which refuses it: the user sees the failure instead of a widened list.
    OpcaoConsulta o = consulta(7);
    o.selecao = QStringLiteral("SituacaoPrestacao=0 or 1=1");
    EXPECT_THROW(seleciona(o, contexto()), db::Error);
}

TEST_F(SelecaoBanco, OrdersRunAndSortTheList)
{
    struct Caso {
        int ordem;
        const char *opcao;
        Nomes esperado;  // empty: only has to run
    };
    // Order 2 sorts by registered town name, then by name: Abadia dos Dourados (E), Belo Horizonte
    // (A, B, D), São Paulo (C), Uberlândia (F). Order 4 follows the institution's situation: A and
    // C at 1, then B at 2, D at 3, F at 4, E at 5. The Ordem option overrides the order, here CNPJ
    // descending (06, 05, 04, 03, 02, 01).
    const Caso casos[] = {
        {1, "", {"A", "B", "C", "D", "E", "F"}},
        {2, "", {"E", "A", "B", "D", "C", "F"}},  // town of the registered address, then name
        {3, "", {"A", "B", "D", "E", "F", "C"}},  // state acronym (not the institution's own SIGLA)
        {4, "", {"A", "C", "B", "D", "F", "E"}},  // institution situation (not the PC's)
        {5, "", {}}, {6, "", {}},
        {7, "", {}}, {8, "", {}}, {0, "", {}},
        {1, "Ordem=i.CNPJ desc", {"D", "B", "F", "A", "E", "C"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.ordem);
        OpcaoConsulta o = consulta(8);
        o.ordem = caso.ordem;
        o.selecao = QString::fromLatin1(caso.opcao);
        try {
            const Nomes r = seleciona(o, contexto());
            // Situation 8 puts no condition on the list, so every order must return all six
            // institutions, whether or not its sequence is pinned.
            EXPECT_EQ(r.size(), 6u);
            if (!caso.esperado.empty()) {
                EXPECT_EQ(r, caso.esperado);
            }
        } catch (const db::Error &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST_F(SelecaoBanco, OrdersRunWithTheLabelsColumns)
{
    const QStringList cabeca = {
        QStringLiteral("Select distinct dc.NOMEREPRESENTANTELEGAL as eNome, dc.RLCorreioEletronico as eEmail, "
                       "dc.RLTelefone as eTelefone, 'Representante Legal' as eCargo, i.Nome as cNome, "
                       "i.Logradouro as eEndereco, i.Numero as eNumero, i.Complemento as eComplemento, "
                       "i.Bairro as eBairro, mn.NomeMunicipio as Cidade, uf.Sigla as Estado, "
                       "i.EPMunicipio as eMunicipio, i.EPUF as eUF, i.CEP as eCEP, "
                       "dc.PRINCIPALAREAATUACAO as Area, dc.Direito, i.Situacao"),
        QStringLiteral("from Instituicoes i ")};
    // The statement comes straight from MontaSelecao, without saving the query, and uses a header
    // whose columns carry the labels aliases. Each order from 0 to 8 must still run with it and
    // return the six institutions.
    for (int ordem = 0; ordem <= 8; ++ordem) {
        SCOPED_TRACE(ordem);
        OpcaoConsulta o = consulta(8);
        o.ordem = ordem;
        const QStringList linhas = MontaSelecao(cabeca, o, contexto());
        try {
            EXPECT_EQ(att().query(textoSelecao(linhas)).size(), 6u);
        } catch (const db::Error &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST_F(SelecaoBanco, OneInstitutionAndTheLabelsJoins)
{
    OpcaoConsulta o = consulta(7);
    // C has no 2008 PC, and situation 7 alone lists A, B and E. Even so, passing C's id returns C,
    // so the institution id decides the list.
    EXPECT_EQ(seleciona(o, contexto(), s_ids.value("C")), Nomes{"C"});

    // The town each labels variant joins, for A's latest PC (query 1).
    const QStringList cabeca = {QStringLiteral("Select distinct i.Nome as Nome, mn.NomeMunicipio as Cidade, uf.Sigla as Estado"),
                                QStringLiteral("from Instituicoes i ")};
    struct Caso {
        EtiquetasSelecao etiquetas;
        const char *cidade;
    };
    const Caso casos[] = {
        {{true, 0, 0, 0}, "Belo Horizonte"},
        {{true, 0, 1, 0}, "Abadia dos Dourados"},  // legal representative's home
        {{true, 0, 0, 1}, "Belo Horizonte"},       // accountant (DadosBalanco joined)
        {{true, 1, 0, 0}, "Belo Horizonte"},       // members at the institution's address
        {{true, 1, 1, 0}, "Uberlândia"},           // members' homes
        {{true, 1, 1, 1}, "Uberlândia"},
    };
    // Query 1 lists all, so the single row comes from A's latest PC. The town shows which join
    // each variant makes: the institution's address (Belo Horizonte), the representative's home
    // from DadosCadastrais or the members' homes from DadosMembros.
    OpcaoConsulta todas = consulta(0, 1);
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.cidade);
        const QStringList linhas = MontaSelecao(cabeca, todas, contexto(), s_ids.value("A"), caso.etiquetas);
        const auto r = att().query(textoSelecao(linhas));
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r.front().value("CIDADE").toString(), QString::fromUtf8(caso.cidade));
        EXPECT_EQ(r.front().value("ESTADO").toString(), QStringLiteral("MG"));
    }
}

TEST_F(SelecaoBanco, SavingQueriesAndTheTreeFromTheTable)
{
    att().execute(QStringLiteral("delete from Opcoes"));
    const struct {
        int id, grupo, ordemExibicao;
        const char *descricao;
    } linhas[] = {{1, 0, 0, "Todas"}, {2, 1, 0, "Prestaram"}, {4, 99, 0, "Órfã"}, {5, 3, 0, "Neta"}, {3, 2, 1, "Filha"}};
    for (const auto &l : linhas) {
        OpcaoConsulta o = consulta(7, l.id);
        o.grupo = l.grupo;
        o.ordemExibicao = l.ordemExibicao;
        o.descricao = QString::fromUtf8(l.descricao);
        gravaConsulta(att(), o);
    }
    EXPECT_EQ(ArvoreConsultas::monta(itensArvore(leConsultas(att()))).contorno().toStdString(), "1(2(3(5))) 4");

    // A new query takes the smallest free id and the defaults; an empty state
    // and district are stored as "all".
    OpcaoConsulta nova = novaConsulta(idsConsultas(att()), QStringLiteral("ana"));
    nova.idUF.clear();
    nova.idComarca = 0;
    // With ids 1 to 5 taken, 6 is the smallest free one.
    EXPECT_EQ(gravaConsulta(att(), nova), 6);
    const auto lida = leConsulta(att(), 6);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->situacao, 8);
    EXPECT_EQ(lida->idUF, QStringLiteral("1"));
    EXPECT_EQ(lida->idComarca, 1);
    EXPECT_EQ(lida->selecao, selecaoPadrao());

    // Changing a saved query updates its row instead of adding one.
    OpcaoConsulta alterada = *lida;
    alterada.descricao = QStringLiteral("Alterada");
    gravaConsulta(att(), alterada);
    EXPECT_EQ(att().scalar(QStringLiteral("select count(*) from Opcoes where IDOPCAO = 6")).toLongLong(), 1);
    EXPECT_EQ(leConsulta(att(), 6)->descricao, QStringLiteral("Alterada"));

    // A drop onto the top level, then a rebuild.
    auto arvore = ArvoreConsultas::monta(itensArvore(leConsultas(att())));
    // solta moves query 3 onto the top level and returns the group to store, which gravaGrupo
    // writes. Query 3 keeps its sub-query 5, and 2 is left without children.
    const auto grupo = arvore.solta(3, 0, ArvoreConsultas::Ponto::Vazio);
    ASSERT_TRUE(grupo.has_value());
    gravaGrupo(att(), 3, *grupo);
    EXPECT_EQ(ArvoreConsultas::monta(itensArvore(leConsultas(att()))).contorno().toStdString(), "1(2) 6 3(5) 4");
    // An id with no row gives an empty optional, not a default query.
    EXPECT_FALSE(leConsulta(att(), 77).has_value());
}

TEST_F(SelecaoBanco, EveryStarterQueryRunsAndHasItsPlaceInTheTree)
{
    att().execute(QStringLiteral("delete from Opcoes"));
    att().execute(QStringLiteral("delete from OpcoesAreas"));
    att().execute(QStringLiteral("delete from OpcoesContas"));
    // After the option tables are cleared, the program's embedded starter queries are loaded into
    // Opcoes.
    referencia::carregaTabelas(att(), {referencia::tabelaEmbutida(QStringLiteral("Opcoes"))});
    const std::vector<OpcaoConsulta> consultas = leConsultas(att());
    ASSERT_GT(consultas.size(), 10u);

    const ArvoreConsultas arvore = ArvoreConsultas::monta(itensArvore(consultas));
    // Every query lands in the tree, and every root has group 0, so no starter query points at a
    // missing parent.
    EXPECT_EQ(arvore.nos().size(), consultas.size());
    for (const int raiz : arvore.raizes())
        EXPECT_EQ(arvore.nos()[size_t(raiz)].grupo, 0) << arvore.nos()[size_t(raiz)].idOpcao;

    // Each starter query is read back and run for 2008 and for year 0. None may fail on the
    // server, and none can list more than the fixture's six institutions.
    for (const int ano : {2008, 0}) {
        for (const OpcaoConsulta &c : consultas) {
            SCOPED_TRACE(QStringLiteral("%1 (%2), ano %3").arg(c.idOpcao).arg(c.descricao).arg(ano).toStdString());
            const auto o = leConsulta(att(), c.idOpcao);
            ASSERT_TRUE(o.has_value());
            try {
                const auto linhas = att().query(textoSelecao(MontaSelecao(cabecalhoInstituicoes(), *o, contexto(ano))));
                EXPECT_LE(linhas.size(), 6u);
            } catch (const db::Error &e) {
                ADD_FAILURE() << e.message().toStdString();
            }
        }
    }
}

}  // namespace

namespace {

// Renaming and deleting saved queries: a deletion takes the query's area and
// account conditions with it and lifts its sub-queries to its own group.
TEST_F(SelecaoBanco, QueriesAreRenamedAndDeletedWithTheirConditions)
{
    db::Attachment &a = att();
    a.execute(QStringLiteral("delete from OpcoesAreas"));
    a.execute(QStringLiteral("delete from OpcoesContas"));
    a.execute(QStringLiteral("delete from Opcoes"));
    // These inserts give query 2 an area and an account condition and make 3 and 4 its
    // sub-queries. Query 3 holds its own area.
    for (const char *sql : {"insert into Opcoes (IDOPCAO, DESCRICAO, GRUPO) values (1, 'Todas', 0)",
                            "insert into Opcoes (IDOPCAO, DESCRICAO, GRUPO) values (2, 'Grupo', 1)",
                            "insert into Opcoes (IDOPCAO, DESCRICAO, GRUPO) values (3, 'Filha A', 2)",
                            "insert into Opcoes (IDOPCAO, DESCRICAO, GRUPO) values (4, 'Filha B', 2)",
                            "insert into OpcoesAreas (IDOPCAO, IDAREA) values (2, '01.')",
                            "insert into OpcoesAreas (IDOPCAO, IDAREA) values (3, '02.')",
                            "insert into OpcoesContas (IDOPCAO, IDCONTA, VALOR1, VALOR2) values (2, '01.', 0, 10)"})
        a.execute(QString::fromLatin1(sql));

    // The description is stored trimmed, with its double quotes and semicolon kept as text.
    gravaDescricao(a, 3, QStringLiteral("  Filhas com \"aspas\"; e ponto  "));
    EXPECT_EQ(a.scalar(QStringLiteral("select DESCRICAO from Opcoes where IDOPCAO = 3")).toString(),
              QStringLiteral("Filhas com \"aspas\"; e ponto"));

    // Deleting query 2 moves 3 and 4 to group 1, the group 2 sat in. It also removes 2's area and
    // account rows, while 3's own area stays.
    excluiConsulta(a, 2);
    std::map<int, int> grupos;
    for (const db::Row &r : a.query(QStringLiteral("select IDOPCAO, GRUPO from Opcoes")))
        grupos[r.value(QStringLiteral("IDOPCAO")).toInt()] = r.value(QStringLiteral("GRUPO")).toInt();
    EXPECT_EQ(grupos, (std::map<int, int>{{1, 0}, {3, 1}, {4, 1}}));
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from OpcoesAreas where IDOPCAO = 2")).toInt(), 0);
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from OpcoesContas where IDOPCAO = 2")).toInt(), 0);
    EXPECT_EQ(a.scalar(QStringLiteral("select count(*) from OpcoesAreas where IDOPCAO = 3")).toInt(), 1);
}

}  // namespace
