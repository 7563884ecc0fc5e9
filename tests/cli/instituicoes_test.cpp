// kovan-cli instituicoes, run as the built program on a home made by
// kovan-cli init with a few institutions and PCs written into its database:
// which institutions each saved query lists for a year, the situation texts,
// the table and CSV layouts, and the refusals.
#include "app/ArquivoConfiguracao.h"
#include "app/Configuracao.h"
#include "data/Database.h"
#include "support/PlanilhaLida.h"
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

using namespace kovan;

// Declared where gtest's lookup finds it next to QString, so failed comparisons print the texts in
// quotes instead of raw bytes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Saida = test::SaidaCli;

// Unlike the indicator tests, every caller passes --home itself, which lets refusal cases point at
// other homes.
Saida roda(QStringList args)
{
    args.prepend(QStringLiteral("instituicoes"));
    return test::rodaCli(args);
}

const QString kAssociacao = QStringLiteral("ASSOCIAÇÃO BENEFICENTE SÃO JOSÉ");
// A double quote and a semicolon, to check CSV quoting of the separator and of quotes.
const QString kInstituto = QStringLiteral("INSTITUTO \"ÁGUA; VIDA\"");
const QString kCasa = QStringLiteral("CASA DE AMPARO SÃO PAULO");
const QString kLar = QStringLiteral("LAR\tDOS\nIDOSOS");  // control characters typed into a name
// How the table layout shows kLar: the tab and the line break each become a space.
const QString kLarTabela = QStringLiteral("LAR DOS IDOSOS");

class InstituicoesCli : public ::testing::Test {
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
        // Writes the same UF and municipality to both address pairs and the name's first 10
        // characters as the identification, and returns the new id via MAX.
        auto instituicao = [&](const QString &nome, const char *uf, const char *municipio, const char *cnpj) {
            att->execute(QStringLiteral("INSERT INTO INSTITUICOES (NOME, IDENTIFICACAO, CNPJ, SITUACAO, "
                                        "CLASSIFICACAOSOCIEDADE, IDUF, IDMUNICIPIO, EPUF, EPMUNICIPIO) "
                                        "VALUES (:NOME, :IDENT, :CNPJ, 1, 1, :UF, :MUN, :UF, :MUN)"),
                         {{QStringLiteral("NOME"), nome}, {QStringLiteral("IDENT"), nome.left(10)},
                          {QStringLiteral("CNPJ"), QString::fromLatin1(cnpj)}, {QStringLiteral("UF"), QString::fromLatin1(uf)},
                          {QStringLiteral("MUN"), QString::fromLatin1(municipio)}});
            return att->scalar(QStringLiteral("SELECT MAX(IDINSTITUICAO) FROM INSTITUICOES")).toLongLong();
        };
        // Each PC becomes its institution's UltimaPrestacao; the signature is built from
        // institution id and year, so it differs for every PC inserted here.
        auto prestacao = [&](qint64 inst, int ano, int ordem, int situacao) {
            att->execute(QStringLiteral("INSERT INTO PRESTACOES (IDINSTITUICAO, ANO, ORDEM, SITUACAO, ASSINATURA, "
                                        "PRESTACAOREFERENCIA, RETIFICADORA, VERSAO) VALUES (:I, :A, :O, :S, :ASS, 0, 2, '3.1.0.0')"),
                         {{QStringLiteral("I"), inst}, {QStringLiteral("A"), ano}, {QStringLiteral("O"), ordem},
                          {QStringLiteral("S"), situacao}, {QStringLiteral("ASS"), QStringLiteral("S%1%2").arg(inst).arg(ano)}});
            const qint64 id = att->scalar(QStringLiteral("SELECT MAX(IDPRESTACAO) FROM PRESTACOES")).toLongLong();
            att->execute(QStringLiteral("UPDATE INSTITUICOES SET ULTIMAPRESTACAO = :P WHERE IDINSTITUICAO = :I"),
                         {{QStringLiteral("P"), id}, {QStringLiteral("I"), inst}});
            return id;
        };
        // Only kAssociacao gets an area, a phone and a 1234567.5 account value, so it is the one
        // row with those columns filled.
        const qint64 a = instituicao(kAssociacao, "31", "3106200", "12345678000195");
        const qint64 pa = prestacao(a, 2021, 1, 6);
        att->execute(QStringLiteral("INSERT INTO DADOSCADASTRAIS (IDPRESTACAO, PRINCIPALAREAATUACAO, SEDETELEFONE) "
                                    "VALUES (:P, '01.', '(31) 3333-0000')"),
                     {{QStringLiteral("P"), pa}});
        att->execute(QStringLiteral("INSERT INTO CONTASDEMONSTRATIVOS (IDPRESTACAO, IDCONTA, VALOR) VALUES (:P, '01.', 1234567.5)"),
                     {{QStringLiteral("P"), pa}});
        // kInstituto's only PC is for 2020, kCasa is in UF '35' unlike the rest, and kLar has no
        // PC at all; these three shapes drive the query cases.
        prestacao(instituicao(kInstituto, "31", "3106200", ""), 2020, 2, 4);
        prestacao(instituicao(kCasa, "35", "3550308", ""), 2021, 1, 1);
        instituicao(kLar, "31", "3106200", "");
    }
    static void TearDownTestSuite() { tmp.reset(); }

    static inline std::unique_ptr<test::TempDir> tmp;
    static inline QString home;
};

// Name -> situation text of every row of a CSV listing, in order; checks the header.
std::vector<std::pair<QString, QString>> linhasCsv(const QString &texto)
{
    const auto linhas = test::leCsv(texto);
    std::vector<std::pair<QString, QString>> r;
    // Empty output means not even a header, so the test fails and nothing is compared.
    if (linhas.empty()) {
        ADD_FAILURE() << "no header";
        return r;
    }
    const QStringList cabecalho = {"Versão", "Identificação", "Nome", "Município", "UF", "Principal área de atuação",
                                   "CNPJ", "Valor (R$)*", "Telefone", "e-mail", "Situação da Prestação"};
    EXPECT_EQ(linhas.front(), cabecalho);
    for (size_t i = 1; i < linhas.size(); ++i) {
        // Rows of the wrong width are reported and left out, keeping indices 2 (Nome) and 10
        // (Situação) valid for the rows kept.
        EXPECT_EQ(linhas[i].size(), cabecalho.size()) << linhas[i].join(u'|').toStdString();
        if (linhas[i].size() == cabecalho.size())
            r.emplace_back(linhas[i][2], linhas[i][10]);
    }
    return r;
}

TEST_F(InstituicoesCli, EachQueryListsItsInstitutionsWithTheirSituation)
{
    using Linhas = std::vector<std::pair<QString, QString>>;
    const QString concluida = QStringLiteral("Conclusão da Análise");
    const QString retificacao = QStringLiteral("Solicitação de Retificação (2ª retificação)");
    const QString espera = QStringLiteral("Espera para Verificação de Preenchimento");
    const QString nenhuma = QStringLiteral("Nenhuma prestação de contas");
    struct Caso {
        QStringList args;
        Linhas esperado;
    };
    const Caso casos[] = {
        // Every institution, by name; the year's PC where there is one, else the latest.
        {{}, {{kAssociacao, concluida}, {kCasa, espera}, {kInstituto, retificacao}, {kLar, nenhuma}}},
        {{"--consulta", "1", "--ano", "0"}, {{kAssociacao, concluida}, {kCasa, espera}, {kInstituto, retificacao}, {kLar, nenhuma}}},
        // "Não prestou contas": the office's state only, without a PC of the year
        // (the configured year when none is given).
        {{"--consulta", "4"}, {{kInstituto, retificacao}, {kLar, nenhuma}}},
        {{"--consulta", "4", "--ano", "2021"}, {{kInstituto, retificacao}, {kLar, nenhuma}}},
        {{"--consulta", "4", "--ano", "2020"}, {{kAssociacao, concluida}, {kLar, nenhuma}}},
        // A fixed PC situation: concluded as regular in the year.
        {{"--consulta", "49", "--ano", "2021"}, {{kAssociacao, concluida}}},
        {{"--consulta", "49", "--ano", "2020"}, {}},
    };
    // Every run writes CSV to stdout; an ASSERT stops the test at the first run that fails.
    for (const Caso &c : casos) {
        const Saida s = roda(QStringList{"--home", home, "--formato", "csv"} + c.args);
        ASSERT_EQ(s.codigo, 0) << c.args.join(u' ').toStdString() << ": " << s.err.toStdString();
        EXPECT_EQ(linhasCsv(s.out), c.esperado) << c.args.join(u' ').toStdString() << "\n" << s.out.toStdString();
    }
}

TEST_F(InstituicoesCli, TableAlignsTheColumnsAndCsvKeepsTheValues)
{
    const Saida csv = roda({"--home", home, "--formato", "csv", "--consulta", "49", "--ano", "2021"});
    ASSERT_EQ(csv.codigo, 0) << csv.err.toStdString();
    const auto linhas = test::leCsv(csv.out);
    // Header plus one row, since only kAssociacao's 2021 PC matches query 49.
    ASSERT_EQ(linhas.size(), 2u);
    // The CNPJ is punctuated, 1234567.5 becomes "1.234.567,50" and the municipality and area codes
    // come out as names; identification is the first 10 characters of the name.
    EXPECT_EQ(linhas[1], QStringList({"3.1.0.0", "ASSOCIAÇÃO", kAssociacao, "Belo Horizonte", "MG", "Habitação",
                                      "12.345.678/0001-95", "1.234.567,50", "(31) 3333-0000", "", "Conclusão da Análise"}));
    // The quotes and the line break of the names are quoted, not lost.
    const Saida todas = roda({"--home", home, "--formato", "csv"});
    EXPECT_TRUE(todas.out.contains(QStringLiteral(";\"INSTITUTO \"\"ÁGUA; VIDA\"\"\";"))) << todas.out.toStdString();
    EXPECT_TRUE(todas.out.contains(QStringLiteral(";\"LAR\tDOS\nIDOSOS\";"))) << todas.out.toStdString();

    // No --formato gives the text table; the output ends in a line break, so t's last element is
    // empty and t[t.size() - 2] is the count line.
    const Saida tabela = roda({"--home", home, "--ano", "2021"});
    ASSERT_EQ(tabela.codigo, 0) << tabela.err.toStdString();
    QStringList t = tabela.out.split(u'\n');
    ASSERT_GE(t.size(), 10) << tabela.out.toStdString();
    EXPECT_EQ(t[0], QStringLiteral("Consulta 1: Todas as Instituições (ano-base 2021)"));
    EXPECT_EQ(t[t.size() - 2], QStringLiteral("4 Instituições Selecionadas"));
    // Header, dashes and one line per institution, every column starting where its caption starts.
    const QString cabecalho = t[2];
    const qsizetype colNome = cabecalho.indexOf(QStringLiteral("Nome"));
    const qsizetype colSituacao = cabecalho.indexOf(QStringLiteral("Situação da Prestação"));
    // Numbers are right-aligned to the end of their caption, so "1.234.567,50" (12 characters)
    // must fill the 12 columns ending at fimValor.
    const qsizetype fimValor = cabecalho.indexOf(QStringLiteral("Valor (R$)*")) + QStringLiteral("Valor (R$)*").size();
    ASSERT_GT(colNome, 0);
    ASSERT_GT(colSituacao, colNome);
    // The first column's dashes are followed by two spaces; either width of that column is
    // accepted.
    EXPECT_TRUE(t[3].startsWith(QStringLiteral("-------  ")) || t[3].startsWith(QStringLiteral("------  "))) << t[3].toStdString();
    const std::pair<QString, QString> esperado[] = {
        {kAssociacao, QStringLiteral("Conclusão da Análise")},
        {kCasa, QStringLiteral("Espera para Verificação de Preenchimento")},
        {kInstituto, QStringLiteral("Solicitação de Retificação (2ª retificação)")},
        {kLarTabela, QStringLiteral("Nenhuma prestação de contas")},
    };
    for (int i = 0; i < 4; ++i) {
        const QString &linha = t[4 + i];
        EXPECT_EQ(linha.mid(colNome, esperado[i].first.size()), esperado[i].first) << linha.toStdString();
        // The situation is the last column, so the rest of the line must equal it exactly, with no
        // padding after it.
        EXPECT_EQ(linha.mid(colSituacao), esperado[i].second) << linha.toStdString();
    }
    // Numbers end under the end of their caption.
    EXPECT_EQ(t[4].mid(fimValor - 12, 12), QStringLiteral("1.234.567,50")) << t[4].toStdString();
    // With rows at t[4] to t[7], a line break left in kLar's name would push text into t[8].
    EXPECT_TRUE(t[8].isEmpty()) << "no line is broken by a value: " << tabela.out.toStdString();
}

TEST_F(InstituicoesCli, WritesTheListToASpreadsheetOrATextFile)
{
    const QString xlsx = tmp->file(QStringLiteral("lista.xlsx"));
    const Saida s = roda({"--home", home, "--consulta", "49", "--ano", "2021", "--saida", xlsx});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // The message gives the path with native separators and the count of rows written.
    EXPECT_EQ(s.out, QStringLiteral("Arquivo gravado: %1 (1 registros)\n").arg(QDir::toNativeSeparators(xlsx)));
    const test::PlanilhaLida p = test::lePlanilha(xlsx);
    ASSERT_TRUE(p.ok) << p.erro.toStdString();
    EXPECT_EQ(p["C1"].texto, QStringLiteral("Nome"));
    EXPECT_EQ(p["C2"].texto, kAssociacao);
    // The CNPJ cell holds its digits as text, with "@" as its format, while H2 holds the value as
    // a number.
    EXPECT_EQ(p["G2"].texto, QStringLiteral("12345678000195")) << "the CNPJ stays text with its digits";
    EXPECT_EQ(p["G2"].formato, QStringLiteral("@"));
    EXPECT_DOUBLE_EQ(p["H2"].numero.value_or(0), 1234567.5);
    // The autofilter spans the 11 columns, A to K, for the header and the one row.
    EXPECT_EQ(p.filtro, QStringLiteral("A1:K2"));

    // The same writer for the ";"-separated file: the bytes of the window's export.
    const QString csv = tmp->file(QStringLiteral("lista.csv"));
    ASSERT_EQ(roda({"--home", home, "--consulta", "49", "--ano", "2021", "--saida", csv}).codigo, 0);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The accented captions are checked byte by byte, so the file is not UTF-8; lines end in CRLF.
    EXPECT_TRUE(bytes.startsWith("Vers\xe3o;Identifica\xe7\xe3o;Nome;")) << bytes.left(80).toStdString();
    EXPECT_TRUE(bytes.contains(";12.345.678/0001-95;1.234.567,50;")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_F(InstituicoesCli, RefusesWithAClearMessage)
{
    // A home whose database is missing: Kovan.cfg as init writes it, no dados/Kovan.gdb.
    const QString semBanco = tmp->file(QStringLiteral("sem_banco"));
    ASSERT_TRUE(QDir().mkpath(semBanco));
    // Builds the default configuration lines, blanks ServerName and saves them, leaving
    // dados/Kovan.gdb absent.
    ArquivoConfiguracao arquivo;
    arquivo.defineLinhas(linhasPadraoConfiguracao());
    arquivo.escreve(chave::ServerName, QString());
    ASSERT_TRUE(arquivo.salva(QDir(semBanco).filePath(QStringLiteral("Kovan.cfg"))));

    struct Caso {
        QStringList args;
        int codigo;
        const char *mensagem;
    };
    // Argument errors exit with 2 and problems with the home, the query or the output path with 1;
    // stdout stays empty in every case.
    const Caso casos[] = {
        {{"--home", semBanco}, 1, "Não foi encontrado o Banco de dados."},
        {{"--home", tmp->file(QStringLiteral("nao_existe"))}, 1, "Kovan.cfg não encontrado em"},
        {{"--home", home, "--consulta", "999"}, 1, "Consulta 999 não encontrada."},
        {{"--home", home, "--consulta", "um"}, 2, "Consulta inválida: um."},
        {{"--home", home, "--formato", "xml"}, 2, "Formato inválido: xml. Use tabela ou csv."},
        {{"--home", home, "--ano", "21"}, 2, "Ano inválido: 21."},
        {{"--home", home, "--ano", "2021x"}, 2, "Ano inválido: 2021x."},
        {{"--home", home, "extra"}, 2, "Argumento inesperado: extra"},
        {{"--home", home, "--saida", "lista.txt"}, 2, "Arquivo de saída inválido: lista.txt. Use a extensão .xlsx ou .csv."},
        {{"--home", home, "--saida", tmp->file(QStringLiteral("nao_existe/l.xlsx"))}, 1, "Não foi possível criar a pasta de trabalho"},
    };
    for (const Caso &c : casos) {
        const Saida s = roda(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(u' ').toStdString() << ": " << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << c.args.join(u' ').toStdString() << ": " << s.err.toStdString();
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
    }
    // A refused run creates nothing: neither the mistyped home nor a database in the home that
    // lacked one.
    EXPECT_FALSE(QFileInfo::exists(tmp->file(QStringLiteral("nao_existe")))) << "a mistyped home is not created";
    EXPECT_FALSE(QFileInfo::exists(QDir(semBanco).filePath(QStringLiteral("dados/Kovan.gdb"))));
}

}  // namespace
