// Address labels on a home made by kovan-cli init with a few institutions:
// every choice of the labels window gives a statement the database runs, and
// kovan-cli etiquetas writes one label per selected institution into a PDF
// whose text is read back.
#include "data/Database.h"
#include "data/dataset/DataSet.h"
#include "output/ConfiguracaoEtiqueta.h"
#include "output/ConsultaEtiquetas.h"
#include "queries/ConsultasBanco.h"
#include "support/ProgramaCli.h"
#include "support/TextoPdf.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPdfDocument>
#include <memory>

using namespace kovan;

// Lets gtest print QString values as quoted text in failure messages instead of raw bytes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Saida = test::SaidaCli;

// Builds one home for the whole suite with kInstituicoes institutions, each with one PC, so the
// queries and the PDF runs see the same rows.
class EtiquetasCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tmp = std::make_unique<test::TempDir>();
        home = tmp->file(QStringLiteral("casa"));
        // The office is in Minas Gerais and works on 2021.
        ASSERT_TRUE(test::criaCasaCli(home, QStringLiteral("MG"), 2021));

        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        auto att = db::Attachment::open(p);
        // Institutions in Belo Horizonte, each with a PC naming its legal representative and one member.
        for (int i = 1; i <= kInstituicoes; ++i) {
            att->execute(QStringLiteral("INSERT INTO INSTITUICOES (NOME, IDENTIFICACAO, SITUACAO, CLASSIFICACAOSOCIEDADE, "
                                        "IDUF, IDMUNICIPIO, EPUF, EPMUNICIPIO, LOGRADOURO, NUMERO, BAIRRO, CEP) "
                                        "VALUES (:NOME, :IDENT, 1, 1, '31', '3106200', '31', '3106200', "
                                        "'Avenida Afonso Pena', :NUM, 'Centro', '30130-000')"),
                         {{QStringLiteral("NOME"), nome(i)}, {QStringLiteral("IDENT"), QStringLiteral("MG%1").arg(i)},
                          {QStringLiteral("NUM"), QString::number(100 + i)}});
            // MAX returns the institution just inserted, since rows are added one at a time.
            const qint64 inst = att->scalar(QStringLiteral("SELECT MAX(IDINSTITUICAO) FROM INSTITUICOES")).toLongLong();
            // The signature S<id> differs for every PC.
            att->execute(QStringLiteral("INSERT INTO PRESTACOES (IDINSTITUICAO, ANO, ORDEM, SITUACAO, ASSINATURA, "
                                        "PRESTACAOREFERENCIA, RETIFICADORA, VERSAO) VALUES (:I, 2021, 1, 1, :ASS, 0, 2, '3.1.0.0')"),
                         {{QStringLiteral("I"), inst}, {QStringLiteral("ASS"), QStringLiteral("S%1").arg(inst)}});
            const qint64 pc = att->scalar(QStringLiteral("SELECT MAX(IDPRESTACAO) FROM PRESTACOES")).toLongLong();
            // Points the institution at the PC just created.
            att->execute(QStringLiteral("UPDATE INSTITUICOES SET ULTIMAPRESTACAO = :P WHERE IDINSTITUICAO = :I"),
                         {{QStringLiteral("P"), pc}, {QStringLiteral("I"), inst}});
            // The representative has its own address, Rua da Bahia. The cases expect it when a
            // choice asks for the representative's address.
            att->execute(QStringLiteral("INSERT INTO DADOSCADASTRAIS (IDPRESTACAO, NOMEREPRESENTANTELEGAL, RLLOGRADOURO, "
                                        "RLNUMERO, RLBAIRRO, RLMUNICIPIO, RLUF, RLCEP) VALUES (:P, :R, 'Rua da Bahia', "
                                        "'7', 'Lourdes', '3106200', '31', '30160-011')"),
                         {{QStringLiteral("P"), pc}, {QStringLiteral("R"), representante(i)}});
            // The single member's address, Rua Sergipe, is what the member cases expect.
            att->execute(QStringLiteral("INSERT INTO DADOSMEMBROS (IDPRESTACAO, NOME, CARGO, LOGRADOURO, NUMERO, "
                                        "MUNICIPIO, ESTADO, CEP) VALUES (:P, :N, 'Tesoureiro', 'Rua Sergipe', '9', "
                                        "'3106200', '31', '30130-170')"),
                         {{QStringLiteral("P"), pc}, {QStringLiteral("N"), QStringLiteral("Membro %1").arg(i)}});
        }
    }
    static void TearDownTestSuite() { tmp.reset(); }

    // The number is padded to two digits, e.g. 1 gives "FUNDAÇÃO NÚMERO 01".
    static QString nome(int i) { return QStringLiteral("FUNDAÇÃO NÚMERO %1").arg(i, 2, 10, QLatin1Char('0')); }
    static QString representante(int i) { return QStringLiteral("Representante %1").arg(i); }

    // 20 labels fill more than one Letter sheet of 14, so the default layout gives two pages.
    static constexpr int kInstituicoes = 20;
    static inline std::unique_ptr<test::TempDir> tmp;
    static inline QString home;
};

TEST_F(EtiquetasCli, EveryChoiceOfTheWindowGivesAStatementThatRuns)
{
    db::ConnectParams p;
    p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
    auto att = db::Attachment::open(p);
    // Query 1 must exist in the new home; the optional is empty otherwise.
    const auto consulta = leConsulta(*att, 1);
    ASSERT_TRUE(consulta.has_value());
    // The selection context uses state code 31 and zero for the other two values.
    const ContextoSelecao contexto = leContexto(*att, QStringLiteral("31"), 0, QStringLiteral("31"), 0);
    struct Caso {
        OpcoesEtiquetas o;
        const char *pessoa;     // eNome of the first row
        const char *endereco;   // eEndereco of the first row
    };
    // In these rows, a first value of 1 puts the member's name on the label. A second value of 1
    // replaces the institution's street with the representative's or the member's. A third value
    // of 1 or 2 leaves the name empty.
    const Caso casos[] = {
        {{0, 0, 0, 0}, "Representante 1", "Avenida Afonso Pena"},
        {{0, 1, 0, 0}, "Representante 1", "Rua da Bahia"},
        {{0, 0, 1, 0}, "", "Avenida Afonso Pena"},
        {{0, 1, 2, 0}, "", "Avenida Afonso Pena"},
        {{0, 0, 3, 0}, "Representante 1", "Avenida Afonso Pena"},
        {{1, 0, 0, 0}, "Membro 1", "Avenida Afonso Pena"},
        {{1, 1, 0, 1}, "Membro 1", "Rua Sergipe"},
    };
    for (const Caso &c : casos) {
        const std::string nomeCaso = QStringLiteral("destino %1 endereço %2 responsável %3")
                                         .arg(c.o.destino).arg(c.o.endereco).arg(c.o.responsavel).toStdString();
        // A new DataSet for each case, so each statement is opened on its own.
        DataSet lista(QStringLiteral("qEtiquetas"), att.get());
        defineCamposEtiquetas(lista);
        lista.setSql(sqlEtiquetas(c.o, *consulta, contexto));
        // A statement the database rejects is reported with its SQL, and the loop goes on, so one
        // bad choice does not hide the others.
        try {
            lista.abre();
        } catch (const db::Error &e) {
            ADD_FAILURE() << nomeCaso << ": " << e.message().toStdString() << "\n" << lista.sql().toStdString();
            continue;
        }
        // Every choice must still give one row per institution; the first row is institution 01.
        ASSERT_EQ(lista.quantidade(), kInstituicoes) << nomeCaso;
        EXPECT_EQ(lista.valor(0, QStringLiteral("CNOME")).toString(), nome(1)) << nomeCaso;
        EXPECT_EQ(lista.valor(0, QStringLiteral("ENOME")).toString(), QString::fromUtf8(c.pessoa)) << nomeCaso;
        EXPECT_EQ(lista.valor(0, QStringLiteral("EENDERECO")).toString(), QString::fromUtf8(c.endereco)) << nomeCaso;
        // Only codes were stored, so the city and state names come from the database's lookup of
        // those codes.
        EXPECT_EQ(lista.valor(0, QStringLiteral("CIDADE")).toString(), QStringLiteral("Belo Horizonte")) << nomeCaso;
        EXPECT_EQ(lista.valor(0, QStringLiteral("ESTADO")).toString(), QStringLiteral("MG")) << nomeCaso;
    }
}

TEST_F(EtiquetasCli, WritesOneLabelPerInstitutionIntoThePdf)
{
    const QString pdf = tmp->file(QStringLiteral("etiquetas.pdf"));
    // With --ano 0 the program writes the labels of all 20 institutions.
    const Saida s = test::rodaCli({"etiquetas", "--home", home, "--consulta", "1", "--ano", "0", "--saida", pdf});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("20 etiquetas em 2 folhas"))) << s.out.toStdString();
    const QStringList paginas = test::paginasPdf(pdf);
    ASSERT_EQ(paginas.size(), 2);  // 2 columns of 7 on Letter
    const QString todo = paginas.join(u'\n');
    for (int i = 1; i <= kInstituicoes; ++i) {
        // Counting names shows each institution is written exactly once, not repeated on both
        // sheets.
        EXPECT_EQ(todo.count(nome(i)), 1) << i;
        EXPECT_TRUE(todo.contains(representante(i))) << i;
    }
    // 14 labels fit on a sheet, so institution 14 is the last on the first page and 15 the first
    // on the second.
    EXPECT_TRUE(paginas[0].contains(nome(14)));
    EXPECT_TRUE(paginas[1].contains(nome(15)));
    // The street line joins street and number, here institution 1 at 100 + 1.
    EXPECT_TRUE(todo.contains(QStringLiteral("Avenida Afonso Pena, 101")));
    EXPECT_TRUE(todo.contains(QStringLiteral("Belo Horizonte - MG")));
    EXPECT_TRUE(todo.contains(QStringLiteral("CEP 30130-000")));
}

TEST_F(EtiquetasCli, TheHomesSettingsLayTheLabelsOut)
{
    // Three columns of ten on one A4 sheet, written with a decimal comma.
    ConfiguracaoEtiqueta c;
    c.numColunas = 3;
    c.numLinhas = 10;
    c.tamanhoPapel = QStringLiteral("A4 (210 x 297 mm)");
    c.alturaPapel = 297;
    c.larguraPapel = 210;
    c.margemSuperior = c.margemInferior = 10.5;
    // Written with a decimal comma, so the program must read 10,5 as 10.5; 3 × 10 = 30 labels per
    // sheet, so the 20 labels fit on one page.
    ASSERT_TRUE(gravaEtiquetaIni(c, arquivoEtiquetaIni(home), u','));
    const QString pdf = tmp->file(QStringLiteral("a4.pdf"));
    const Saida s = test::rodaCli({"etiquetas", "--home", home, "--consulta", "1", "--ano", "0", "--saida", pdf});
    // The settings file is removed right after the run, before any assertion, so a failure cannot
    // leave this layout for later tests.
    QFile::remove(arquivoEtiquetaIni(home));
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(test::paginasPdf(pdf).size(), 1);

    // Settings that leave no room are refused, and nothing is written.
    c.numColunas = 3;
    // On 210 mm paper, margins of 100 + 100 leave 10 mm, less than the 2 × 10 mm of spacing
    // between three columns.
    c.margemEsquerda = c.margemDireita = 100;
    c.espacoColunas = 10;
    // Written with a dot as the decimal separator this time.
    ASSERT_TRUE(gravaEtiquetaIni(c, arquivoEtiquetaIni(home), u'.'));
    const QString recusado = tmp->file(QStringLiteral("recusado.pdf"));
    const Saida r = test::rodaCli({"etiquetas", "--home", home, "--consulta", "1", "--saida", recusado});
    QFile::remove(arquivoEtiquetaIni(home));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("não deixam espaço"))) << r.err.toStdString();
    // The refusal comes before any output, so no PDF is created.
    EXPECT_FALSE(QFile::exists(recusado));
}

TEST_F(EtiquetasCli, UsageErrors)
{
    const QString pdf = tmp->file(QStringLiteral("x.pdf"));
    struct Caso {
        QStringList args;
        int codigo;
    };
    // Usage errors exit with 2: no --consulta, no --saida, a non-numeric query, a non-PDF output
    // and --ano 21. An unknown query exits with 1.
    const Caso casos[] = {
        {{"etiquetas", "--home", home, "--saida", pdf}, 2},
        {{"etiquetas", "--home", home, "--consulta", "1"}, 2},
        {{"etiquetas", "--home", home, "--consulta", "um", "--saida", pdf}, 2},
        {{"etiquetas", "--home", home, "--consulta", "1", "--saida", tmp->file(QStringLiteral("x.txt"))}, 2},
        {{"etiquetas", "--home", home, "--consulta", "1", "--ano", "21", "--saida", pdf}, 2},
        {{"etiquetas", "--home", home, "--consulta", "99999", "--saida", pdf}, 1},
    };
    for (const Caso &c : casos) {
        const Saida s = test::rodaCli(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(u' ').toStdString() << ": " << s.err.toStdString();
    }
    // No failing run may leave the PDF behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
