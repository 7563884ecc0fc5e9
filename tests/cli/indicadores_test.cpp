// kovan-cli indicadores, run as the built program on a home made by
// kovan-cli init (with the indicator plan) and three PCs of one area: the
// stored values, means and statistics in the CSV and JSON listings, and the
// refusals.
#include "data/Database.h"
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

using namespace kovan;

namespace {

using Saida = test::SaidaCli;

// Shared by every test of the suite: SetUpTestSuite runs once, building the home and its rows, and
// the tests only read pcs and semCadastro.
class IndicadoresCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The TempDir lives in a static unique_ptr so the home stays on disk until
        // TearDownTestSuite resets it.
        tmp = std::make_unique<test::TempDir>();
        home = tmp->file(QStringLiteral("casa"));
        const Saida init = test::rodaCli({QStringLiteral("init"), QStringLiteral("--home"), home});
        // An ASSERT here returns from SetUpTestSuite, so a failed init leaves the database without
        // any of the rows below.
        ASSERT_EQ(init.codigo, 0) << init.err.toStdString();

        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        auto att = db::Attachment::open(p);
        // Liquidez Geral (5.1.23) = ([01.01.]+[01.03.01.01.])/([02.01.]+[02.02.]): 2, 4 and 0 (no debts).
        const double contas[][3] = {{150, 50, 100}, {300, 100, 100}, {500, 0, 0}};
        // Each pass adds an institution in UF '31', its 2021 PC linked as UltimaPrestacao,
        // registration data in area '01.01' and three accounts; row {150, 50, 100} gives (150 +
        // 50) / 100 = 2, row {300, 100, 100} gives 400 / 100 = 4.
        for (int i = 0; i < 3; ++i) {
            att->execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES (:n, '31')"),
                         {{QStringLiteral("n"), QStringLiteral("FUNDACAO %1").arg(i)}});
            // MAX of the id picks the row just inserted, since this one connection inserts in
            // sequence.
            const int inst = att->scalar(QStringLiteral("SELECT MAX(IdInstituicao) FROM Instituicoes")).toInt();
            att->execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, Assinatura) "
                                        "VALUES (:i, 2021, 1, 2, :s)"),
                         {{QStringLiteral("i"), inst}, {QStringLiteral("s"), QStringLiteral("CLI00%1").arg(i)}});
            const int pc = att->scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes")).toInt();
            // pcs keeps insertion order, so pcs[0] has liquidity 2, pcs[1] has 4 and pcs[2] has 0.
            pcs.push_back(pc);
            att->execute(QStringLiteral("UPDATE Instituicoes SET UltimaPrestacao = :p WHERE IdInstituicao = :i"),
                         {{QStringLiteral("p"), pc}, {QStringLiteral("i"), inst}});
            att->execute(QStringLiteral("INSERT INTO DadosCadastrais (IdPrestacao, NomeEntidade, PrincipalAreaAtuacao) "
                                        "VALUES (:p, :n, '01.01')"),
                         {{QStringLiteral("p"), pc}, {QStringLiteral("n"), QStringLiteral("FUNDACAO %1").arg(i)}});
            // Account 02.02. is never written, so each denominator is the 02.01. value alone.
            const char *codigos[] = {"01.01.", "01.03.01.01.", "02.01."};
            for (int c = 0; c < 3; ++c)
                att->execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) VALUES (:c, :p, :v)"),
                             {{QStringLiteral("c"), QString::fromLatin1(codigos[c])}, {QStringLiteral("p"), pc},
                              {QStringLiteral("v"), contas[i][c]}});
        }
        // A PC without registration data has no area.
        att->execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, Assinatura) "
                                    "VALUES (NULL, 2021, 1, 2, 'CLISEM')"));
        // This PC has neither institution nor DadosCadastrais, which the --area refusal case
        // relies on.
        semCadastro = att->scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes")).toInt();
    }
    static void TearDownTestSuite() { tmp.reset(); }

    // Takes the arguments by value and puts the subcommand first and --home last, so cases list
    // only their own options.
    static Saida roda(QStringList args)
    {
        args.prepend(QStringLiteral("indicadores"));
        args << QStringLiteral("--home") << home;
        return test::rodaCli(args);
    }

    static inline std::unique_ptr<test::TempDir> tmp;
    static inline QString home;
    static inline std::vector<int> pcs;
    static inline int semCadastro = 0;
};

TEST_F(IndicadoresCli, AreaEEstatisticasEmCsv)
{
    const Saida s = roda({QStringLiteral("--prestacao"), QString::number(pcs[1]), QStringLiteral("--area"),
                          QStringLiteral("--estatisticas"), QStringLiteral("--formato"), QStringLiteral("csv")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QStringList linhas = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(linhas.size(), 30);
    EXPECT_EQ(linhas[0], QStringLiteral("IDCONTA;NOMECONTA;VALOR;MEDIA;NINF;DECIL1;QUARTIL1;MEDIANA;QUARTIL3;DECIL9"));
    QStringList liquidez, capitulo;
    QString anterior;
    for (const QString &l : linhas.mid(1)) {
        const QStringList c = l.split(QLatin1Char(';'));
        ASSERT_EQ(c.size(), 10) << l.toStdString();
        // QString comparison is lexicographic; anterior starts empty, so the first row always
        // passes and each later code must be strictly greater.
        EXPECT_LT(anterior, c[0]) << "code order";
        anterior = c[0];
        if (c[0] == QLatin1String("5.1.23"))
            liquidez = c;
        if (c[0] == QLatin1String("5."))
            capitulo = c;
    }
    // Values 2, 4 and 0: the mean and statistics cover 2 and 4.
    EXPECT_EQ(liquidez, (QStringList{"5.1.23", "Liquidez Geral", "4", "3", "2", "2", "2", "3", "4", "4"}));
    // A chapter has no value of its own; its mean row is zero.
    EXPECT_EQ(capitulo, (QStringList{"5.", QStringLiteral("Índices"), "", "0", "0", "", "", "", "", ""}));

    // Only the open PC: the area's rows stay as they were.
    const Saida j = roda({QStringLiteral("--prestacao"), QString::number(pcs[0]), QStringLiteral("--formato=json")});
    ASSERT_EQ(j.codigo, 0) << j.err.toStdString();
    const QJsonArray a = QJsonDocument::fromJson(j.out.toUtf8()).array();
    bool achou = false;
    for (const QJsonValue &v : a) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("IDCONTA")).toString() != QLatin1String("5.1.23"))
            continue;
        achou = true;
        EXPECT_DOUBLE_EQ(o.value(QStringLiteral("VALOR")).toDouble(), 2);
        EXPECT_DOUBLE_EQ(o.value(QStringLiteral("MEDIA")).toDouble(), 3);
        EXPECT_DOUBLE_EQ(o.value(QStringLiteral("NINF")).toDouble(), 2);
    }
    // Guards against the loop passing without ever finding the 5.1.23 row.
    EXPECT_TRUE(achou);
}

// Usage errors end with code 2 and a PC that cannot be found or placed in an area with code 1; the
// message is matched as a substring of stderr.
TEST_F(IndicadoresCli, Recusas)
{
    struct Caso {
        QStringList args;
        int codigo;
        const char *mensagem;
    } casos[] = {
        {{}, 2, "--prestacao"},
        {{"--prestacao", "abc"}, 2, "--prestacao"},
        {{"--prestacao", "1", "--formato", "xml"}, 2, "Formato inválido"},
        {{"--prestacao", "1", "--extra"}, 2, "Argumento inesperado"},
        {{"--prestacao", "999999"}, 1, "não encontrada"},
        {{"--prestacao", QString::number(semCadastro), "--area"}, 1, "Não foi encontrada nenhuma Instituição para a área"},
    };
    for (const Caso &c : casos) {
        const Saida s = roda(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
    }
}

}  // namespace
