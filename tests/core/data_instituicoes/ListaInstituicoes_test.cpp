// The institution list: the situation text of each institution's PC, the
// calculated area and grouping fields, the count and total labels (with the
// progress window and its stop), and the scroll reaction.
#include "BaseInstituicoes.h"

#include "data/instituicoes/DefinicoesDados.h"
#include "data/instituicoes/TextosSituacao.h"

#include <QDateTime>

namespace kovan::test {
namespace {

using ListaInstituicoes = BaseInstituicoes;

// `situacaoPrestacaoTexto` maps a situation and an order to text, with an ordinal amendment suffix
// for some pairs.
TEST(TextosSituacao, SituationTextsAndAmendmentSuffixes)
{
    struct Caso {
        QVariant situacao, ordem;
        const char *esperado;
    };
    // 7, 8 and -1 share one text with no suffix. 4 and 5 number the suffix by the order itself (4
    // at order 3 gives 3ª). 1, 2 and 3 use the order minus one (2 at order 3 gives 2ª). 4 at order
    // 1 has no suffix, but 5 at order 1 shows 1ª and 5 with no order shows 0ª. An empty situation
    // reads as 1.
    const Caso casos[] = {
        {7, 1, "Não prestou contas no exercício"},
        {8, 3, "Não prestou contas no exercício"},
        {-1, 2, "Não prestou contas no exercício"},
        {4, 3, "Solicitação de Retificação (3ª retificação)"},
        {4, 1, "Solicitação de Retificação"},
        {2, 3, "Verificação de Preenchimento (2ª retificação)"},
        {5, 1, "Recebimento da Retificação (1ª retificação)"},
        {5, QVariant(), "Recebimento da Retificação (0ª retificação)"},
        {3, 2, "Conclusão da Verificação - Pendências (1ª retificação)"},
        {6, 1, "Conclusão da Análise"},
        {1, 1, "Espera para Verificação de Preenchimento"},
        {QVariant(), 2, "Espera para Verificação de Preenchimento (1ª retificação)"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(situacaoPrestacaoTexto(c.situacao, c.ordem), QString::fromUtf8(c.esperado)) << c.esperado;

    struct Tipo {
        QVariant tipo;
        const char *texto;
    };
    // Known codes have their own text; any other non-empty code, 7 or X, gives "Outro"; empty or
    // null gives "Não definido".
    const Tipo tipos[] = {{"1", "Convênio"}, {"2", "Contrato de gestão"}, {"6", "Termo de Parceria"},
                          {"8", "Termo de Fomento"}, {"9", "Termo de Compromisso"}, {"7", "Outro"},
                          {"X", "Outro"}, {"", "Não definido"}, {QVariant(), "Não definido"}};
    for (const Tipo &t : tipos)
        EXPECT_EQ(tipoRecursoTexto(t.tipo), QString::fromUtf8(t.texto)) << t.texto;
}

// A has three PCs, B one PC in situation 7, C none. `ULTIMAPRESTACAO` points A and B at their last
// PC.
TEST_F(ListaInstituicoes, SituationTextFollowsTheYearOrTheLatestPC)
{
    const qint64 a = instituicao(QStringLiteral("A"));
    const qint64 b = instituicao(QStringLiteral("B"));
    instituicao(QStringLiteral("C"));
    prestacao(a, 2020, 1, 6);
    prestacao(a, 2021, 1, 2);
    const qint64 aUltima = prestacao(a, 2021, 2, 4);
    const qint64 bUltima = prestacao(b, 2021, 1, 7);
    sql("UPDATE INSTITUICOES SET ULTIMAPRESTACAO = :P WHERE IDINSTITUICAO = :I", {{"P", aUltima}, {"I", a}});
    sql("UPDATE INSTITUICOES SET ULTIMAPRESTACAO = :P WHERE IDINSTITUICAO = :I", {{"P", bUltima}, {"I", b}});
    struct Caso {
        int ano;
        const char *a, *b, *c;
    };
    // With year 0, the PC named by `ULTIMAPRESTACAO` decides: A's order-2 PC in situation 4 gives
    // "(2ª retificação)". With 2020, A shows that year's PC, situation 6. In 2021 the latest PC is
    // also that year's. For 2019, which has no PC, the latest is shown. C always has "Nenhuma
    // prestação de contas".
    const Caso casos[] = {
        {0, "Solicitação de Retificação (2ª retificação)", "Não prestou contas no exercício", "Nenhuma prestação de contas"},
        {2020, "Conclusão da Análise", "Não prestou contas no exercício", "Nenhuma prestação de contas"},
        {2021, "Solicitação de Retificação (2ª retificação)", "Não prestou contas no exercício", "Nenhuma prestação de contas"},
        {2019, "Solicitação de Retificação (2ª retificação)", "Não prestou contas no exercício", "Nenhuma prestação de contas"},
    };
    for (const Caso &c : casos) {
        dados->anoSelecao = c.ano;
        // The list is reopened for each year so the calculated text is built again.
        dados->abreInstituicoes();
        DataSet &q = dados->qInstituicoes;
        for (const auto &[nome, texto] : {std::pair{"A", c.a}, std::pair{"B", c.b}, std::pair{"C", c.c}}) {
            ASSERT_TRUE(q.localiza("NOME", nome));
            EXPECT_EQ(q.valor("SITUACAOPRESTACAOTEXTO").toString(), QString::fromUtf8(texto)) << c.ano << " " << nome;
        }
    }
}

// A's PC has area '01.', a phone and an account value. B's PC has area '99.' with a typed other
// area, and B has situation 9 and classification 11.
TEST_F(ListaInstituicoes, AreaAndGroupingFields)
{
    const qint64 a = instituicao(QStringLiteral("A"));
    const qint64 b = instituicao(QStringLiteral("B"));
    const qint64 pa = prestacao(a, 2021, 1), pb = prestacao(b, 2021, 1);
    // A correlated subquery sets each row's `ULTIMAPRESTACAO` to its institution's highest PC id.
    sql("UPDATE INSTITUICOES SET ULTIMAPRESTACAO = IDINSTITUICAO * 0 + (SELECT MAX(IDPRESTACAO) FROM PRESTACOES p "
        "WHERE p.IDINSTITUICAO = INSTITUICOES.IDINSTITUICAO)");
    sql("UPDATE INSTITUICOES SET SITUACAO = 9, CLASSIFICACAOSOCIEDADE = 11 WHERE IDINSTITUICAO = :I", {{"I", b}});
    sql("INSERT INTO DADOSCADASTRAIS (IDPRESTACAO, PRINCIPALAREAATUACAO, SEDETELEFONE) VALUES (:P, '01.', '3333-0000')", {{"P", pa}});
    sql("INSERT INTO DADOSCADASTRAIS (IDPRESTACAO, PRINCIPALAREAATUACAO, PRINCIPALAREAOUTRA) VALUES (:P, '99.', 'Pesca')", {{"P", pb}});
    sql("INSERT INTO CONTASDEMONSTRATIVOS (IDPRESTACAO, IDCONTA, VALOR) VALUES (:P, '01.', 1234.5)", {{"P", pa}});
    struct Caso {
        int ordem;
        const char *a, *b;
    };
    // `ordemConsulta` picks what `CAMPOORDEM` shows: 2 the municipality, 3 the state, 4 whether
    // accounts are owed (differs between A and B), 5 the area name, 8 the classification code, and
    // 1 an empty value.
    const Caso casos[] = {
        {2, "Belo Horizonte", "Belo Horizonte"}, {3, "MG", "MG"}, {4, "Deve prestar contas", "Não deve prestar contas"},
        {5, "Assistência Social", "Outros"},     {8, "1", "11"},  {1, "", ""},
    };
    // A selection given from outside decides which rows come.
    QStringList selecao = definicoes::selecaoTodasInstituicoes();
    // The default selection is narrowed by swapping its id filter for B's id, so the list holds
    // only B.
    selecao.replaceInStrings("where (i.idInstituicao>0 ", "where (i.idInstituicao=" + QString::number(b) + " ");
    dados->setSelecaoInstituicoes(selecao);
    dados->abreInstituicoes();
    ASSERT_EQ(dados->qInstituicoes.quantidade(), 1);
    EXPECT_EQ(dados->qInstituicoes.valor("NOME").toString(), "B");
    // `montaSelecao` is set to null before the ordering cases, which expect both A and B in the
    // list.
    dados->montaSelecao = nullptr;

    for (const Caso &c : casos) {
        dados->ordemConsulta = c.ordem;
        dados->abreInstituicoes();
        DataSet &q = dados->qInstituicoes;
        ASSERT_TRUE(q.localiza("NOME", "A"));
        EXPECT_EQ(q.valor("CAMPOORDEM").toString(), QString::fromUtf8(c.a)) << c.ordem;
        EXPECT_EQ(q.valor("AREAATUACAO").toString(), QStringLiteral("Assistência Social"));
        // `VALOR` comes from A's account row and is formatted 1234.5 as "1.234,50".
        EXPECT_EQ(q.texto("VALOR"), "1.234,50");
        EXPECT_EQ(q.valor("SEDETELEFONE").toString(), "3333-0000");
        ASSERT_TRUE(q.localiza("NOME", "B"));
        EXPECT_EQ(q.valor("CAMPOORDEM").toString(), QString::fromUtf8(c.b)) << c.ordem;
        EXPECT_EQ(q.valor("AREAATUACAO").toString(), "Pesca") << "area \"Outros\" shows the area typed";
    }
    // The list shows the declared columns, in order, with their captions.
    QStringList titulos;
    // `camposVisiveis` gives the shown columns in order; captions are trimmed before comparing.
    for (int i : dados->qInstituicoes.camposVisiveis())
        titulos << dados->qInstituicoes.campo(i).tituloOuNome().trimmed();
    EXPECT_EQ(titulos, QStringList({"Versão", "Identificação", "Nome", "Município", "UF", "Principal área de atuação", "CNPJ",
                                    "Valor (R$)*", "Telefone", "e-mail", "Situação da Prestação"}));
}

// Each case rebuilds the table with n institutions, each with one PC holding 1000000.25 on account
// '01.'. It then checks the two labels built when the list opens.
TEST_F(ListaInstituicoes, CountAndTotalLabels)
{
    struct Caso {
        int instituicoes;
        bool calcula, testaContas;
        int pararApos;
        const char *contagem, *total;
    };
    // Three rows give 3 × 1000000.25 = "3.000.000,75". A stop after 2 progress steps sums two
    // rows, "2.000.000,50". With `calculaTotal` off the total is a single space, and
    // `consultaTestaContas` replaces "Ativos" with `tituloConsulta`.
    const Caso casos[] = {
        {0, true, false, 0, "Nenhuma Instituição Selecionada.", " "},
        {3, false, false, 0, "3 Instituições Selecionadas", " "},
        {3, true, false, 0, "3 Instituições Selecionadas", "Total de Ativos: R$ 3.000.000,75  "},
        {3, true, true, 0, "3 Instituições Selecionadas", "Total de Receitas altas: R$ 3.000.000,75  "},
        {3, true, false, 2, "3 Instituições Selecionadas", "Total de Ativos: R$ 2.000.000,50  "},
    };
    for (const Caso &c : casos) {
        sql("DELETE FROM CONTASDEMONSTRATIVOS");
        sql("DELETE FROM INSTITUICOES");
        for (int i = 0; i < c.instituicoes; ++i) {
            const qint64 id = instituicao(QStringLiteral("INST %1").arg(i));
            const qint64 pc = prestacao(id, 2021, 1);
            sql("UPDATE INSTITUICOES SET ULTIMAPRESTACAO = :P WHERE IDINSTITUICAO = :I", {{"P", pc}, {"I", id}});
            sql("INSERT INTO CONTASDEMONSTRATIVOS (IDPRESTACAO, IDCONTA, VALOR) VALUES (:P, '01.', 1000000.25)", {{"P", pc}});
        }
        dados->calculaTotal = c.calcula;
        dados->consultaTestaContas = c.testaContas;
        dados->tituloConsulta = QStringLiteral("Receitas altas");
        // Step counters are reset and any stop request cleared, so the previous case's stop does
        // not reach this one.
        perguntas.passos = 0;
        perguntas.pararApos = c.pararApos;
        limpaParada();
        dados->abreInstituicoes();
        EXPECT_EQ(dados->textoContagem, QString::fromUtf8(c.contagem));
        EXPECT_EQ(dados->textoTotal, QString::fromUtf8(c.total)) << c.total;
        if (c.calcula && c.instituicoes > 0) {
            // The progress maximum equals the row count, matching one step per institution.
            EXPECT_EQ(perguntas.maximo, c.instituicoes);
        }
        EXPECT_TRUE(dados->eventosRolagem);
        // After opening, scroll events are on and the cursor is on the first row, or -1 for an
        // empty list.
        EXPECT_EQ(dados->qInstituicoes.linha(), c.instituicoes > 0 ? 0 : -1);
    }
}

// B is in situation 3 and has one resource in SP; A is classified 2. The callback records each
// status reported on moving.
TEST_F(ListaInstituicoes, ScrollReopensShownResourcesAndReportsTheFoundationStatus)
{
    const qint64 a = instituicao(QStringLiteral("A"));
    const qint64 b = instituicao(QStringLiteral("B"));
    sql("UPDATE INSTITUICOES SET SITUACAO = 3 WHERE IDINSTITUICAO = :I", {{"I", b}});
    sql("UPDATE INSTITUICOES SET CLASSIFICACAOSOCIEDADE = 2 WHERE IDINSTITUICAO = :I", {{"I", a}});
    sql("INSERT INTO RECURSOSPUBLICOS (IDINSTITUICAO, NUMERO, TIPO, UF, MUNICIPIO) VALUES (:I, 'B-1', '4', '35', '3550308')",
        {{"I", b}});
    std::vector<DadosInstituicoes::StatusInstituicao> status;
    dados->aoRolarInstituicao = [&status](const DadosInstituicoes::StatusInstituicao &s) { status.push_back(s); };
    dados->recursosExibidos = true;  // a window shows them
    dados->abreInstituicoes();
    EXPECT_TRUE(status.empty()) << "opening the list does not react";
    ASSERT_TRUE(dados->qInstituicoes.localiza("NOME", "B"));
    ASSERT_EQ(status.size(), 1u);
    EXPECT_TRUE(status[0].fundacao);
    EXPECT_EQ(status[0].painel3, QStringLiteral("Fundação Privada em Extinção"));
    EXPECT_EQ(status[0].cor, "silver");
    EXPECT_TRUE(status[0].outraInstituicao);
    // Since `recursosExibidos` is on, moving to B reloaded its resources. Type code 4 is shown as
    // "Subvenção", and the state and municipality codes are resolved through `UF` and
    // `MUNICIPIOS`.
    DataSet &r = dados->qRecursos;
    ASSERT_EQ(r.quantidade(), 1);
    EXPECT_EQ(r.valor("TIPORECURSO").toString(), QStringLiteral("Subvenção"));
    EXPECT_EQ(r.valor("ESTADO").toString(), "SP");
    EXPECT_EQ(r.valor("CIDADE").toString(), QStringLiteral("São Paulo"));
    ASSERT_TRUE(dados->qInstituicoes.localiza("NOME", "A"));
    ASSERT_EQ(status.size(), 2u);
    EXPECT_FALSE(status[1].fundacao) << "an association leaves the foundation status alone";
    // A has no resources, so moving to it leaves the reloaded list empty.
    EXPECT_TRUE(r.vazio());

    // Nobody shows them: moving reads no resources; a list of another institution is closed.
    dados->recursosExibidos = false;
    ASSERT_TRUE(dados->qInstituicoes.localiza("NOME", "B"));
    ASSERT_EQ(status.size(), 3u);
    // With `recursosExibidos` off, the move closes the resource list instead of reloading it.
    EXPECT_FALSE(r.ativo());
    dados->abreRecursos();  // as the window does when it shows them
    EXPECT_EQ(r.quantidade(), 1);
}

// The list selects the columns it shows and its consumers read for every row;
// the other registration columns of a row are read when asked for, and an edit
// reads the whole row first, so that saving keeps every column.
TEST_F(ListaInstituicoes, RegistrationColumnsAreReadForTheRowThatNeedsThem)
{
    // B gets values in columns the list does not select, including a 10-byte binary value, to
    // check they come back intact and survive a save.
    const qint64 a = instituicao(QStringLiteral("A"));
    const qint64 b = instituicao(QStringLiteral("B"), QStringLiteral("IDB"), QStringLiteral("11.222.333/0001-81"));
    sql("UPDATE INSTITUICOES SET LOGRADOURO = 'RUA UM', DATASITUACAO5 = '2019-05-06', NOMEPC = 'B PC', "
        "EXTRATOGESTAO = :X, AREATUACAO = 'CULTURA' WHERE IDINSTITUICAO = :I",
        {{"I", b}, {"X", QByteArray("\x01\x02gestao\x00\xff", 10)}});
    dados->abreInstituicoes();
    DataSet &q = dados->qInstituicoes;
    // These columns come with every row, so none of them is on demand.
    for (const char *campo : {"IDINSTITUICAO", "NOME", "CNPJ", "IDENTIFICACAO", "SITUACAO", "CLASSIFICACAOSOCIEDADE",
                              "ULTIMAPRESTACAO", "NOME_1", "SIGLA_1", "NOMEMUNICIPIO", "VALOR", "PRINCIPALAREAATUACAO"})
        EXPECT_FALSE(q.sobDemanda(campo)) << campo;
    for (const char *campo : {"LOGRADOURO", "EXTRATOGESTAO", "DATASITUACAO5", "NOMEPC", "EPUF"})
        EXPECT_TRUE(q.sobDemanda(campo)) << campo;
    // No visible column may be on demand.
    for (int c : q.camposVisiveis())
        EXPECT_FALSE(q.sobDemanda(q.campo(c).nome)) << q.campo(c).nome.toStdString();

    // Read when asked for (a change after the opening shows), then kept for that row.
    sql("UPDATE INSTITUICOES SET LOGRADOURO = 'RUA DOIS' WHERE IDINSTITUICAO = :I", {{"I", b}});
    // The change made after opening is seen because the on-demand column is read at first access.
    const int linhaB = q.procura("IDINSTITUICAO", b);
    ASSERT_GE(linhaB, 0);
    EXPECT_EQ(q.valor(linhaB, "LOGRADOURO").toString(), "RUA DOIS");
    EXPECT_EQ(q.valor(linhaB, "EXTRATOGESTAO").toByteArray(), QByteArray("\x01\x02gestao\x00\xff", 10));
    // A's `LOGRADOURO` was never set, so its on-demand read gives null.
    EXPECT_TRUE(q.valor(q.procura("IDINSTITUICAO", a), "LOGRADOURO").isNull());

    // Saving an edit of one column writes the others back as they were.
    ASSERT_TRUE(q.localiza("IDINSTITUICAO", b));
    // Only `COMPLEMENTO` changes. The checks below also cover columns never read for display, such
    // as `AREATUACAO`, and the `EPUF`/`EPMUNICIPIO` values written by the helper.
    q.setValor("COMPLEMENTO", "SALA 2");
    ASSERT_TRUE(q.grava());
    const auto linha = att().query(QStringLiteral("SELECT LOGRADOURO, COMPLEMENTO, DATASITUACAO5, NOMEPC, EXTRATOGESTAO, AREATUACAO, "
                                                  "CNPJ, IDENTIFICACAO, EPUF, EPMUNICIPIO FROM INSTITUICOES WHERE IDINSTITUICAO = :I"),
                                   {{"I", b}});
    ASSERT_EQ(linha.size(), 1u);
    EXPECT_EQ(linha[0].value("LOGRADOURO").toString(), "RUA DOIS");
    EXPECT_EQ(linha[0].value("COMPLEMENTO").toString(), "SALA 2");
    EXPECT_EQ(linha[0].value("DATASITUACAO5").toDateTime().date(), QDate(2019, 5, 6));
    EXPECT_EQ(linha[0].value("NOMEPC").toString(), "B PC");
    EXPECT_EQ(linha[0].value("EXTRATOGESTAO").toByteArray(), QByteArray("\x01\x02gestao\x00\xff", 10));
    EXPECT_EQ(linha[0].value("AREATUACAO").toString(), "CULTURA");
    EXPECT_EQ(linha[0].value("CNPJ").toString(), "11.222.333/0001-81");
    EXPECT_EQ(linha[0].value("IDENTIFICACAO").toString(), "IDB");
    EXPECT_EQ(linha[0].value("EPUF").toString(), "31");
    EXPECT_EQ(linha[0].value("EPMUNICIPIO").toString(), "3106200");

    // The package reader's look-ups by registration columns the list does not hold still find their row.
    q.primeiro();
    // Starting from the first row, a search by an on-demand column must still reach B.
    ASSERT_TRUE(q.localiza("NOMEPC", "B PC"));
    EXPECT_EQ(q.valor("IDINSTITUICAO").toLongLong(), b);
}

}  // namespace
}  // namespace kovan::test
