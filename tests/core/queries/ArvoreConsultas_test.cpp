// The query tree: building with the pending list, drops that re-parent a
// query, the rules for new and saved rows, and the base year.
#include "queries/AnoBase.h"
#include "queries/ArvoreConsultas.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kovan;

namespace {

// Builds rows from (id, group) pairs with display order 0 and the title "Consulta <id>", so after
// sorting, rows of one group fall back to id order.
std::vector<ItemConsulta> itens(std::initializer_list<std::pair<int, int>> pares)
{
    std::vector<ItemConsulta> r;
    for (const auto &[id, grupo] : pares)
        r.push_back({id, grupo, 0, QStringLiteral("Consulta %1").arg(id)});
    return r;
}

// In contorno, siblings are separated by spaces and a node's children follow it in parentheses:
// "1(2(3)) 4" means 1 holds 2, 2 holds 3, and 4 is a second top-level node.
TEST(ArvoreConsultas, BuildsFromRowsResolvingThePendingList)
{
    struct Caso {
        const char *nome;
        std::vector<ItemConsulta> linhas;  // in the list's order
        const char *contorno;
    };
    const Caso casos[] = {
        {"missing parent goes to the top level after the others", itens({{1, 0}, {2, 1}, {3, 2}, {4, 99}}), "1(2(3)) 4"},
        {"a child read before its parent waits for it", itens({{7, 0}, {5, 3}, {3, 7}}), "7(3(5))"},
        {"pending rows attach in list order within a pass", itens({{1, 0}, {9, 8}, {8, 6}, {6, 1}}), "1(6(8(9)))"},
        {"first pending promoted only when the last tried fails", itens({{1, 0}, {3, 50}, {4, 3}, {5, 60}}), "1 3(4) 5"},
        {"a cycle is broken at its first row", itens({{5, 6}, {6, 5}}), "5(6)"},
        {"a query that is its own parent", itens({{2, 0}, {4, 4}}), "2 4"},
        {"no rows", {}, ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case builds the tree straight from its rows in the given order, without sorting, so
        // the pending-list rules alone decide where late or orphaned rows land.
        EXPECT_EQ(MontaArvoreConsultas(caso.linhas).contorno().toStdString(), caso.contorno);
    }
}

// Sorting by group, then display order, then id: group 0 gives 1 (order 1) before 7 (order 2),
// group 1 gives 4 (order 1) before 2 (order 9), then 5 in group 3 and 3 in group 7.
TEST(ArvoreConsultas, ListOrderIsGroupThenDisplayOrderThenId)
{
    std::vector<ItemConsulta> linhas = {
        {3, 7, 0, "c"}, {7, 0, 2, "g"}, {1, 0, 1, "a"}, {5, 3, 0, "e"}, {2, 1, 9, "b"}, {4, 1, 1, "d"}};
    ordenaConsultas(linhas);
    std::vector<int> ids;
    for (const auto &i : linhas)
        ids.push_back(i.idOpcao);
    EXPECT_EQ(ids, (std::vector<int>{1, 7, 4, 2, 5, 3}));
    // Children keep the sorted list's order, so 4 comes before 2 under 1 even though its id is
    // larger.
    EXPECT_EQ(ArvoreConsultas::monta(linhas).contorno().toStdString(), "1(4 2) 7(3(5))");
}

TEST(ArvoreConsultas, NodesCarryTrimmedTitles)
{
    const auto arvore = ArvoreConsultas::monta({{1, 0, 0, "  Todas as instituições  "}});
    EXPECT_EQ(arvore.nos().at(0).descricao, QStringLiteral("Todas as instituições"));
    // texto trims the title only when a year is given; with year 0 the trailing spaces are kept.
    EXPECT_EQ(ArvoreConsultas::texto(QStringLiteral("Prestaram contas   "), 2008), QStringLiteral("Prestaram contas"));
    EXPECT_EQ(ArvoreConsultas::texto(QStringLiteral("Prestaram contas   "), 0), QStringLiteral("Prestaram contas   "));
}

// solta returns the group the dragged query must be saved with, or nullopt when the drop is
// refused, in which case the tree must stay exactly as it was.
TEST(ArvoreConsultas, DropsReparentQueries)
{
    using P = ArvoreConsultas::Ponto;
    struct Caso {
        const char *nome;
        int arrastado, alvo;
        P ponto;
        std::optional<int> grupo;
        const char *contorno;
    };
    // Start: 1(2(3) 4) 5
    const Caso casos[] = {
        {"on an item: last child", 5, 2, P::Item, 2, "1(2(3 5) 4)"},
        {"on an icon: last child", 3, 5, P::Icone, 5, "1(2 4) 5(3)"},
        {"on the indentation: before the target", 5, 4, P::Indentacao, 4, "1(2(3) 5 4)"},
        {"beside a node: after its last sibling", 3, 2, P::Vazio, 2, "1(2 4 3) 5"},
        {"on empty space: top level", 3, 0, P::Vazio, 0, "1(2 4) 5 3"},
        {"on another part of the node: nothing", 5, 2, P::Outro, std::nullopt, "1(2(3) 4) 5"},
        {"onto itself: nothing", 2, 2, P::Item, std::nullopt, "1(2(3) 4) 5"},
        {"onto its own descendant: nothing", 1, 3, P::Item, std::nullopt, "1(2(3) 4) 5"},
        {"an unknown query: nothing", 42, 1, P::Item, std::nullopt, "1(2(3) 4) 5"},
        {"an unknown target: nothing", 5, 42, P::Item, std::nullopt, "1(2(3) 4) 5"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The tree is rebuilt for each case because solta changes it in place.
        auto arvore = ArvoreConsultas::monta(itens({{1, 0}, {5, 0}, {2, 1}, {4, 1}, {3, 2}}));
        ASSERT_EQ(arvore.contorno().toStdString(), "1(2(3) 4) 5");
        EXPECT_EQ(arvore.solta(caso.arrastado, caso.alvo, caso.ponto), caso.grupo);
        EXPECT_EQ(arvore.contorno().toStdString(), caso.contorno);
    }
}

// Shows how the caller uses a drop: it writes the returned group into the row, re-sorts, and
// rebuilds. An Indentacao drop on 4 first shows 5 beside 4, but once group 4 is saved, the rebuild
// shows 5 under 4.
TEST(ArvoreConsultas, RebuildAfterADropShowsTheQueryUnderItsTarget)
{
    auto linhas = itens({{1, 0}, {5, 0}, {2, 1}, {4, 1}, {3, 2}});
    auto arvore = ArvoreConsultas::monta(linhas);
    const auto grupo = arvore.solta(5, 4, ArvoreConsultas::Ponto::Indentacao);
    ASSERT_TRUE(grupo.has_value());
    for (auto &l : linhas)
        if (l.idOpcao == 5)
            l.grupo = *grupo;
    ordenaConsultas(linhas);
    EXPECT_EQ(ArvoreConsultas::monta(linhas).contorno().toStdString(), "1(2(3) 4(5))");
}

TEST(ArvoreConsultas, NewQueryTakesTheSmallestFreeIdAndDefaults)
{
    // The smallest free id is the least positive integer not in the list: zero and duplicates are
    // ignored, so {0, 1, 1, 2} gives 3 and {2, 3} gives 1.
    const std::pair<std::vector<int>, int> ids[] = {{{}, 1}, {{1, 2, 3}, 4}, {{1, 2, 4, 7}, 3}, {{2, 3}, 1}, {{0, 1, 1, 2}, 3}};
    for (const auto &[existentes, livre] : ids)
        EXPECT_EQ(menorIdLivre(existentes), livre);

    // A new query takes the smallest id free among {1, 2, 4}, which is 3, the given user and
    // group, situation 8, state "1" and district 1.
    const OpcaoConsulta nova = novaConsulta({1, 2, 4}, QStringLiteral("maria"), 2);
    EXPECT_EQ(nova.idOpcao, 3);
    EXPECT_EQ(nova.situacao, 8);
    EXPECT_EQ(nova.grupo, 2);
    EXPECT_EQ(nova.idUF, QStringLiteral("1"));
    EXPECT_EQ(nova.idComarca, 1);
    EXPECT_EQ(nova.classificacaoSociedade, 0);
    EXPECT_EQ(nova.usuario, QStringLiteral("maria"));
    const OpcoesSelecao op = nova.opcoes();
    EXPECT_FALSE(op.municipioInvertido() || op.classificacaoInvertida() || op.situacaoInvertida());
    // The options text of a new query starts with its section header, and no field starts
    // inverted.
    EXPECT_EQ(op.linhas().value(0), QStringLiteral("[Selecao invertida para os campos]"));
}

TEST(ArvoreConsultas, SavingFillsEmptyStateAndDistrict)
{
    struct Caso {
        QString idUF;
        int idComarca;
        QString ufGravada;
        int comarcaGravada;
    };
    // Saving puts "1" in a blank or whitespace-only state and 1 in a zero district, and leaves any
    // value already set alone.
    const Caso casos[] = {{"", 0, "1", 1}, {"  ", 2, "1", 2}, {"2", 0, "2", 1}, {"2", 2, "2", 2}};
    for (const Caso &c : casos) {
        OpcaoConsulta o;
        o.idUF = c.idUF;
        o.idComarca = c.idComarca;
        preparaGravacao(o);
        EXPECT_EQ(o.idUF, c.ufGravada);
        EXPECT_EQ(o.idComarca, c.comarcaGravada);
    }
}

TEST(AnoBase, SavingWritesExercicioAndOnlyWhenEdited)
{
    std::vector<int> gravados;
    // The callback receives each year that is saved; the box starts at 2003 with no edit pending,
    // so gravaSeEditando has nothing to write.
    AnoBase ano(2003, [&](int a) { gravados.push_back(a); });
    EXPECT_TRUE(ano.temAno());
    ano.gravaSeEditando();
    EXPECT_TRUE(gravados.empty());

    ano.edita(2008);
    // While an edit is pending, ano() still reports the saved year.
    EXPECT_EQ(ano.ano(), 2003);
    ano.gravaSeEditando();  // "Exibir/atualizar" with the field still in edit
    EXPECT_EQ(ano.ano(), 2008);
    EXPECT_EQ(gravados, std::vector<int>{2008});

    ano.edita(1999);
    // cancela drops the pending 1999, so the following gravaSeEditando writes nothing and 2008
    // stays.
    ano.cancela();
    ano.gravaSeEditando();
    EXPECT_EQ(ano.ano(), 2008);
    EXPECT_EQ(gravados, std::vector<int>{2008});

    // grava writes even a zero year, and a year of 0 means the box has no year.
    ano.edita(0);
    ano.grava();
    EXPECT_FALSE(ano.temAno());
    EXPECT_EQ(gravados, (std::vector<int>{2008, 0}));
}

TEST(AnoBase, YearBoxVisibility)
{
    struct Caso {
        int idOpcao, situacao;
        bool grupo, painel;
    };
    // Query 1 shows the year group and panel only for situation 7, query 2 shows the panel without
    // the group at situation 0, and query 5 at situation 8 shows both.
    const Caso casos[] = {{1, 0, false, false}, {1, 7, true, true}, {2, 0, false, true}, {5, 8, true, true}};
    for (const Caso &c : casos) {
        OpcaoConsulta o;
        o.idOpcao = c.idOpcao;
        o.situacao = c.situacao;
        const auto v = visibilidadeAnoBase(o);
        EXPECT_EQ(v.grupo, c.grupo) << c.idOpcao << "/" << c.situacao;
        EXPECT_EQ(v.painel, c.painel) << c.idOpcao << "/" << c.situacao;
    }
}

}  // namespace
