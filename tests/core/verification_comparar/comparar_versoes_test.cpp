// The comparison of versions on PCs generated and read into a real database:
// a PC of 2017 and its faithful amendment (registration texts changed,
// accounts changed, added, removed and changed by less than half a cent, one
// more member), a PC of 2016 of the same institution, and a PC of 2019 with
// its amendment. Checks the rows and their order, which versions are offered,
// the year-after-2018 answers, that both PCs are read by their own ids, and
// that a table that cannot be read stops the run naming it.
#include "data/DadosPlanos.h"
#include "support/PcsAmostra.h"
#include "verification/CompararVersoes.h"
#include "workspace/DadosTabelas.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kovan;
using namespace kovan::verificacao;

namespace kovan::verificacao {
// It is declared in the rows' namespace so googletest finds it by argument-dependent lookup. A
// failing row then prints as Tipo;Campo;Mensagem;Problema instead of raw bytes.
void PrintTo(const Pendencia &p, std::ostream *os)
{
    *os << (p.Tipo + QLatin1Char(';') + p.Campo + QLatin1Char(';') + p.Mensagem + QLatin1Char(';') + p.Problema).toStdString();
}
}  // namespace kovan::verificacao

namespace {

// Builds an expected row, which is a warning unless another problem is given.
Pendencia P(const char *tipo, const QString &campo, const QString &mensagem, const QString &problema = kAviso)
{
    return {QString::fromUtf8(tipo), campo, mensagem, problema};
}

// Asks for one institution at index instituicao, the given years, faithful amendments and a fixed
// seed. The literal amounts and texts expected below come from these seeds.
amostras::OpcoesAmostras opcoes(int instituicao, QList<int> anos, quint32 semente)
{
    amostras::OpcoesAmostras o;
    o.instituicoes = 1;
    o.primeira = instituicao;
    o.anos = anos;
    o.retificadora = true;
    o.retificadoraFiel = true;
    o.semente = semente;
    return o;
}

class CompararVersoesTest : public ::testing::Test {
public:
    // The samples are generated and read once for the whole suite and shared by every test. A test
    // that changes rows therefore puts Retificadora or Ano back right after its comparison.
    static void SetUpTestSuite()
    {
        // Institution 0 gets 2016 and 2017, and institution 1 gets 2019. The tests below find an
        // amendment for 2017 and 2019 but none for 2016.
        s_pcs = new test::PcsAmostra(std::vector<amostras::OpcoesAmostras>{opcoes(0, {2016, 2017}, 11), opcoes(1, {2019}, 12)});
    }
    static void TearDownTestSuite()
    {
        delete s_pcs;
        s_pcs = nullptr;
    }

protected:
    db::Attachment &att() { return s_pcs->att(); }
    // The id of the version (ORDEM) of a year's PC of the institution (0 or 1).
    int id(int instituicao, int ano, int ordem)
    {
        // These are prefixes of the two generated entity names, and STARTING WITH matches the
        // start of NomeEntidade. Callers assert that the id is positive before using it.
        const char *nomes[] = {"Fundação Educacional", "Associação Beneficente"};
        return att()
            .scalar(QStringLiteral("SELECT p.IdPrestacao FROM Prestacoes p JOIN DadosCadastrais d ON "
                                   "(d.IdPrestacao = p.IdPrestacao) WHERE d.NomeEntidade STARTING WITH :n "
                                   "AND p.Ano = :a AND p.Ordem = :o"),
                    {{QStringLiteral("n"), QString::fromUtf8(nomes[instituicao])}, {QStringLiteral("a"), ano},
                     {QStringLiteral("o"), ordem}})
            .toInt();
    }
    // Runs one query with :id bound and returns its single value as text. The result is empty when
    // the column is null, which the removed-account checks rely on.
    QString texto(const char *sql, int idPrestacao)
    {
        return att().scalar(QString::fromUtf8(sql), {{QStringLiteral("id"), idPrestacao}}).toString();
    }
    // Compares the opened PC aberta with the chosen version escolhida on the suite's shared
    // connection, with no wait dialog, and fills lista.
    ResultadoVerificacao compara(int aberta, int escolhida, ListaPendencias &lista,
                                 OpcoesComparacao::Releitura releitura = OpcoesComparacao::Releitura::Completa)
    {
        DadosPlanos planos(att());
        DadosTabelas dados(att(), &planos);
        OpcoesComparacao op;
        op.mostraAguarde = false;
        op.releitura = releitura;
        return comparaVersoes(dados, SelecaoPrestacao::daBase(att(), aberta), escolhida, lista, op);
    }

    static test::PcsAmostra *s_pcs;
};
test::PcsAmostra *CompararVersoesTest::s_pcs = nullptr;

}  // namespace

TEST_F(CompararVersoesTest, RetificadoraGeradaComAOriginal)
{
    // The amendment is version ORDEM 2. The checks that follow confirm the sample's changes before
    // the comparison relies on them.
    const int original = id(0, 2017, 1), retificadora = id(0, 2017, 2);
    ASSERT_GT(original, 0);
    ASSERT_GT(retificadora, 0);
    // The fixture: one more member, an account removed, one moved by less than half a cent.
    const char *membros = "SELECT COUNT(*) FROM DadosMembros WHERE IdPrestacao = :id";
    EXPECT_EQ(texto(membros, retificadora).toInt(), texto(membros, original).toInt() + 1);
    EXPECT_FALSE(texto("SELECT Valor FROM ContasDemonstrativos WHERE IdPrestacao = :id AND IdConta = '04.04.02'", original).isEmpty());
    EXPECT_TRUE(texto("SELECT Valor FROM ContasDemonstrativos WHERE IdPrestacao = :id AND IdConta = '04.04.02'", retificadora).isEmpty());
    const char *imobilizado = "SELECT Valor FROM ContasDemonstrativos WHERE IdPrestacao = :id AND IdConta = '01.04.01.'";
    // The two values differ, but by less than half a cent, so the expected rows below hold no row
    // for this account.
    EXPECT_NE(texto(imobilizado, original).toDouble(), texto(imobilizado, retificadora).toDouble());

    // Both reading modes must yield the same list, row for row.
    for (auto releitura : {OpcoesComparacao::Releitura::Completa, OpcoesComparacao::Releitura::SoComparacao}) {
        ListaPendencias lista;
        const ResultadoVerificacao r = compara(retificadora, original, lista, releitura);
        EXPECT_EQ(r.desfecho, Desfecho::SoAvisos) << r.motivo.toStdString();
        // Each row carries the older version's text; accounts old value first.
        const std::vector<Pendencia> esperadas = {
            P("PRESTACOES", "ASSINATURA", texto("SELECT Assinatura FROM Prestacoes WHERE IdPrestacao = :id", original)),
            // Reading the amendment recorded who changed the original's row.
            P("PRESTACOES", "USUARIOALTERACAO2", "teste"),
            P("PRESTACOES", "ASSINATURAREFERENCIA",
              texto("SELECT AssinaturaReferencia FROM Prestacoes WHERE IdPrestacao = :id", original)),
            P("DADOSCADASTRAIS", "SEDENUMERO", "1.020"),
            P("DADOSCADASTRAIS", "NOMEREPRESENTANTELEGAL",
              texto("SELECT NomeRepresentanteLegal FROM DadosCadastrais WHERE IdPrestacao = :id", original)),
            P("Demonstrativos Financeiros", "03.01.02.-Receitas de Serviços e Atividades Própri", "600.000,00=>615.000,00"),
            P("Demonstrativos Financeiros", "03.02.02.-Juros e Descontos Obtidos", "0,00=>12.500,00"),
        };
        // The rows come in a fixed order: PRESTACOES fields, then registration data, then
        // accounts. The added member and the account missing from the opened amendment produce no
        // row.
        EXPECT_EQ(lista.linhas(), esperadas);
        EXPECT_NE(esperadas[3].Mensagem, QStringLiteral("Helena Duarte Figueiredo"));
    }

    // One run at a time: a comparison asked for during another run leaves the list alone.
    ListaPendencias lista;
    lista.AdicionarPendencia(QStringLiteral("x"), QString(), QString(), kAviso);
    {
        // While this object lives, a run counts as in progress. The block ends its life before any
        // later comparison.
        Andamento outra;
        EXPECT_EQ(compara(retificadora, original, lista).desfecho, Desfecho::Recusada);
    }
    // The refused run neither cleared nor added rows.
    EXPECT_EQ(lista.quantidade(), 1);
}

TEST_F(CompararVersoesTest, SoVersoesAnterioresDoMesmoAnoSaoOferecidas)
{
    struct Caso {
        const char *nome;
        int aberta;
        std::vector<VersaoComparavel> oferecidas;
    };
    // The versions offered are the earlier ORDEM of the same institution and year, as id and year
    // pairs. An unknown id gets an empty list, not an error.
    const Caso casos[] = {
        {"a primeira versão não tem com que comparar", id(0, 2017, 1), {}},
        {"a retificadora só a original do mesmo ano", id(0, 2017, 2), {{id(0, 2017, 1), 2017}}},
        {"sem outra versão no ano", id(0, 2016, 1), {}},
        {"outra instituição", id(1, 2019, 2), {{id(1, 2019, 1), 2019}}},
        {"prestação inexistente", 999999, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(versoesParaComparar(att(), c.aberta), c.oferecidas);
    }
}

TEST_F(CompararVersoesTest, LeCadaPrestacaoPeloSeuId)
{
    // An amendment not flagged as one: the open-PC module then knows no
    // version it amends, and the comparison still reads the chosen one.
    const int original = id(0, 2017, 1), retificadora = id(0, 2017, 2);
    const db::Params p = {{QStringLiteral("id"), retificadora}};
    // The flag is put back right after the call and before any check, so a failing expectation
    // cannot leave the shared data changed for later tests.
    att().execute(QStringLiteral("UPDATE Prestacoes SET Retificadora = 2 WHERE IdPrestacao = :id"), p);
    ListaPendencias lista;
    const ResultadoVerificacao r = compara(retificadora, original, lista);
    att().execute(QStringLiteral("UPDATE Prestacoes SET Retificadora = 1 WHERE IdPrestacao = :id"), p);
    EXPECT_EQ(r.desfecho, Desfecho::SoAvisos) << r.motivo.toStdString();
    std::vector<QString> contas;
    for (const Pendencia &l : lista.linhas())
        if (l.Tipo == QLatin1String("Demonstrativos Financeiros"))
            contas.push_back(l.Mensagem);
    // Only the account rows are kept. Each shows the chosen original's value before the opened
    // amendment's, and 03.02.02 starts from 0,00.
    EXPECT_EQ(contas, (std::vector<QString>{QStringLiteral("600.000,00=>615.000,00"), QStringLiteral("0,00=>12.500,00")}));

    // Compared the other way round, the new values are the original's.
    ListaPendencias inversa;
    compara(original, retificadora, inversa);
    // In reverse, the account absent from the chosen amendment becomes the last row, with 0,00
    // before the opened original's 180.000,00. Forward, it gave no row at all.
    EXPECT_EQ(inversa.linhas().back(), P("Demonstrativos Financeiros", "04.04.02-Energia, Água e Telefone", "0,00=>180.000,00"));
}

// These checks apply only to years after 2018, and there an unanswered field is an error.
TEST_F(CompararVersoesTest, AposDoisMilEDezoitoRespostasVaziasSaoErros)
{
    const int original = id(1, 2019, 1), retificadora = id(1, 2019, 2);
    const QString todasVazias =
        QStringLiteral("UPDATE DadosOutros2 SET PrevConselho = NULL, AuditoriaInterna = NULL, Compliance = NULL, "
                       "CondutaForn = NULL, Anticorrupcao = NULL, EticaRespSoc = NULL, ManualCompras = NULL, "
                       "RecHumanos = NULL, IRPJ = NULL, IR_APLIC_FIN = NULL, IOF = NULL, ITR = NULL, II = NULL, "
                       "IE = NULL, IPI = NULL, ICMS = NULL, ITCMD = NULL, IPVA = NULL, ISS = NULL, ITBI = NULL, "
                       "INSSPATRONAL = NULL, CSLL = NULL, PIS = NULL, COFINS = NULL WHERE IdPrestacao = :id");
    // The same statement with every NULL turned into 0.
    const QString todasZero = QString(todasVazias).replace(QStringLiteral("NULL"), QStringLiteral("0"));
    // Two plain errors plus 8 governance and 16 tax rows give the twenty-six errors, in this
    // order.
    const std::vector<Pendencia> vinteESeis = [] {
        std::vector<Pendencia> v = {P("Empregabilidade", "Sped", "Não Informado", kErro),
                                    P("Registros", "Caracterização", "Não Informada", kErro)};
        for (const char *g : {"Conselho Independente", "Auditoria Interna", "Compliance", "Conduta Fornecedor",
                              "Anticorrupção", "Ética resp.", "Manual compras", "Recursos Humanos"})
            v.push_back(P("Governança", QString::fromUtf8(g), "Não Informado", kErro));
        for (const char *t : {"IRPJ", "IR Aplic Fin", "IOF", "ITR", "II", "IE", "IPI", "ICMS", "ITCMD", "IPVA", "ISS",
                              "ITBI", "INSS PATRONAL", "CSLL", "PIS", "COFINS"})
            v.push_back(P("Tributos", QString::fromUtf8(t), "Não Informado", kErro));
        return v;
    }();
    struct Caso {
        const char *nome;
        int ano;
        QStringList sql;
        std::vector<Pendencia> erros;
    };
    const Caso casos[] = {
        {"2019, tudo sem resposta", 2019,
         {todasVazias, QStringLiteral("UPDATE DadosBalanco SET AdotaSped = NULL WHERE IdPrestacao = :id"),
          QStringLiteral("UPDATE DadosCadastrais SET Caracteristica = NULL WHERE IdPrestacao = :id")},
         vinteESeis},
        {"2018 não faz os testes", 2018, {}, {}},
        // Zero is an unanswered characterisation, but a given answer everywhere else.
        {"2019, respostas zero", 2019,
         {todasZero, QStringLiteral("UPDATE DadosBalanco SET AdotaSped = 0 WHERE IdPrestacao = :id"),
          QStringLiteral("UPDATE DadosCadastrais SET Caracteristica = 0 WHERE IdPrestacao = :id")},
         {P("Registros", "Caracterização", "Não Informada", kErro)}},
    };
    // The cases run in order on the same rows. The 2018 case has no statement, so it sees the
    // NULLs left by the first case, and only the year keeps it free of errors; the third case then
    // overwrites them with zeros.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString &sql : c.sql)
            att().execute(sql, {{QStringLiteral("id"), retificadora}});
        // The year is changed only for this comparison and is restored before any check.
        att().execute(QStringLiteral("UPDATE Prestacoes SET Ano = :a WHERE IdPrestacao = :id"),
                      {{QStringLiteral("a"), c.ano}, {QStringLiteral("id"), retificadora}});
        ListaPendencias lista;
        const ResultadoVerificacao r = compara(retificadora, original, lista);
        att().execute(QStringLiteral("UPDATE Prestacoes SET Ano = 2019 WHERE IdPrestacao = :id"),
                      {{QStringLiteral("id"), retificadora}});
        EXPECT_EQ(r.desfecho, c.erros.empty() ? Desfecho::SoAvisos : Desfecho::ComErros) << r.motivo.toStdString();
        std::vector<Pendencia> erros;
        for (const Pendencia &l : lista.linhas())
            if (l.erro())
                erros.push_back(l);
        EXPECT_EQ(erros, c.erros);
        // The errors come last, after every difference.
        ASSERT_GE(lista.quantidade(), int(erros.size()));
        // std::equal matches the errors against the last rows of the list, in order; with no
        // errors it holds trivially.
        EXPECT_TRUE(std::equal(erros.begin(), erros.end(), lista.linhas().end() - std::ptrdiff_t(erros.size())));
    }
}

// It uses its own sample, not the shared one, because it drops a table. One year with an amendment
// yields exactly two PCs, the original first.
TEST(CompararVersoesTabelaIlegivel, InterrompeNomeandoATabela)
{
    test::PcsAmostra pcs(opcoes(0, {2017}, 21));
    ASSERT_EQ(pcs.pcs.size(), 2u);
    const int original = pcs.pcs[0].id, retificadora = pcs.pcs[1].id;
    // Removing the table makes reading fail when it reaches that table.
    pcs.att().execute(QStringLiteral("DROP TABLE OUTRASIMPORTACOES"));
    DadosPlanos planos(pcs.att());
    DadosTabelas dados(pcs.att(), &planos);
    OpcoesComparacao op;
    op.mostraAguarde = false;
    ListaPendencias lista;
    const ResultadoVerificacao r = comparaVersoes(dados, SelecaoPrestacao::daBase(pcs.att(), retificadora), original, lista, op);
    EXPECT_EQ(r.desfecho, Desfecho::Interrompida);
    EXPECT_FALSE(r.completa());
    EXPECT_TRUE(r.motivo.contains(QStringLiteral("OUTRASIMPORTACOES"))) << r.motivo.toStdString();
    // The rows found before the table stay; the accounts were never reached.
    EXPECT_FALSE(lista.vazia());
    for (const Pendencia &l : lista.linhas())
        EXPECT_NE(l.Tipo, QStringLiteral("Demonstrativos Financeiros"));
}
