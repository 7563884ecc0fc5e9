// The verification-notes text: loading a path's texts, rewriting its blocks
// and the outline, on small texts that show each rule.
#include "verification/ObservacoesVerificacao.h"

#include <gtest/gtest.h>

using namespace kovan::verificacao;

namespace {

const QString P = QStringLiteral("( 1.1. )");

// Group "Dados Cadastrais" > section "Cadastro" > [group box] > field.
QList<NoObservacao> caminho(const QString &campo, const QString &textoCampo = {}, const QString &grupo = {})
{
    QList<NoObservacao> c = {{QStringLiteral("Dados Cadastrais"), QStringLiteral("(1. )"), {}},
                             {QStringLiteral("Cadastro"), P, {}}};
    if (!grupo.isEmpty())
        c.append({grupo, {}, {}});
    c.append({campo, {}, textoCampo});
    return c;
}

QString nota(const QString &notas, const QString &campo, const QString &grupo = {})
{
    QList<NoObservacao> c = caminho(campo, {}, grupo);
    carregaTextos(notas, c, P);
    return c.last().texto;
}

QString grava(const QString &notas, const QString &campo, const QString &texto)
{
    return Rewrite(notas, caminho(campo, texto), P);
}

QString s(const char *t) { return QString::fromUtf8(t); }

}  // namespace

TEST(ObservacoesVerificacao, PrimeiraNotaFormaTresBlocosAninhados)
{
    EXPECT_EQ(grava({}, s("Nome Empresarial"), s("  Falta o nome  ")),
              s("<<(1. )Dados Cadastrais<<\r\n\r\n"
                "<<( 1.1. )Cadastro<<\r\n\r\n"
                "<<( 1.1. )Nome Empresarial<<\r\nFalta o nome\r\n>>( 1.1. )Nome Empresarial>>\r\n"
                ">>( 1.1. )Cadastro>>\r\n"
                ">>(1. )Dados Cadastrais>>\r\n"));
}

TEST(ObservacoesVerificacao, ReescritaDeUmCaminho)
{
    const QString um = grava({}, s("Nome Empresarial"), s("Falta o nome"));
    const QString dois = grava(um, s("CNPJ"), s("Confira o CNPJ"));
    struct Caso {
        const char *nome;
        QString antes;
        QString campo, texto;
        // what each field reads afterwards; empty: the whole text vanishes
        QString nomeDepois, cnpjDepois;
        bool vazio;
    } casos[] = {
        {"segunda nota fica ao lado da primeira", um, s("CNPJ"), s("Confira o CNPJ"), s("Falta o nome"), s("Confira o CNPJ"), false},
        {"alterar uma nota mantém a outra", dois, s("CNPJ"), s("Outro texto"), s("Falta o nome"), s("Outro texto"), false},
        {"apagar uma nota mantém a outra", dois, s("CNPJ"), s("  "), s("Falta o nome"), {}, false},
        {"apagar a única nota apaga os níveis vazios", um, s("Nome Empresarial"), {}, {}, {}, true},
        {"apagar a nota de um campo sem nota não muda nada", um, s("Telefone"), {}, s("Falta o nome"), {}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString depois = grava(c.antes, c.campo, c.texto);
        EXPECT_EQ(depois.trimmed().isEmpty(), c.vazio) << depois.toStdString();
        EXPECT_EQ(nota(depois, s("Nome Empresarial")), c.nomeDepois);
        EXPECT_EQ(nota(depois, s("CNPJ")), c.cnpjDepois);
        // Each key starts one block only.
        for (const QString &k : {s("<<( 1.1. )Cadastro<<"), s("<<(1. )Dados Cadastrais<<"), s("<<( 1.1. )CNPJ<<")})
            EXPECT_LE(depois.count(k), 1) << depois.toStdString();
    }
    // The newer field block comes first inside the section; the older one stays as it was.
    EXPECT_LT(dois.indexOf(s("<<( 1.1. )CNPJ<<")), dois.indexOf(s("<<( 1.1. )Nome Empresarial<<")));
    EXPECT_TRUE(dois.contains(s("<<( 1.1. )Nome Empresarial<<\r\nFalta o nome\r\n>>( 1.1. )Nome Empresarial>>\r\n")));
}

TEST(ObservacoesVerificacao, TextoDosNiveisIntermediarios)
{
    QList<NoObservacao> c = caminho(s("Nome Empresarial"), s("Campo"), s("Identificação"));
    c[1].texto = s("Seção inteira");
    const QString t = Rewrite({}, c, P);
    QList<NoObservacao> lidos = caminho(s("Nome Empresarial"), {}, s("Identificação"));
    carregaTextos(t, lidos, P);
    EXPECT_EQ(lidos[0].texto, QString());
    EXPECT_EQ(lidos[1].texto, s("Seção inteira"));
    EXPECT_EQ(lidos[2].texto, QString());
    EXPECT_EQ(lidos[3].texto, s("Campo"));
    // Clearing the field keeps the section (it has its own text) and drops the empty group box.
    lidos[1].texto = s("Seção inteira");
    lidos[3].texto.clear();
    const QString depois = Rewrite(t, lidos, P);
    EXPECT_TRUE(depois.contains(s("<<( 1.1. )Cadastro<<\r\nSeção inteira\r\n>>( 1.1. )Cadastro>>")));
    EXPECT_FALSE(depois.contains(s("Identificação")));
}

TEST(ObservacoesVerificacao, MesmaRegraDeChaveAoLerEGravar)
{
    // Stored with other capitals (by an older version, or a caption that changed case).
    const QString guardado = grava({}, s("Nome Empresarial"), s("Falta o nome")).replace(s("Nome Empresarial"), s("NOME EMPRESARIAL"));
    EXPECT_EQ(nota(guardado, s("Nome Empresarial")), s("Falta o nome"));
    // Changing it rewrites the same block: no second block, nothing left behind.
    const QString alterado = grava(guardado, s("Nome Empresarial"), s("Corrigido"));
    EXPECT_EQ(alterado.count(s("Nome Empresarial<<"), Qt::CaseInsensitive), 1) << alterado.toStdString();
    EXPECT_EQ(nota(alterado, s("Nome Empresarial")), s("Corrigido"));
    // Deleting it removes it for good.
    EXPECT_EQ(grava(guardado, s("Nome Empresarial"), {}), QString());
    EXPECT_TRUE(temNota(guardado, P + s("Nome Empresarial")));
}

TEST(ObservacoesVerificacao, MarcadorFinalAusente)
{
    // The field block lost its end marker and, with it, the blocks around it.
    const QString quebrado = s("<<(1. )Dados Cadastrais<<\r\n\r\n<<( 1.1. )Cadastro<<\r\n\r\n"
                               "<<( 1.1. )Nome Empresarial<<\r\nFalta o nome\r\ne o endereço\r\n");
    EXPECT_EQ(nota(quebrado, s("Nome Empresarial")), s("Falta o nome\r\ne o endereço"));
    struct Caso {
        const char *nome;
        QString campo, texto, nomeDepois;
    } casos[] = {
        {"alterar a nota", s("Nome Empresarial"), s("Só o nome"), s("Só o nome")},
        {"nota em outro campo", s("CNPJ"), s("Confira"), s("Falta o nome\r\ne o endereço")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString depois = grava(quebrado, c.campo, c.texto);
        EXPECT_EQ(nota(depois, s("Nome Empresarial")), c.nomeDepois);
        EXPECT_EQ(depois.count(s("Falta o nome")), c.nomeDepois.startsWith(s("Falta")) ? 1 : 0) << depois.toStdString();
        EXPECT_EQ(depois.count(s("<<( 1.1. )Nome Empresarial<<")), 1);
        // Saved, the blocks of the path are closed again (the broken field block,
        // when not on the path, runs on to its section's end).
        EXPECT_EQ(depois.count(s(">>( 1.1. )Nome Empresarial>>")), c.campo == s("Nome Empresarial") ? 1 : 0);
        EXPECT_EQ(depois.count(s(">>( 1.1. )Cadastro>>")), 1);
        EXPECT_EQ(depois.count(s(">>(1. )Dados Cadastrais>>")), 1);
    }
}

TEST(ObservacoesVerificacao, MarcadoresDigitadosPeloUsuario)
{
    const QString digitado = s("Valor << esperado >> e <<<seta>>>\r\n<<( 1.1. )CNPJ<<");
    const QString t = grava(grava({}, s("CNPJ"), s("Confira")), s("Nome Empresarial"), digitado);
    EXPECT_EQ(nota(t, s("Nome Empresarial")), digitado);
    EXPECT_EQ(nota(t, s("CNPJ")), s("Confira"));
    // Another note changed later still finds the structure intact.
    const QString t2 = grava(t, s("CNPJ"), {});
    EXPECT_EQ(nota(t2, s("Nome Empresarial")), digitado);
    EXPECT_EQ(nota(t2, s("CNPJ")), QString());
    // The outline shows what was typed.
    const auto l = ListarObservacoes(t, {{s(" 1.1. "), s("Cadastro"), 1, true}});
    ASSERT_EQ(l.size(), 5);  // section, the newer field and its text, the older field and its text
    EXPECT_EQ(l[1].texto, s("Nome Empresarial"));
    EXPECT_EQ(l[2].texto, digitado);
}

TEST(ObservacoesVerificacao, TextosAntigosSemEscapeContinuamLegiveis)
{
    // A text written before the escape existed (no separator anywhere).
    const QString antigo = s("<<(1. )Dados Cadastrais<<\r\nGeral\r\n<<( 1.1. )Cadastro<<\r\n\r\n"
                             "<<( 1.1. )CNPJ<<\r\nCNPJ < 14 dígitos > ok\r\n>>( 1.1. )CNPJ>>\r\n"
                             ">>( 1.1. )Cadastro>>\r\n>>(1. )Dados Cadastrais>>\r\n");
    QList<NoObservacao> c = caminho(s("CNPJ"));
    carregaTextos(antigo, c, P);
    EXPECT_EQ(c[0].texto, s("Geral"));
    EXPECT_EQ(c[2].texto, s("CNPJ < 14 dígitos > ok"));
    // Saved unchanged, it stays byte for byte the same.
    EXPECT_EQ(Rewrite(antigo, c, P), antigo);
}

TEST(ObservacoesVerificacao, ListarObservacoesNaOrdemDoIndice)
{
    QList<NoObservacao> campo = caminho(s("Receita (+) Doações"), s("Conferir"), s("Receitas"));
    campo[1] = {s("Ativo"), s("(  3.1.1. )"), s("Seção do ativo")};
    campo[0] = {s("Demonstrações Contábeis"), s("( 3.1. )"), {}};
    QString t = Rewrite({}, campo, s("(  3.1.1. )"));
    t = grava(t, s("Nome Empresarial"), s("Falta o nome"));
    // An empty nested block is skipped.
    t = s("<<( 1.1. )Vazio<<\r\n\r\n>>( 1.1. )Vazio>>\r\n") + t;
    const QList<EntradaNotas> entradas = {
        {s("1. "), s("Dados Cadastrais"), 0, false},
        {s(" 1.1. "), s("Cadastro"), 1, true},
        {s(" 1.2. "), s("Outros"), 1, true},
        {s("3. "), s("Demonstrações"), 0, false},
        {s(" 3.1. "), s("Demonstrações Contábeis"), 1, false},
        {s("  3.1.1. "), s("Ativo"), 2, true},
    };
    using T = ParagrafoNota::Tipo;
    const QList<ParagrafoNota> esperado = {
        {T::Entrada, s("Dados Cadastrais"), 0},
        {T::Entrada, s("Cadastro"), 10},
        {T::Campo, s("Nome Empresarial"), 30},
        {T::Texto, s("Falta o nome"), 40},
        {T::Entrada, s("Demonstrações Contábeis"), 10},
        {T::Entrada, s("Ativo"), 20},
        {T::Texto, s("Seção do ativo"), 30},
        {T::Campo, s("Receitas"), 40},
        {T::Campo, s("Receita [+] Doações"), 50},
        {T::Texto, s("Conferir"), 60},
    };
    const QList<ParagrafoNota> l = ListarObservacoes(t, entradas);
    ASSERT_EQ(l.size(), esperado.size()) << linhasObservacoes(l).join('\n').toStdString();
    for (qsizetype i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(int(l[i].tipo), int(esperado[i].tipo));
        EXPECT_EQ(l[i].texto, esperado[i].texto);
        EXPECT_EQ(l[i].recuo, esperado[i].recuo);
    }
    EXPECT_TRUE(ListarObservacoes({}, entradas).isEmpty());
    const QString html = htmlObservacoes(l, 8);
    EXPECT_TRUE(html.contains(s("<i><u>Receita [+] Doações</u></i>")));
    EXPECT_TRUE(html.contains(s("<b>Ativo</b>")));
}

TEST(ObservacoesVerificacao, EntradasDoIndiceComCodigoComoNaLinha)
{
    const QList<EntradaNotas> e = entradasIndiceAtual();
    ASSERT_GT(e.size(), 10);
    EXPECT_EQ(e[0].codigo, s("0. "));
    EXPECT_FALSE(e[0].abreSecao);
    EXPECT_EQ(e[1].codigo, s(" 0.1. "));
    EXPECT_EQ(e[1].legenda, s("Verificação dos dados informados"));
    EXPECT_EQ(e[1].profundidade, 1);
    EXPECT_TRUE(e[1].abreSecao);
}
