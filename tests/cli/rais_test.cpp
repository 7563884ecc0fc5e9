// kovan-cli rais, run as the built program on a home made by kovan-cli init
// with a PC holding two declarations of one CNPJ: the declarations with their
// employee counts and the CNPJ's total, the computed view of every employee
// (CSV and JSON with plain numbers) and the refusals.
#include "data/Database.h"
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace kovan;

namespace {

// The home, its database rows and the PC are created once for the whole suite, and every test
// reads the same data through the built program.
class RaisCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The TempDir is kept in a static so it lives across all tests; TearDownTestSuite resets
        // it, which removes the home.
        tmp = std::make_unique<test::TempDir>();
        home = tmp->file(QStringLiteral("casa"));
        const test::SaidaCli init = test::rodaCli({QStringLiteral("init"), QStringLiteral("--home"), home});
        ASSERT_EQ(init.codigo, 0) << init.err.toStdString();
        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        // The attachment is released when SetUpTestSuite returns, before any test runs the program
        // on the same file.
        auto att = db::Attachment::open(p);
        att->execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES ('FUNDAÇÃO RAIS', '31')"));
        // MAX picks the institution just inserted; the PC below is tied to it.
        const int inst = att->scalar(QStringLiteral("SELECT MAX(IdInstituicao) FROM Instituicoes")).toInt();
        att->execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, Assinatura) VALUES "
                                    "(:i, 2015, 1, 2, 'R1')"),
                     {{QStringLiteral("i"), inst}});
        pc = att->scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes")).toInt();
        // Two declarations share one CNPJ and differ only in their prefix, 01 and 02.
        for (const char *x : {"01", "02"})
            att->execute(QStringLiteral("INSERT INTO DadosRAIS1 (IdPrestacao, CNPJ, Prefixo, RazaoSocial, AnoBase) VALUES "
                                        "(:p, '11222333000181', :x, 'FUNDAÇÃO RAIS', '2015')"),
                         {{QStringLiteral("p"), pc}, {QStringLiteral("x"), QString::fromLatin1(x)}});
        struct E {
            const char *prefixo, *nome;
            double janeiro, contratual, horas;
        };
        // Prefix 01 gets ANA (1000.25) and BETO (3000), so 2 employees, and prefix 02 gets CARLA
        // (500), so 1. The CNPJ's total is 1000.25 + 3000 + 500 = 4500.25, and both declaration
        // rows show it.
        for (const E &e : {E{"01", "ANA", 1000.25, 1000, 20}, E{"01", "BETO", 3000, 3000, 40}, E{"02", "CARLA", 500, 500, 0}})
            att->execute(QStringLiteral("INSERT INTO DadosRAIS2 (IdPrestacao, CNPJ, Prefixo, NomeEmpregado, SalJaneiro, "
                                        "SalContratual, Horas, CPF) VALUES (:p, '11222333000181', :x, :n, :j, :c, :h, '12345678909')"),
                         {{QStringLiteral("p"), pc}, {QStringLiteral("x"), QString::fromLatin1(e.prefixo)},
                          {QStringLiteral("n"), QString::fromLatin1(e.nome)}, {QStringLiteral("j"), e.janeiro},
                          {QStringLiteral("c"), e.contratual}, {QStringLiteral("h"), e.horas}});
    }
    static void TearDownTestSuite() { tmp.reset(); }

    // Prepending in reverse order yields "rais --home <home> <args>".
    static test::SaidaCli roda(QStringList args)
    {
        args.prepend(home);
        args.prepend(QStringLiteral("--home"));
        args.prepend(QStringLiteral("rais"));
        return test::rodaCli(args);
    }

    static inline std::unique_ptr<test::TempDir> tmp;
    static inline QString home;
    static inline int pc = 0;
};

TEST_F(RaisCli, DeclaracoesComVinculosETotal)
{
    const test::SaidaCli s = roda({QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--formato"), QStringLiteral("csv")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline, leaving the header and one
    // line per declaration.
    const QStringList linhas = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3) << s.out.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("IDRAIS;CNPJ;PREFIXO;RAZAOSOCIAL;MUNICIPIO;ANOBASE;VINCULOS;TOTAL"));
    // Only the end of each line is checked because IDRAIS is an id the database generated.
    // MUNICIPIO is empty because no municipality was stored.
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral(";11222333000181;01;FUNDAÇÃO RAIS;;2015;2;4500.25"))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[2].endsWith(QStringLiteral(";11222333000181;02;FUNDAÇÃO RAIS;;2015;1;4500.25"))) << linhas[2].toStdString();
    // Without --formato the table output punctuates the CNPJ and writes the total with a dot for
    // thousands and a comma for decimals.
    const test::SaidaCli t = roda({QStringLiteral("--prestacao"), QString::number(pc)});
    ASSERT_EQ(t.codigo, 0);
    EXPECT_TRUE(t.out.contains(QStringLiteral("11.222.333/0001-81"))) << t.out.toStdString();
    EXPECT_TRUE(t.out.contains(QStringLiteral("4.500,25"))) << t.out.toStdString();
}

TEST_F(RaisCli, VisaoCalculadaDeCadaVinculo)
{
    const test::SaidaCli s = roda({QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--calculado"),
                                   QStringLiteral("--formato"), QStringLiteral("json")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QJsonArray v = QJsonDocument::fromJson(s.out.toUtf8()).object().value(QStringLiteral("vinculos")).toArray();
    // Employees are ordered by declaration and, within each one, by total: BETO (3000) before ANA
    // (1000.25), then CARLA under prefix 02.
    ASSERT_EQ(v.size(), 3);
    // Each declaration's employees from the highest total.
    EXPECT_EQ(v[0].toObject().value(QStringLiteral("NOMEEMPREGADO")).toString(), QStringLiteral("BETO"));
    EXPECT_EQ(v[1].toObject().value(QStringLiteral("NOMEEMPREGADO")).toString(), QStringLiteral("ANA"));
    // ANA was stored with a contractual salary of 1000 and 20 hours, yet the computed view gives
    // 2000; CARLA, with 0 hours, keeps her 500.
    EXPECT_DOUBLE_EQ(v[1].toObject().value(QStringLiteral("SALARIOCONTRATUAL")).toDouble(), 2000.0);
    EXPECT_DOUBLE_EQ(v[1].toObject().value(QStringLiteral("SALARIOTOTAL")).toDouble(), 1000.25);
    EXPECT_EQ(v[2].toObject().value(QStringLiteral("PREFIXO")).toString(), QStringLiteral("02"));
    EXPECT_DOUBLE_EQ(v[2].toObject().value(QStringLiteral("SALARIOCONTRATUAL")).toDouble(), 500.0);
    const test::SaidaCli c = roda({QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--calculado"),
                                   QStringLiteral("--formato"), QStringLiteral("csv")});
    ASSERT_EQ(c.codigo, 0);
    const QStringList linhas = c.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    const QStringList cab = linhas[0].split(QLatin1Char(';'));
    // The computed CSV has 45 columns. Columns 4 to 7 are checked by position.
    EXPECT_EQ(cab.size(), 45);
    EXPECT_EQ(cab.mid(4, 4), (QStringList{"NOMEEMPREGADO", "SALARIOTOTAL", "SALARIOMEDIO", "SALARIOCONTRATUAL"}));
    EXPECT_EQ(linhas[2].split(QLatin1Char(';')).mid(4, 4), (QStringList{"ANA", "1000.25", "1000.25", "2000"}));
}

TEST_F(RaisCli, Recusas)
{
    struct Caso {
        QStringList args;
        int codigo;
        const char *mensagem;
    };
    // Every refusal exits with 2 for wrong usage or 1 for an unknown PC, writes its message on
    // stderr and leaves stdout empty.
    const Caso casos[] = {
        {{}, 2, "Informe a prestação de contas"},
        {{"--prestacao", "x"}, 2, "Prestação de contas inválida: x."},
        {{"--prestacao", "1", "--formato", "xml"}, 2, "Formato inválido: xml."},
        {{"--prestacao", "1", "extra"}, 2, "Argumento inesperado: extra"},
        {{"--prestacao", "99999"}, 1, "Prestação de contas 99999 não encontrada."},
    };
    for (const Caso &c : casos) {
        const test::SaidaCli s = roda(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
        EXPECT_TRUE(s.out.isEmpty());
    }
}

}  // namespace
