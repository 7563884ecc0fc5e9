// kovan-cli verificar, run as the built program on a home made by kovan-cli
// init into which three generated PCs of 2016 were read: a clean one, one
// with warnings only and one with errors (one of them in a member whose name
// holds a ";" and quotes). The CSV outputs are compared with the files of
// esperado/ (KOVAN_ATUALIZA_ESPERADOS=1 rewrites them); the exit statuses 0,
// 3, 1 and 2 are checked.
#include "samples/GeradorAmostras.h"
#include "support/CaminhosTeste.h"
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace kovan;

namespace {

using Linhas = std::vector<std::vector<QVariant>>;

// Sets one cell of the generated rows, found by column name and by row, with row 0 as the default.
// indice() below zero means the column is unknown. A failing ASSERT returns only from this helper,
// not from the callback that called it.
void define(const pacote::LayoutTabela &t, Linhas &linhas, const char *coluna, const QVariant &valor, size_t linha = 0)
{
    const int c = t.indice(QString::fromLatin1(coluna));
    ASSERT_GE(c, 0) << coluna;
    ASSERT_LT(linha, linhas.size());
    linhas[linha][size_t(c)] = valor;
}

// Generates one clean package for the institution at the given index for 2016. The ajuste callback
// can change each table's rows before they are written. value(0) returns the first path, or an
// empty string when the list is empty.
QString pacote(const QString &pasta, int instituicao,
               std::function<void(const QString &, const pacote::LayoutTabela &, Linhas &)> ajuste = {})
{
    amostras::OpcoesAmostras o;
    o.instituicoes = 1;
    o.primeira = instituicao;
    o.anos = {2016};
    o.limpa = true;
    o.ajuste = std::move(ajuste);
    // The seed differs by index, so each package gets its own signature.
    o.semente = quint32(2026 + instituicao);  // a signature of its own
    const QStringList l = amostras::geraAmostras(pasta, o);
    return l.value(0);
}

class VerificarCli : public ::testing::Test {
protected:
    // Three packages come from the same generator. Package 0 is untouched. Package 1 loses its
    // phone and gets a zero forecast of revenue. Package 2 loses RLCARGO, gets DUP 0, a member
    // whose name holds quotes and ";", a CPF of one repeated digit, and CRNOME "X". All three are
    // read by a single ler call.
    static void SetUpTestSuite()
    {
        tmp = std::make_unique<test::TempDir>();
        home = tmp->file(QStringLiteral("casa"));
        // The office is in Minas Gerais and works on 2016.
        ASSERT_TRUE(test::criaCasaCli(home, QStringLiteral("MG"), 2016));

        const QString pasta = tmp->file(QStringLiteral("pacotes"));
        const QString limpo = pacote(pasta, 0);
        const QString avisos = pacote(pasta, 1, [](const QString &t, const pacote::LayoutTabela &l, Linhas &linhas) {
            if (t == QLatin1String("DADOSCADASTRAIS"))
                define(l, linhas, "SEDETELEFONE", QVariant());
            if (t == QLatin1String("DADOSOUTROS"))
                define(l, linhas, "RECEITASPREVISTASPROX", 0.0);
        });
        const QString erros = pacote(pasta, 2, [](const QString &t, const pacote::LayoutTabela &l, Linhas &linhas) {
            if (t == QLatin1String("DADOSCADASTRAIS")) {
                define(l, linhas, "RLCARGO", QVariant());
                define(l, linhas, "DUP", qint64(0));
            }
            if (t == QLatin1String("DADOSMEMBROS")) {
                define(l, linhas, "NOME", QStringLiteral("Ana \"Lu\"; Gonçalves"));
                define(l, linhas, "CPF", QStringLiteral("111.111.111-11"));
            }
            if (t == QLatin1String("DADOSBALANCO"))
                define(l, linhas, "CRNOME", QStringLiteral("X"));
        });
        const test::SaidaCli ler = test::rodaCli({QStringLiteral("ler"), QStringLiteral("--home"), home, limpo, avisos, erros});
        ASSERT_EQ(ler.codigo, 0) << ler.out.toStdString() << ler.err.toStdString();
    }
    static void TearDownTestSuite() { tmp.reset(); }

    // Prefixes "verificar --home <home>". Each call runs the built program again.
    static test::SaidaCli verificar(QStringList args)
    {
        return test::rodaCli(QStringList{QStringLiteral("verificar"), QStringLiteral("--home"), home} + args);
    }
    // The id of the PC of an institution (by the start of its name).
    static QString idDe(const char *nome)
    {
        // Each call opens its own attachment. STARTING WITH matches a name prefix, so "Fundação
        // Cultural" finds the PC whose entity name begins with those words.
        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        auto att = db::Attachment::open(p);
        return att->scalar(QStringLiteral("SELECT p.IdPrestacao FROM Prestacoes p JOIN DadosCadastrais d ON "
                                          "(d.IdPrestacao = p.IdPrestacao) WHERE d.NomeEntidade STARTING WITH :n"),
                           {{QStringLiteral("n"), QString::fromUtf8(nome)}})
            .toString();
    }
    static void comparaComEsperado(const QString &saida, const char *arquivo)
    {
        // The source-tree path comes from the KOVAN_TEST_SOURCE_DIR macro pasted into a string
        // literal, with the file name appended.
        test::comparaComEsperado(saida, QStringLiteral(KOVAN_TEST_SOURCE_DIR "/cli_verificar/esperado/") + QLatin1String(arquivo));
    }

    static std::unique_ptr<test::TempDir> tmp;
    static QString home;
};
// These statics are defined out of class here, while the other suites declare them static inline.
std::unique_ptr<test::TempDir> VerificarCli::tmp;
QString VerificarCli::home;

}  // namespace

// A PC with no findings in CSV prints only the header line and exits with 0.
TEST_F(VerificarCli, PcLimpoSaiComZeroESoOCabecalho)
{
    const test::SaidaCli r = verificar({QStringLiteral("--prestacao"), idDe("Fundação Educacional"), QStringLiteral("--formato"), QStringLiteral("csv")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Tipo;Campo;Mensagem;Problema\n"));
}

TEST_F(VerificarCli, SoAvisosSaiComZero)
{
    const test::SaidaCli r = verificar({QStringLiteral("--prestacao"), idDe("Associação Beneficente"), QStringLiteral("--formato=csv")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    comparaComEsperado(r.out, "avisos.csv");
}

// The member's name is quoted in the CSV because it holds ";", and each of its inner quotes is
// doubled. So Ana "Lu"; Gonçalves becomes "Ana ""Lu""; Gonçalves", followed by the fields
// CPF;Inconsistente;Aviso.
TEST_F(VerificarCli, ErrosSaemComTresETextosComPontoEVirgulaVemEntreAspas)
{
    const test::SaidaCli r = verificar({QStringLiteral("--prestacao"), idDe("Fundação Cultural"), QStringLiteral("--formato"), QStringLiteral("csv")});
    EXPECT_EQ(r.codigo, 3) << r.err.toStdString();
    comparaComEsperado(r.out, "erros.csv");
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"Ana \"\"Lu\"\"; Gonçalves\";CPF;Inconsistente;Aviso")));
}

TEST_F(VerificarCli, PorAssinaturaEmJson)
{
    // The signature is looked up by id and trimmed, so the same PC can be selected by
    // --assinatura. The output is then JSON instead of CSV.
    const QString id = idDe("Fundação Cultural");
    db::ConnectParams p;
    p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
    const QString assinatura = db::Attachment::open(p)
                                   ->scalar(QStringLiteral("SELECT Assinatura FROM Prestacoes WHERE IdPrestacao = :i"),
                                            {{QStringLiteral("i"), id}})
                                   .toString()
                                   .trimmed();
    const test::SaidaCli r = verificar({QStringLiteral("--assinatura"), assinatura, QStringLiteral("--formato"), QStringLiteral("json")});
    EXPECT_EQ(r.codigo, 3) << r.err.toStdString();
    comparaComEsperado(r.out, "erros.json");
}

// The query checks every PC of the year and exits with 3 because one of them has errors. The
// summary goes to stderr, and the CSV gains a leading Assinatura column. A year with no PC gives
// exit 0 and the header alone.
TEST_F(VerificarCli, ConsultaVerificaCadaPcComAssinaturaEResumo)
{
    const test::SaidaCli r = verificar({QStringLiteral("--consulta"), QStringLiteral("1"), QStringLiteral("--ano"),
                                        QStringLiteral("2016"), QStringLiteral("--formato"), QStringLiteral("csv")});
    EXPECT_EQ(r.codigo, 3) << r.err.toStdString();
    comparaComEsperado(r.out, "consulta.csv");
    EXPECT_TRUE(r.err.contains(QStringLiteral("3 prestação(ões) verificada(s): 1 com erros, 1 só com avisos, 1 sem pendências.")))
        << r.err.toStdString();
    // Another year selects no PC: nothing to report, no error.
    const test::SaidaCli vazio = verificar({QStringLiteral("--consulta"), QStringLiteral("1"), QStringLiteral("--ano"),
                                            QStringLiteral("2010"), QStringLiteral("--formato"), QStringLiteral("csv")});
    EXPECT_EQ(vazio.codigo, 0) << vazio.err.toStdString();
    EXPECT_EQ(vazio.out, QStringLiteral("Assinatura;Tipo;Campo;Mensagem;Problema\n"));
}

TEST_F(VerificarCli, FalhasEUsoErrado)
{
    struct Caso {
        QStringList args;
        int codigo;
        const char *erro;
    };
    // Unknown ids, signatures and queries exit with 1. A missing selector, two selectors, or --ano
    // with --prestacao exits with 2 and the usage text, as do bad numbers, formats and extra
    // arguments. Every case must leave stdout empty.
    const Caso casos[] = {
        {{QStringLiteral("--prestacao"), QStringLiteral("999999")}, 1, "não encontrada"},
        {{QStringLiteral("--assinatura"), QStringLiteral("ZZZZZZ")}, 1, "não encontrada"},
        {{QStringLiteral("--consulta"), QStringLiteral("9999")}, 1, "não encontrada"},
        {{}, 2, "Uso:"},
        {{QStringLiteral("--prestacao"), QStringLiteral("1"), QStringLiteral("--consulta"), QStringLiteral("1")}, 2, "Uso:"},
        {{QStringLiteral("--prestacao"), QStringLiteral("1"), QStringLiteral("--ano"), QStringLiteral("2016")}, 2, "Uso:"},
        {{QStringLiteral("--prestacao"), QStringLiteral("abc")}, 2, "Número inválido"},
        {{QStringLiteral("--prestacao"), QStringLiteral("1"), QStringLiteral("--formato"), QStringLiteral("xml")}, 2, "Formato inválido"},
        {{QStringLiteral("--prestacao"), QStringLiteral("1"), QStringLiteral("extra")}, 2, "Argumento inesperado"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const test::SaidaCli r = verificar(c.args);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.erro))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(VerificarCli, TabelaAlinhada)
{
    // Without --formato the output is the aligned table: a header and the PC's two warnings. The
    // Telefone value must start in the same column as the "Campo" header.
    const test::SaidaCli r = verificar({QStringLiteral("--prestacao"), idDe("Associação Beneficente")});
    EXPECT_EQ(r.codigo, 0);
    const QStringList linhas = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Tipo ")));
    EXPECT_EQ(linhas[1].indexOf(QStringLiteral("Telefone")), linhas[0].indexOf(QStringLiteral("Campo")));
}
