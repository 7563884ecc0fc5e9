// The printable index of the data printout: which lines a foundation and an
// association get, the three-state ticking of the tree, the look-up by code,
// and the texts printed instead of stored codes.
#include "output/IndiceImpressao.h"
#include "output/TextosImpressao.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace kovan::impressao;

namespace {

// Builds the index conditions that the tests vary: the classification, the number of employees,
// and the state's abbreviation and code. The state defaults to "MG"/"31", so only the last case of
// the first test passes "00"/"00".
CondicoesIndice condicoes(int classificacao, int empregados, const char *estado = "MG", const char *idUF = "31")
{
    CondicoesIndice c;
    c.classificacao = classificacao;
    c.empregados = empregados;
    c.estado = QString::fromLatin1(estado);
    c.idUFEstado = QString::fromLatin1(idUF);
    return c;
}

QStringList legendas(const QStringList &linhas)
{
    QStringList l;
    for (const QString &x : linhas)
        l << x.section(QLatin1Char(';'), 1, 1);
    return l;
}

// The states of some nodes, by code.
QHash<QString, int> estados(const ArvoreImpressao &a, const QStringList &codigos)
{
    // Each code is turned into a node index with porCodigo and then into that node's state. The
    // tests below expect 0 for unticked, 1 for ticked and 2 for partly ticked.
    QHash<QString, int> h;
    for (const QString &c : codigos)
        h.insert(c, a.estado(a.porCodigo(c)));
    return h;
}

}  // namespace

TEST(IndiceImpressao, LinesOfAFoundationAndOfAnAssociation)
{
    // Each case gives the expected number of lines and which optional captions should be present
    // for those conditions.
    struct Caso {
        const char *nome;
        CondicoesIndice c;
        int linhas;
        bool quadro, sociais, enderecoUF;
    };
    // Worked line counts. A foundation without employees gives 58. An association with employees
    // adds Quadro Associativo and the two social captions, which gives 61. A religious
    // organisation adds only Quadro Associativo, which gives 59. An unset classification with one
    // employee adds the two social lines, which gives 60. A state without a code drops "Endereço
    // Principal no Estado" from the 58, which gives 57.
    const Caso casos[] = {
        {"fundação sem empregados", condicoes(1, 0), 58, false, false, true},
        {"associação com empregados", condicoes(2, 4), 61, true, true, true},
        {"organização religiosa", condicoes(3, 0), 59, true, false, true},
        {"classificação não informada", condicoes(0, 1), 60, false, true, true},
        {"estado ainda sem código", condicoes(1, 0, "00", "00"), 57, false, false, false},
    };
    for (const Caso &k : casos) {
        const QStringList linhas = linhasIndiceImpressao(k.c);
        const QStringList l = legendas(linhas);
        EXPECT_EQ(linhas.size(), k.linhas) << k.nome;
        EXPECT_EQ(l.contains(QStringLiteral("Quadro Associativo")), k.quadro) << k.nome;
        // Both social captions are checked against the same flag, because in these cases both
        // depend only on there being employees.
        EXPECT_EQ(l.contains(QStringLiteral("Informações Sociais")), k.sociais) << k.nome;
        EXPECT_EQ(l.contains(QStringLiteral("Benefícios e Estruturas de Remuneração")), k.sociais) << k.nome;
        EXPECT_EQ(l.contains(QStringLiteral("Endereço Principal no Estado")), k.enderecoUF) << k.nome;
        // The first and last lines are the same for every set of conditions.
        EXPECT_EQ(linhas.first(), QStringLiteral("0. ;Todos os dados;ppReport1;0")) << k.nome;
        EXPECT_EQ(linhas.last(), QStringLiteral(" 9. ;Observações, Comentários ou Explicações;ppObservacoes;0")) << k.nome;
        // Every line must split into exactly four fields: code, caption, section and a trailing
        // field, even when the section is a blank.
        for (const QString &x : linhas)
            EXPECT_EQ(x.split(QLatin1Char(';')).size(), 4) << x.toStdString();
    }
    // The headings that control nothing keep one blank as their section.
    EXPECT_TRUE(linhasIndiceImpressao(condicoes(1, 0)).contains(QStringLiteral("  3.2. ;Composição do Ativo Não Circulante; ;0")));
}

TEST(IndiceImpressao, TreeNestsByTheCodesLevel)
{
    // An association with employees gives 61 lines, and each line becomes one node of the tree.
    const ArvoreImpressao a(linhasIndiceImpressao(condicoes(2, 3)));
    ASSERT_EQ(a.quantidade(), 61);
    // This is an ASSERT because a -1 here would be used as a node index on the next lines.
    const int contratos = a.porCodigo(QStringLiteral("4.2.6"));
    ASSERT_GE(contratos, 0);
    EXPECT_EQ(a.no(contratos).legenda, QStringLiteral("Contratos"));
    EXPECT_EQ(a.no(contratos).secao, QStringLiteral("ppFinanciamentosContratos"));
    // Following pai from "4.2.6" climbs one level at a time: "4.2.", then "4.", then the top node
    // "0.". Stored codes end with a dot.
    const int financiamentos = a.no(contratos).pai;
    EXPECT_EQ(a.no(financiamentos).codigo, QStringLiteral("4.2."));
    // "4.2." has nine children, which is why "4.2.10" below is not found.
    EXPECT_EQ(a.no(financiamentos).filhos.size(), 9u);
    EXPECT_EQ(a.no(a.no(financiamentos).pai).codigo, QStringLiteral("4."));
    EXPECT_EQ(a.no(a.no(a.no(financiamentos).pai).pai).codigo, QStringLiteral("0."));
    EXPECT_EQ(a.no(0).filhos.size(), 9u);  // 1. to 9.
    // Codes are found with or without the last dot and blanks; unknown ones are not.
    EXPECT_EQ(a.porCodigo(QStringLiteral("4.2.6.")), contratos);
    EXPECT_EQ(a.porCodigo(QStringLiteral("  4.2.6. ")), contratos);
    // Codes may contain letters ("1.a"), and they are still looked up by exact text after the dot
    // and blanks are trimmed.
    EXPECT_EQ(a.no(a.porCodigo(QStringLiteral("1.a"))).legenda, QStringLiteral("Representante Legal da Organização"));
    EXPECT_EQ(a.no(a.porCodigo(QStringLiteral("3.2.1"))).secao, QStringLiteral("ppVariacaoAtivoPermanente"));
    // -1 is returned both for a code that does not exist and for an empty code.
    EXPECT_EQ(a.porCodigo(QStringLiteral("4.2.10")), -1);
    EXPECT_EQ(a.porCodigo(QStringLiteral("")), -1);
}

TEST(IndiceImpressao, TriStateTicking)
{
    ArvoreImpressao a(linhasIndiceImpressao(condicoes(1, 0)));
    // These are the nodes whose states are compared: the path from the top to "4.2.6.", two
    // siblings along that path, and an unrelated branch "1.".
    const QStringList vistos = {"0.", "4.", "4.2.", "4.2.6.", "4.2.5.", "4.1.", "1."};
    EXPECT_FALSE(a.algumaMarcada());

    // Ticking "Contratos" under 4.2 makes 4.2, 4 and the top node partly ticked.
    a.alterna(a.porCodigo(QStringLiteral("4.2.6")));
    QHash<QString, int> e = estados(a, vistos);
    EXPECT_EQ(e, (QHash<QString, int>{{"0.", 2}, {"4.", 2}, {"4.2.", 2}, {"4.2.6.", 1}, {"4.2.5.", 0}, {"4.1.", 0}, {"1.", 0}}));
    EXPECT_TRUE(a.algumaMarcada());
    // A partly ticked ancestor still contributes its section, so ppReport1, ppFontesdeRecursos and
    // ppFinanciamentos come along with the ticked leaf's section. The printout uses this to show
    // the titles of the groups above a ticked part.
    EXPECT_EQ(a.secoesMarcadas(), (QSet<QString>{"ppReport1", "ppFontesdeRecursos", "ppFinanciamentos",
                                                 "ppFinanciamentosContratos"}));

    // Unticking the only ticked child leaves its ancestors at 0, not 2.
    a.alterna(a.porCodigo(QStringLiteral("4.2.6")));
    e = estados(a, vistos);
    for (auto it = e.cbegin(); it != e.cend(); ++it)
        EXPECT_EQ(it.value(), 0) << it.key().toStdString();
    EXPECT_FALSE(a.algumaMarcada());
    EXPECT_TRUE(a.secoesMarcadas().isEmpty());

    // Ticking every child of 4.2 one by one ticks 4.2; 4 stays partly ticked.
    const int financiamentos = a.porCodigo(QStringLiteral("4.2"));
    // Each child is toggled from 0 to 1. Once the ninth is ticked, 4.2 becomes fully ticked, while
    // 4 stays at 2 because its other children are still unticked.
    for (int f : a.no(financiamentos).filhos)
        a.alterna(f);
    EXPECT_EQ(a.estado(financiamentos), 1);
    EXPECT_EQ(a.estado(a.porCodigo(QStringLiteral("4"))), 2);

    // Double clicking a partly ticked node ticks it and all below it.
    const int quatro = a.porCodigo(QStringLiteral("4"));
    // Toggling a node in state 2 ticks it and its whole subtree, for example "4.4". The top node
    // stays at 2 because branches 1–3 and 5–9 are still unticked.
    a.alterna(quatro);
    EXPECT_EQ(a.estado(quatro), 1);
    EXPECT_EQ(a.estado(a.porCodigo(QStringLiteral("4.4"))), 1);
    EXPECT_EQ(a.estado(0), 2);

    // A ticked node unticked unticks its descendants; a sibling keeps the parent partly ticked.
    a.alterna(a.porCodigo(QStringLiteral("1.1")));
    a.alterna(quatro);
    EXPECT_EQ(a.estado(a.porCodigo(QStringLiteral("4.2.6"))), 0);
    EXPECT_EQ(a.estado(0), 2);

    // The top node ticks everything; marca() on a ticked node changes nothing.
    a.alterna(0);
    for (int i = 0; i < a.quantidade(); ++i)
        EXPECT_EQ(a.estado(i), 1) << a.no(i).codigo.toStdString();
    // marca only ticks. Toggling with alterna here would untick 1.1 instead.
    a.marca(a.porCodigo(QStringLiteral("1.1")));
    EXPECT_EQ(a.estado(a.porCodigo(QStringLiteral("1.1"))), 1);
    // A heading that controls nothing is never a section to print.
    EXPECT_FALSE(a.secoesMarcadas().contains(QString()));
    // With every one of the 58 nodes of the foundation's index ticked, 56 distinct sections are
    // expected. Nodes that share a section, or that control none, add nothing to the set.
    EXPECT_EQ(a.secoesMarcadas().size(), 56);
}

TEST(TextosImpressao, StoredCodesPrintAsTheirTexts)
{
    // The value is a QVariant, so the same column is tested with ints, doubles (2.0), strings
    // ("3"), empty strings and null variants.
    struct Caso {
        const char *coluna;
        QVariant valor;
        const char *texto;
    };
    // The prefix ends in a blank and each suffix below starts with one, so the expected texts have
    // two blanks before the accounting method.
    const QString regime =
        QStringLiteral("Na apropriação de Receitas, Custos e Despesas, no ano-base, adotou-se o regime contábil ");
    // The tables differ per column. For 0, DUP gives "Não informado", TEMCONTRATOS gives "Não
    // inf." and ANTICORRUPCAO gives "Não Informado". An unknown code usually prints as its own
    // digits ("7", "5", "6", "3"). CARACTERISTICA 12 and REGIMECONTABIL 9 fall back to the "not
    // informed" text instead.
    const Caso casos[] = {
        // answers of the registrations and the members' contribution
        {"DUP", 0, "Não informado"}, {"OSCIP", 1, "Sim"}, {"CNAS", 2.0, "Não"},
        {"CONTRIBUICAOASSOCIATIVA", "3", "Em tramitação"}, {"ROUANET", 7, "7"},
        // flags of financing, donations, imports, exports and audits
        {"TEMCONTRATOS", 0, "Não inf."}, {"TEMDOACOES", 1, "Sim"}, {"TEMEXPORTACOES", 2, "Não"},
        {"AUDITORIATC", 3, "Não se aplica"}, {"AUDITORIA", 1, "Sim"}, {"TEMIMPORTACOES", 5, "5"},
        // governance
        {"COMPLIANCE", 1, "Sim"}, {"CONDUTAFORN", 2, "Não"}, {"ANTICORRUPCAO", 0, "Não Informado"},
        {"PREVCONSELHO", QVariant(), "Não Informado"},
        // classification: an unknown value is never a foundation
        {"CLASSIFICACAOSOCIEDADE", 1, "Fundação"}, {"CLASSIFICACAOSOCIEDADE", 2, "Associação"},
        {"CLASSIFICACAOSOCIEDADE", 3, "Organização Religiosa"}, {"CLASSIFICACAOSOCIEDADE", 4, "Autarquia"},
        {"CLASSIFICACAOSOCIEDADE", 5, "Outra entidade de caráter público criada por lei"},
        {"CLASSIFICACAOSOCIEDADE", 0, "Não informado"}, {"CLASSIFICACAOSOCIEDADE", QVariant(), "Não informado"},
        {"CLASSIFICACAOSOCIEDADE", "", "Não informado"}, {"CLASSIFICACAOSOCIEDADE", 6, "6"},
        // law type and form of founding
        {"DIREITO", 0, "Não informado"}, {"DIREITO", 1, "Público interno"}, {"DIREITO", 2, "Privado"},
        {"FORMAINSTITUICAO", 0, "Não informado"}, {"FORMAINSTITUICAO", 1, "Testamento"},
        {"FORMAINSTITUICAO", 2, "Escritura Pública"}, {"FORMAINSTITUICAO", 3, "3"},
        // organisation type
        {"CARACTERISTICA", 1, "Comunitária"}, {"CARACTERISTICA", 4, "Familiar com gestão profissional"},
        {"CARACTERISTICA", 5, "Familiar com gestão familiar"}, {"CARACTERISTICA", 6, "Familiar com gestão familiar"},
        {"CARACTERISTICA", 9, "Outra"}, {"CARACTERISTICA", 0, "Não informado"}, {"CARACTERISTICA", 12, "Não informado"},
        // members' dedication
        {"DEDICACAO", 0, "Não informado"}, {"DEDICACAO", 1, "Integral"}, {"DEDICACAO", 2, "Um turno"},
        {"DEDICACAO", 3, "Esporádica"},
        // opinions
        {"PARECERAEAPROVACAO", 0, "Não informado"}, {"PARECERAEAPROVACAO", 2, "Sem Ressalva"},
        {"PARECERAEAPROVACAO", 4, "Não aprovado"},
        {"PARECERAEAPROVACAO", 6, "Com abstenção de opinião, por limitação na extensão"},
        {"PARECERAEAPROVACAO", 7, "Com abstenção de opinião, por incertezas"},
        {"PARECEROCIAPROVACAO", 1, "Em tramitação"}, {"PARECEROCIAPROVACAO", 3, "Aprovado com Ressalvas"},
        {"PARECEROCIAPROVACAO", 4, "Não aprovado"},
        // lawsuit risk
        {"RISCO", 0, "Não informado"}, {"RISCO", 1, "Provável"}, {"RISCO", 2, "Possível"}, {"RISCO", 3, "Ausente"},
        // SPED
        {"ADOTASPED", 1, "Obrigada a adotar e apresentar o SPED"}, {"ADOTASPED", 2, "Não é obrigada a adotar o SPED"},
        {"ADOTASPED", 3, "Não é obrigada a adotar o SPED"}, {"ADOTASPED", 0, "Não informado."},
        // accounting method
        {"REGIMECONTABIL", 0, "Não informado."}, {"REGIMECONTABIL", 9, "Não informado."},
    };
    for (const Caso &c : casos) {
        const auto t = textoCalculado(QString::fromLatin1(c.coluna), c.valor);
        // This is an ASSERT so that *t is never read when textoCalculado gives no value. A column
        // missing its table stops the test at that case.
        ASSERT_TRUE(t.has_value()) << c.coluna;
        EXPECT_EQ(*t, QString::fromUtf8(c.texto)) << c.coluna << " = " << c.valor.toString().toStdString();
    }
    EXPECT_EQ(textoCalculado(QStringLiteral("REGIMECONTABIL"), 1), regime + QStringLiteral(" de Caixa"));
    EXPECT_EQ(textoCalculado(QStringLiteral("REGIMECONTABIL"), 2), regime + QStringLiteral(" por Competência"));
    EXPECT_EQ(textoCalculado(QStringLiteral("REGIMECONTABIL"), 3), regime + QStringLiteral(" Misto"));
    // The column name is matched regardless of case, since the lower-case "regimecontabil" gives
    // the same table as the upper-case one.
    EXPECT_EQ(textoCalculado(QStringLiteral("regimecontabil"), 4),
              regime + QStringLiteral(" Misto - Lei 4.320 de 17 de março de 1964"));

    // The other main area prints only with the main area "14.".
    auto area = [](const char *codigo) {
        return [codigo](const QString &coluna) {
            return coluna == QLatin1String("PRINCIPALAREAATUACAO") ? QVariant(QString::fromLatin1(codigo)) : QVariant();
        };
    };
    EXPECT_EQ(textoCalculado(QStringLiteral("PRINCIPALAREAOUTRA"), QStringLiteral("Museu"), area("14.")),
              QStringLiteral("Museu"));
    // With another main area, the text is present but empty. It is not nullopt, so the section's
    // own text is replaced by nothing.
    EXPECT_EQ(textoCalculado(QStringLiteral("PRINCIPALAREAOUTRA"), QStringLiteral("Museu"), area("03.")), QString());

    // Columns without a table of their own keep the section's texts.
    EXPECT_FALSE(textoCalculado(QStringLiteral("NOMEENTIDADE"), QStringLiteral("X")).has_value());
    EXPECT_FALSE(textoCalculado(QStringLiteral("TEMACOESJUDICIAIS"), 1).has_value());

    // Titles of the account groups.
    struct Grupo {
        const char *codigo, *contas, *dipj;
    };
    // Titles are chosen by the group code's leading part: "01.01.001" gets the Ativo title and
    // "22.01" gets the cash-flow one. Codes 18, 19 and 20 have only a DIPJ title, and "07" has
    // neither. Each function returns an empty string for a code outside its table.
    const Grupo grupos[] = {
        {"01.01.001", "Ativo", ""},
        {"02", "Passivo e Patrimônio Líquido", ""},
        {"03.1", "Receitas", ""},
        {"04", "Custos e Despesas", ""},
        {"05", "Demonstração do Resultado do Período", ""},
        {"06", "Demonstrativo de Mutações do Patrimônio Líquido", ""},
        {"22.01", "Demonstração dos Fluxos de Caixa", ""},
        {"12", "Demonstrativo de Origens e Aplicações de Recursos - DOAR", ""},
        {"18.01", "", "Espelho da DIPJ - Ativo"},
        {"19", "", "Espelho da DIPJ - Passivo"},
        {"20.02", "", "Espelho da DIPJ - Origens e Aplicações de Recursos"},
        {"07", "", ""},
    };
    for (const Grupo &g : grupos) {
        EXPECT_EQ(tituloGrupoContas(QString::fromLatin1(g.codigo)), QString::fromUtf8(g.contas)) << g.codigo;
        EXPECT_EQ(tituloGrupoDipj(QString::fromLatin1(g.codigo)), QString::fromUtf8(g.dipj)) << g.codigo;
    }
}
