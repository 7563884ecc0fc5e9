// kovan-cli imprimir on a home made by kovan-cli init into which generated
// PCs were read: the PDF of the whole printout and of chosen items, read
// back as text, and the usage errors.
#include "app/ArquivoConfiguracao.h"
#include "data/Database.h"
#include "samples/GeradorAmostras.h"
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"
#include "support/TextoPdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPdfDocument>
#include <memory>

using namespace kovan;

namespace {

using Saida = test::SaidaCli;

// Line breaks of the PDF's text as blanks.
QString corrido(const QStringList &paginas)
{
    // Joins the pages with a blank and turns each "\n" and "\r" into a blank, so a heading that
    // the PDF text breaks over two lines still matches a contains() check. For example, pages
    // "4.2.6.\nContratos" and "x" become "4.2.6. Contratos x". A "\r\n" pair becomes two blanks,
    // because runs of blanks are not collapsed here.
    return paginas.join(u' ').replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

class ImprimirCli : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test shares one home and one PC. Because the
    // function is void, a failing ASSERT here only returns from it, and the tests still run
    // against whatever was built up to that point.
    static void SetUpTestSuite()
    {
        tmp = std::make_unique<test::TempDir>();
        home = tmp->file(QStringLiteral("casa"));
        const Saida init = test::rodaCli({QStringLiteral("init"), QStringLiteral("--home"), home});
        ASSERT_EQ(init.codigo, 0) << init.err.toStdString();
        // Estado MG and Exercicio 2016 are saved into Kovan.cfg before ler runs, so that command
        // starts from a home set to that state and year.
        const QString cfg = QDir(home).filePath(QStringLiteral("Kovan.cfg"));
        ArquivoConfiguracao arquivo;
        ASSERT_TRUE(arquivo.carrega(cfg));
        arquivo.escreve(QStringLiteral("Estado"), QStringLiteral("MG"));
        arquivo.escreve(QStringLiteral("Exercicio"), QStringLiteral("2016"));
        ASSERT_TRUE(arquivo.salva(cfg));
        amostras::OpcoesAmostras o;
        o.instituicoes = 1;
        o.anos = {2016};
        o.linhasListas = 2;
        // Asks for one institution, the year 2016 and two lines per list. The package paths that
        // come back are appended to the ler arguments.
        const QStringList pacotes = amostras::geraAmostras(tmp->file(QStringLiteral("pacotes")), o);
        const Saida ler = test::rodaCli(QStringList{QStringLiteral("ler"), QStringLiteral("--home"), home} + pacotes);
        ASSERT_EQ(ler.codigo, 0) << ler.out.toStdString() << ler.err.toStdString();

        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        auto att = db::Attachment::open(p);
        // An inner join keeps only PCs that have both an institution and a DadosCadastrais row.
        // The size check then demands exactly one such PC, and that PC is the one every test
        // prints.
        const auto r = att->query(QStringLiteral("SELECT p.IdPrestacao, i.Nome, d.NomeEntidade FROM Prestacoes p "
                                                 "JOIN Instituicoes i ON (i.IdInstituicao = p.IdInstituicao) "
                                                 "JOIN DadosCadastrais d ON (d.IdPrestacao = p.IdPrestacao)"));
        ASSERT_EQ(r.size(), 1u);
        // The row's keys are the upper-case column names. Both names are trimmed of surrounding
        // blanks before they are searched for in the PDF text.
        id = r[0].value(QStringLiteral("IDPRESTACAO")).toString();
        instituicao = r[0].value(QStringLiteral("NOME")).toString().trimmed();
        entidade = r[0].value(QStringLiteral("NOMEENTIDADE")).toString().trimmed();
    }
    static void TearDownTestSuite() { tmp.reset(); }

    // These static inline members are shared by the tests. Each test writes to a file name of its
    // own, so no test reads another's PDF.
    static inline std::unique_ptr<test::TempDir> tmp;
    static inline QString home, id, instituicao, entidade;
};

}  // namespace

TEST_F(ImprimirCli, WritesTheWholePrintout)
{
    const QString pdf = tmp->file(QStringLiteral("tudo.pdf"));
    const Saida s = test::rodaCli({"imprimir", "--home", home, "--prestacao", id, "--saida", pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("Arquivo gravado"))) << s.out.toStdString();
    const QStringList paginas = test::paginasPdf(pdf);
    // More than three pages is the only size demanded of the whole printout.
    ASSERT_GT(paginas.size(), 3);
    const QString todo = corrido(paginas);
    // The footer is checked against the real page count. With 5 pages the text must hold "Página 1
    // de 5", and the check on the next statement, which uses %1 twice, wants "Página 5 de 5" on
    // the last page.
    for (const QString &t : {QStringLiteral("Relatório de informações digitadas para conferência"),
                             QStringLiteral("Ano-base: 2016"), instituicao, entidade, QStringLiteral("1.1. Cadastro"),
                             QStringLiteral("2.1. Informações sobre os órgãos da Organização"),
                             QStringLiteral("4.2.6. Contratos"), QStringLiteral("8. Responsável pelo Preenchimento"),
                             QStringLiteral("Página 1 de %1").arg(paginas.size())})
        EXPECT_TRUE(todo.contains(t)) << t.toStdString();
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Página %1 de %1").arg(paginas.size())));

    // The text checks above use the text helper. QPdfDocument is loaded here only to read the
    // title, subject and author metadata.
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Dados para Conferência"));
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Subject).toString(), QStringLiteral("Prestação de Contas"));
    EXPECT_EQ(doc.metaData(QPdfDocument::MetaDataField::Author).toString(), QStringLiteral("Kovan"));
}

TEST_F(ImprimirCli, WritesOnlyTheChosenItems)
{
    const QString pdf = tmp->file(QStringLiteral("itens.pdf"));
    // The --itens value is a comma-separated list. Choosing 4.2.6 must still print its top heading
    // "4. Fontes de Recursos", while the sibling items 4.1 and 4.2.1 and the unrelated 1.1 stay
    // out.
    const Saida s = test::rodaCli({"imprimir", "--home", home, "--prestacao", id, "--saida", pdf, "--itens", "4.2.6,9"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QString todo = corrido(test::paginasPdf(pdf));
    for (const char *t : {"4. Fontes de Recursos", "4.2.6. Contratos", "9. Observações", "Página 1 de"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t;
    for (const char *t : {"1.1. Cadastro", "4.2.1. Auxílios", "4.1. Demonstrativo"})
        EXPECT_FALSE(todo.contains(QString::fromUtf8(t))) << t;
}

TEST_F(ImprimirCli, UsageErrors)
{
    const QString pdf = tmp->file(QStringLiteral("x.pdf"));
    struct Caso {
        QStringList args;
        int codigo;
        const char *mensagem;
    };
    // Usage problems exit with 2: a missing --prestacao or --saida, a non-numeric or zero id, a
    // non-.pdf name, and an unknown item. A well-formed id with no PC (99999) exits with 1.
    const Caso casos[] = {
        {{"imprimir", "--home", home, "--saida", pdf}, 2, "Informe a prestação"},
        {{"imprimir", "--home", home, "--prestacao", id}, 2, "Informe a prestação"},
        {{"imprimir", "--home", home, "--prestacao", "um", "--saida", pdf}, 2, "inválida"},
        {{"imprimir", "--home", home, "--prestacao", "0", "--saida", pdf}, 2, "inválida"},
        {{"imprimir", "--home", home, "--prestacao", id, "--saida", tmp->file(QStringLiteral("x.txt"))}, 2, ".pdf"},
        {{"imprimir", "--home", home, "--prestacao", id, "--saida", pdf, "--itens", "4.2.10"}, 2, "4.2.10"},
        {{"imprimir", "--home", home, "--prestacao", "99999", "--saida", pdf}, 1, "não encontrada"},
    };
    for (const Caso &c : casos) {
        const Saida s = test::rodaCli(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(u' ').toStdString() << ": " << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
    }
    // All cases point at the same x.pdf, so this single check proves that none of them created it.
    EXPECT_FALSE(QFile::exists(pdf));
}
