// The PC index: which lines each open PC gets, the tree built from them and
// the look-up of a line's field.
#include "workspace/IndicePrestacao.h"

#include "app/Texto.h"

#include <gtest/gtest.h>
#include <functional>

using namespace kovan::indice;

namespace {

// Reduces each index line to its code. The part taken is the first ";"-separated field, such as "
// 1.1. ". It is trimmed so that the leading spaces giving the line's depth do not enter the
// comparison.
QStringList codigos(const QStringList &linhas)
{
    QStringList l;
    for (const QString &s : linhas)
        l << kovan::ExtraiParte(1, s, QStringLiteral(";")).trimmed();
    return l;
}

// Baseline conditions for the index tests: classification 1, total resources 2, five employees,
// and a state abbreviation "MG" that differs from its code "31". Each case below changes one of
// these and states its effect relative to the lines this baseline produces.
Condicoes base()
{
    Condicoes c;
    c.classificacaoAtual = 1;
    c.recursosTotaisAtual = 2;
    c.numeroEmpregadosAtual = 5;
    c.estado = QStringLiteral("MG");
    c.idUFEstado = QStringLiteral("31");
    return c;
}

// Each case rebuilds the expected list from the baseline codes, removing its absent lines and
// inserting its present ones, then compares it in full. So both order and content must match, not
// just membership.
TEST(MontaIndice, LinhasConformeAsCondicoes)
{
    const QStringList todas = codigos(linhasIndice(base()));
    struct Caso {
        const char *nome;
        std::function<void(Condicoes &)> muda;
        QStringList ausentes;   // lines of the base set that disappear
        QStringList presentes;  // lines absent from the base set that appear
    };
    const Caso casos[] = {
        {"associacao", [](Condicoes &c) { c.classificacaoAtual = 2; }, {}, {"1.6."}},
        {"recursos totais 1", [](Condicoes &c) { c.recursosTotaisAtual = 1; },
         {"3.8.", "V.", "V.2.", "7.", "7.1.", "7.2."}, {}},
        {"sem empregados", [](Condicoes &c) { c.numeroEmpregadosAtual = 0; }, {"6.1.2.", "6.1.3."}, {}},
        {"estado igual ao codigo", [](Condicoes &c) { c.idUFEstado = c.estado; }, {"1.2."}, {}},
    };
    EXPECT_FALSE(todas.contains(QStringLiteral("1.6.")));
    EXPECT_EQ(todas.size(), 92);  // every line but "1.6."
    for (const Caso &c : casos) {
        Condicoes cond = base();
        c.muda(cond);
        QStringList esperado = todas;
        for (const QString &s : c.ausentes)
            esperado.removeAll(s);
        // An added line goes at the baseline position of "1.7.", just before it; with
        // classification 2 this places "1.6." in numeric order. The position is read from the
        // unchanged baseline, so it stays correct only while a case that adds lines removes none
        // before "1.7.".
        for (const QString &s : c.presentes)
            esperado.insert(todas.indexOf(QStringLiteral("1.7.")), s);
        EXPECT_EQ(codigos(linhasIndice(cond)), esperado) << c.nome;
    }
}

TEST(MontaIndice, SemEmpregadosSoRaisEmRecursosHumanos)
{
    Condicoes c = base();
    c.numeroEmpregadosAtual = 0;
    const auto arvore = montaArvore(linhasIndice(c));
    const NoIndice *sociais = nullptr;
    for (const auto &n : arvore)
        if (n.texto == QStringLiteral("Informações Sociais"))
            sociais = &n;
    ASSERT_NE(sociais, nullptr);
    ASSERT_EQ(sociais->filhos.size(), 2u);
    EXPECT_EQ(sociais->filhos[0].texto, QStringLiteral("Recursos Humanos"));
    ASSERT_EQ(sociais->filhos[0].filhos.size(), 1u);
    EXPECT_EQ(sociais->filhos[0].filhos[0].texto, QStringLiteral("RAIS"));
    EXPECT_EQ(sociais->filhos[1].texto, QStringLiteral("Voluntariado Externo"));
}

TEST(MontaIndice, FormatoDasLinhasEArvore)
{
    // Each line reads "code ;caption;class;image;key", and its leading spaces give its depth. A
    // root heading such as "0." has a single space as its class and image 0. A code without a
    // final dot, such as " 2.3 ", is a section.
    const QStringList linhas = linhasIndice(base());
    EXPECT_EQ(linhas.first(), QStringLiteral("0. ;Relatórios de análises e pendências; ;0"));
    EXPECT_TRUE(linhas.contains(QStringLiteral(" 1.1. ;Cadastro;TscfCadastro;1;cadastro")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("  3.1.1. ;Ativo;TscfDemonstrativoAtivo;1;ativo")));
    EXPECT_TRUE(linhas.contains(QStringLiteral(" 2.3 ;Gestão e Governança;TscfGovernanca;1;governanca")));

    const auto arvore = montaArvore(linhas);
    QStringList topo;
    for (const auto &n : arvore)
        topo << n.texto;
    EXPECT_EQ(topo, (QStringList{"Relatórios de análises e pendências", "Dados Cadastrais", "Gestão",
                                 "Demonstrações Contábeis e outros", "Espelho da DIPJ", "Valor Adicionado",
                                 "Fontes de Recursos", "Relatório das Atividades Desenvolvidas",
                                 "Informações Sociais", "Importação/Exportação", "Opinião Sobre o Sistema",
                                 "Preenchimento do KOVAN", "Indicadores Financeiros"}));
    // "D.1." to "D.4." (depth 2) hang directly under "D.".
    EXPECT_EQ(arvore[4].filhos.size(), 4u);
    EXPECT_EQ(arvore[4].filhos[3].texto, QStringLiteral("DIPJ - DIRF"));
    // "3.1" is a section and "3.1." a heading with the statements below it.
    const NoIndice &contabeis = arvore[3];
    EXPECT_EQ(contabeis.filhos[1].texto, QStringLiteral("Tributos abrangidos pela Imunidade ou Isenção Tributária"));
    EXPECT_TRUE(contabeis.filhos[1].filhos.empty());
    EXPECT_EQ(contabeis.filhos[2].texto, QStringLiteral("Demonstrações Contábeis"));
    EXPECT_EQ(contabeis.filhos[2].filhos.size(), 9u);
    // Images: headings 0 (2 selected), sections 1 (3 selected).
    EXPECT_EQ(arvore[0].imagem, 0);
    EXPECT_EQ(arvore[0].imagemSelecionada, 2);
    EXPECT_EQ(arvore[0].filhos[0].imagem, 1);
    EXPECT_EQ(arvore[0].filhos[0].imagemSelecionada, 3);
}

TEST(MontaIndice, ArvoreDeLinhasAvulsas)
{
    // A line deeper than the one after it ends its parent's children; an empty
    // image field gives -2.
    const QStringList linhas = {"a ;A; ;0", " b ;B;X;1;b", "  c ;C;Y;", " d ;D;Z;1;d", "e ;E; ;0"};
    const auto arvore = montaArvore(linhas);
    ASSERT_EQ(arvore.size(), 2u);
    ASSERT_EQ(arvore[0].filhos.size(), 2u);
    EXPECT_EQ(arvore[0].filhos[0].filhos.size(), 1u);
    EXPECT_EQ(arvore[0].filhos[0].filhos[0].imagem, -2);
    // Line c's image field is empty, yet its selected image is 3, the value section lines get. The
    // selected image therefore does not follow the empty field.
    EXPECT_EQ(arvore[0].filhos[0].filhos[0].imagemSelecionada, 3);
    EXPECT_EQ(arvore[1].texto, QStringLiteral("E"));
    // An empty list of lines yields an empty tree.
    EXPECT_TRUE(montaArvore({}).empty());
}

// campoIndice finds the line whose caption equals the text exactly and returns its n-th ";" field
// without trimming, as " 1.1. " and " " show. An unknown caption, or one that differs only in
// case, gives an empty string.
TEST(CampoIndice, CamposDasLinhas)
{
    const QStringList linhas = linhasIndice(base());
    struct Caso {
        QString texto;
        int n;
        QString esperado;
    };
    const Caso casos[] = {
        {"Cadastro", 1, " 1.1. "},
        {"Cadastro", 3, "TscfCadastro"},
        {"Cadastro", 5, "cadastro"},
        {"Nada", 3, ""},
        {"cadastro", 3, ""},  // captions match exactly
        {"Dados Cadastrais", 3, " "},
        {kLinhaInstituicoes, 3, "TscfInstituicoes"},
        {kLinhaInstituicoes, 5, "Instituicoes"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(campoIndice(linhas, c.texto, c.n), c.esperado) << c.texto.toStdString() << " " << c.n;
}

}  // namespace
