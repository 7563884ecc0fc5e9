// The data printout of generated PCs (a foundation and an association) read
// into a real database: the parts follow the ticked index, each printed from
// the section descriptions with the printout's texts; the special rows
// (classification, web page, exempt imports, foreign members, human
// resources in question order, accounts indented by level).
#include "data/DadosPlanos.h"
#include "output/ImpressaoDados.h"
#include "support/PcsAmostra.h"
#include "workspace/DadosTabelas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kovan;
using namespace kovan::impressao;

namespace {

class ImpressaoDados : public ::testing::Test {
protected:
    // The sample PCs are built once for the whole suite. Changes one test makes to their rows are
    // seen by later tests, which is why the classification loop ends on 1 and the budget test
    // restores SedeUF.
    static void SetUpTestSuite() { amostra = std::make_unique<test::PcsAmostra>(2, QList<int>{2016}, 2); }
    static void TearDownTestSuite() { amostra.reset(); }

    // Returns the sample with the given classification (1 for the foundation, 2 for the
    // association). It throws instead of falling back to another PC.
    static const test::PcAmostra &pc(int classificacao)
    {
        for (const test::PcAmostra &p : amostra->pcs)
            if (p.classificacao == classificacao)
                return p;
        throw std::runtime_error("classificação ausente das amostras");
    }
    static db::Attachment &att() { return amostra->att(); }

    // The document of the PC with the given codes ticked ("0" for everything).
    // `ajuste` changes the opened datasets before the document is built.
    static DocumentoRelatorio documento(int idPrestacao, const QStringList &codigos, int empregados = 1,
                                        const std::function<void(DadosTabelas &)> &ajuste = {})
    {
        // Fresh datasets are opened for each document, and ajuste runs before the classification
        // is read. That way the index is built from the stored classification, with the state
        // fixed at MG/31.
        DadosPlanos planos(att());
        DadosTabelas dados(att(), &planos);
        dados.AbrirPrestacao(SelecaoPrestacao::daBase(att(), idPrestacao));
        if (ajuste)
            ajuste(dados);
        CondicoesIndice c;
        c.classificacao = dados.qDadosCadastrais.valor(0, QStringLiteral("CLASSIFICACAOSOCIEDADE")).toInt();
        c.empregados = empregados;
        c.estado = QStringLiteral("MG");
        c.idUFEstado = QStringLiteral("31");
        ArvoreImpressao arvore(linhasIndiceImpressao(c));
        // marca is used instead of alterna, so each listed code ends up ticked, and "0" ticks the
        // whole tree.
        for (const QString &k : codigos)
            arvore.marca(arvore.porCodigo(k));
        ContextoImpressao ctx;
        ctx.cabecalho = cabecalhoPadrao(att(), QStringLiteral("31"));
        ctx.siglaEstado = QStringLiteral("MG");
        ctx.idUFEstado = QStringLiteral("31");
        return documentoImpressao(dados, arvore, ctx);
    }
    // A label and its value as the body prints them.
    static QString linha(const QString &rotulo, const QString &valor)
    {
        // Both the label and the value are HTML-escaped. For example, "Classificação" and
        // "Fundação" give "Classificação: <b>Fundação</b>".
        return QStringLiteral("%1: <b>%2</b>").arg(rotulo.toHtmlEscaped(), valor.toHtmlEscaped());
    }

    static inline std::unique_ptr<test::PcsAmostra> amostra;
};

}  // namespace

TEST_F(ImpressaoDados, WholeDocumentOfAFoundationAndOfAnAssociation)
{
    const test::PcAmostra &f = pc(1);
    // "0" ticks every part of the foundation's index.
    const DocumentoRelatorio doc = documento(f.id, {QStringLiteral("0")});
    EXPECT_EQ(doc.titulo, QStringLiteral("Dados para Conferência"));
    EXPECT_EQ(doc.assunto, QStringLiteral("Prestação de Contas"));
    EXPECT_EQ(doc.autor, QStringLiteral("Kovan"));
    EXPECT_EQ(doc.cabecalho.titulo, QStringLiteral("Relatório de informações digitadas para conferência"));
    EXPECT_EQ(doc.cabecalho.subtitulos, QStringList{QStringLiteral("Ano-base: 2016")});
    EXPECT_EQ(doc.cabecalho.linhas.size(), 3);
    EXPECT_EQ(doc.rodape, f.instituicao);
    const QString &h = doc.corpoHtml;
    // The entity's name is read from the database so the test can check that it appears, escaped,
    // in the body.
    const QString nome = att().scalar(QStringLiteral("SELECT NomeEntidade FROM DadosCadastrais WHERE IdPrestacao = :p"),
                                      {{QStringLiteral("p"), f.id}}).toString();
    for (const QString &t : {QStringLiteral("1. Dados Cadastrais"), QStringLiteral("1.1. Cadastro"),
                             QStringLiteral("2.2. Informações dos Integrantes dos órgãos da Organização"),
                             QStringLiteral("3.1.1. Ativo, passivo, receitas, despesas, mutações do patrimônio, DFC e DOAR"),
                             QStringLiteral("3.2. Composição do Ativo Não Circulante"), QStringLiteral("4.2.9. Acordos de Colaboração"),
                             QStringLiteral("9. Observações, Comentários ou Explicações"),
                             // groups and labels of the section descriptions
                             QStringLiteral("Endereço da Sede/Matriz da Instituição"), QStringLiteral("Nome Empresarial"),
                             QStringLiteral("Informações da Instituição/Constituição"), QStringLiteral("Órgão Deliberativo"),
                             QStringLiteral("A Organização firmou, no ano-base, Contratos de Gestão?"),
                             QStringLiteral("página: http://"), nome.toHtmlEscaped()})
        EXPECT_TRUE(h.contains(t)) << t.toStdString();
    EXPECT_TRUE(h.contains(linha(QStringLiteral("Classificação"), QStringLiteral("Fundação"))));
    // The foundation's index has no Quadro Associativo line, so that part is never printed.
    EXPECT_FALSE(h.contains(QStringLiteral("Quadro Associativo")));
    // No part is printed twice.
    EXPECT_EQ(h.count(QStringLiteral("1.1. Cadastro")), 1);

    const test::PcAmostra &a = pc(2);
    const QString ha = documento(a.id, {QStringLiteral("0")}).corpoHtml;
    EXPECT_TRUE(ha.contains(QStringLiteral("1.5. Quadro Associativo")));
    EXPECT_TRUE(ha.contains(QStringLiteral("Número de Membros ou Associados registrados")));
    EXPECT_TRUE(ha.contains(linha(QStringLiteral("Classificação"), QStringLiteral("Associação"))));
    // The public approval of a foundation is not an association's.
    EXPECT_FALSE(ha.contains(QStringLiteral("Informações da Instituição/Constituição")));
}

TEST_F(ImpressaoDados, APartlyTickedGroupPrintsItsTitleAndItsTickedParts)
{
    // Only "Contratos" is ticked. Its partly ticked ancestors 4 and 4.2 print their titles, but
    // not their own data or any sibling part. The expected "registro 1 de 2" implies two contract
    // records in the sample.
    const QString h = documento(pc(1).id, {QStringLiteral("4.2.6")}).corpoHtml;
    EXPECT_TRUE(h.contains(QStringLiteral("4. Fontes de Recursos")));
    EXPECT_TRUE(h.contains(QStringLiteral("4.2. Financiamento com Recursos do Orçamento Público")));
    EXPECT_TRUE(h.contains(QStringLiteral("4.2.6. Contratos")));
    EXPECT_TRUE(h.contains(QStringLiteral("A Organização firmou Contratos, no ano-base")));
    EXPECT_TRUE(h.contains(QStringLiteral("Contratos - registro 1 de 2")));
    for (const char *fora : {"Auxílios e Contribuições", "4.1. Demonstrativo de Fontes de Recursos", "1.1. Cadastro",
                             "Mantenedores", "Nome Empresarial"})
        EXPECT_FALSE(h.contains(QString::fromUtf8(fora))) << fora;
}

TEST_F(ImpressaoDados, UnknownClassificationIsNeverAFoundation)
{
    const int id = pc(1).id;
    struct Caso {
        QVariant valor;
        const char *texto;
    };
    // The stored classification is set to each value in turn. The last case sets it back to 1, so
    // later tests still see a foundation. The label must appear exactly once for every value,
    // including an unknown one.
    for (const Caso &c : {Caso{9, "9"}, Caso{QVariant(), "Não informado"}, Caso{0, "Não informado"}, Caso{1, "Fundação"}}) {
        att().execute(QStringLiteral("UPDATE DadosCadastrais SET ClassificacaoSociedade = :c WHERE IdPrestacao = :p"),
                      {{QStringLiteral("c"), c.valor}, {QStringLiteral("p"), id}});
        const QString h = documento(id, {QStringLiteral("1.1")}).corpoHtml;
        EXPECT_TRUE(h.contains(linha(QStringLiteral("Classificação"), QString::fromUtf8(c.texto)))) << c.texto;
        EXPECT_EQ(h.count(QStringLiteral(">Classificação: <b>")), 1) << c.texto;
    }
}

TEST_F(ImpressaoDados, HumanResourcesPrintInQuestionOrder)
{
    const int id = pc(2).id;
    // Existing answers are deleted so the four inserted rows are the only human-resources answers
    // for this PC.
    att().execute(QStringLiteral("DELETE FROM ContasRecursosHumanos WHERE IdPrestacao = :p"), {{QStringLiteral("p"), id}});
    // Stored last question first; question 2 answered "Não", 3 "Sim", 4 unanswered.
    const struct {
        int questao;
        QVariant logico;
    } respostas[] = {{4, QVariant()}, {3, 1}, {2, 2}, {1, QVariant()}};
    for (const auto &r : respostas)
        att().execute(QStringLiteral("INSERT INTO ContasRecursosHumanos (IdQuestao, IdPrestacao, ValorLogico, "
                                     "ValorPercentual, ValorDinheiro) VALUES (:q, :p, :l, 45.5, 1234.5)"),
                      {{QStringLiteral("q"), r.questao}, {QStringLiteral("p"), id}, {QStringLiteral("l"), r.logico}});
    // The answers' statement sets no order: rows may come in any order (here the reverse one).
    const QString h = documento(id, {QStringLiteral("6.1")}, 3, [](DadosTabelas &d) {
                          d.qRecursosHumanos.setSql(d.qRecursosHumanos.sql() + QStringLiteral(" ORDER BY c.IdQuestao DESC"));
                          d.qRecursosHumanos.reabre();
                      }).corpoHtml;
    // The label and the answer are separated by two blanks, and each text is escaped before it is
    // searched in the HTML.
    const QStringList ordem = {QStringLiteral("Benefícios Básicos"), QStringLiteral("Vale-transporte  Não"),
                               QStringLiteral("Vale-refeição ou vale-alimentação  Sim"),
                               QStringLiteral("Cesta básica  Não informado")};
    // Starting at -1 lets the first text be found anywhere. Each later text must come after the
    // previous one, and a missing text returns -1, which also fails.
    qsizetype antes = -1;
    for (const QString &t : ordem) {
        const qsizetype p = h.indexOf(t.toHtmlEscaped());
        EXPECT_GT(p, antes) << t.toStdString();
        antes = p;
    }
    // The amounts follow a "Sim" and an unanswered question, never a "Não".
    EXPECT_EQ(h.count(QStringLiteral("% de empregados atendidos")), 2);
    // The stored 1234.5 prints in Brazilian form with two decimals.
    EXPECT_TRUE(h.contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(h.contains(QStringLiteral("6. Informações Sociais")));
}

TEST_F(ImpressaoDados, SpecialRowsOfImportsMembersAndAccounts)
{
    const int id = pc(1).id;
    // An exempt import is marked by a tax of -1, which prints as "Isenta".
    att().execute(QStringLiteral("UPDATE OutrasImportacoes SET Imposto = -1 WHERE IdPrestacao = :p"), {{QStringLiteral("p"), id}});
    const QVariant membro = att().scalar(QStringLiteral("SELECT MIN(IdPessoa) FROM DadosMembros WHERE IdPrestacao = :p"),
                                         {{QStringLiteral("p"), id}});
    ASSERT_FALSE(membro.isNull());
    // An Estado of 'X' marks the member as living abroad. The name gets a suffix, the CI column
    // prints as nationality, and the other members keep the domestic layout.
    att().execute(QStringLiteral("UPDATE DadosMembros SET Estado = 'X', Nome = 'PIERRE DUPONT', CI = 'FRANCESA' "
                                 "WHERE IdPessoa = :m"),
                  {{QStringLiteral("m"), membro}});
    // One account of each indentation the test looks at.
    const auto contas = att().query(QStringLiteral("SELECT IdConta, NomeConta, Multiplicador FROM PlanoDemonstrativos "
                                                   "WHERE IdConta STARTING WITH '01' AND Multiplicador IN (2, 4) "
                                                   "ORDER BY Multiplicador, IdConta"));
    QString nome2, nome4;
    for (const db::Row &r : contas) {
        const int m = r.value(QStringLiteral("MULTIPLICADOR")).toInt();
        // alvo refers to nome2 or nome4. Once a name is filled, later accounts of the same
        // multiplier are skipped.
        QString &alvo = m == 2 ? nome2 : nome4;
        if (!alvo.isEmpty())
            continue;
        alvo = r.value(QStringLiteral("NOMECONTA")).toString().trimmed();
        att().execute(QStringLiteral("DELETE FROM ContasDemonstrativos WHERE IdPrestacao = :p AND IdConta = :c"),
                      {{QStringLiteral("p"), id}, {QStringLiteral("c"), r.value(QStringLiteral("IDCONTA"))}});
        att().execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdPrestacao, IdConta, Valor) VALUES (:p, :c, 10)"),
                      {{QStringLiteral("p"), id}, {QStringLiteral("c"), r.value(QStringLiteral("IDCONTA"))}});
    }
    ASSERT_FALSE(nome2.isEmpty());
    ASSERT_FALSE(nome4.isEmpty());

    // The imports (7.1), the members (2.2) and the accounts (3.1.1) are ticked together in one
    // document.
    const QString h = documento(id, {QStringLiteral("7.1"), QStringLiteral("2.2"), QStringLiteral("3.1.1")}).corpoHtml;
    EXPECT_TRUE(h.contains(linha(QStringLiteral("Imposto Recolhido (R$)"), QStringLiteral("Isenta"))));
    EXPECT_TRUE(h.contains(QStringLiteral("PIERRE DUPONT (residente no exterior)")));
    EXPECT_TRUE(h.contains(linha(QStringLiteral("Nacionalidade"), QStringLiteral("FRANCESA"))));
    EXPECT_TRUE(h.contains(QStringLiteral("Carteira de Identidade")));  // the domestic layout of the others
    EXPECT_TRUE(h.contains(QStringLiteral("Ativo</td>")));              // the group title
    // Multiplier 4: plain at 0.6 inch; multiplier 2: bold at 0.3 inch.
    EXPECT_TRUE(h.contains(QStringLiteral("style='padding-left:42px;'>") + nome4.toHtmlEscaped() + QStringLiteral("</td>")));
    EXPECT_TRUE(h.contains(QStringLiteral("style='font-weight:bold;padding-left:24px;'>") + nome2.toHtmlEscaped() +
                           QStringLiteral("</td>")));
}

TEST_F(ImpressaoDados, BudgetLabelsFollowWhereTheSeatIs)
{
    const int id = pc(1).id;
    // One other address, in another state.
    att().execute(QStringLiteral("DELETE FROM OutrosEnderecos WHERE IdPrestacao = :p"), {{QStringLiteral("p"), id}});
    // The single other address is in state "35", which is not the printout's state "31".
    att().execute(QStringLiteral("INSERT INTO OutrosEnderecos (IdPrestacao, UF, Logradouro) VALUES (:p, '35', 'Rua Augusta')"),
                  {{QStringLiteral("p"), id}});
    struct Caso {
        const char *sede;
        int outros;
        const char *rotulo;  // nullptr: the application is not asked
    };
    // A seat outside MG asks about resources applied in MG. A seat in MG with OutrosEnderecosPais
    // set to 1 asks about other states. A seat in MG with 2 asks neither.
    const Caso casos[] = {
        {"35", 2, "Valor (R$) de recursos do orçamento aplicado no Estado de MG"},
        {"31", 1, "Valor (R$) de recursos do orçamento aplicado em outros Estados"},
        {"31", 2, nullptr},
    };
    for (const Caso &c : casos) {
        att().execute(QStringLiteral("UPDATE DadosCadastrais SET SedeUF = :s, OutrosEnderecosPais = :o WHERE IdPrestacao = :p"),
                      {{QStringLiteral("s"), QString::fromLatin1(c.sede)}, {QStringLiteral("o"), c.outros},
                       {QStringLiteral("p"), id}});
        const QString h = documento(id, {QStringLiteral("5.1")}).corpoHtml;
        EXPECT_TRUE(h.contains(QStringLiteral("5.1. Orçamento"))) << c.sede;
        EXPECT_TRUE(h.contains(QStringLiteral("Receitas totais realizadas neste ano"))) << c.sede;
        if (c.rotulo) {
            EXPECT_TRUE(h.contains(QString::fromUtf8(c.rotulo) + QStringLiteral(": <b>"))) << c.sede;
        } else {
            EXPECT_FALSE(h.contains(QStringLiteral("Aplicação de recursos"))) << c.sede;
            EXPECT_FALSE(h.contains(QStringLiteral("orçamento aplicado"))) << c.sede;
        }
    }
    // The seat goes back to "31" because the sample database is shared by the suite.
    // OutrosEnderecosPais keeps the last case's value.
    att().execute(QStringLiteral("UPDATE DadosCadastrais SET SedeUF = '31' WHERE IdPrestacao = :p"), {{QStringLiteral("p"), id}});
}
