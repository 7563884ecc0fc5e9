// The spreadsheet and CSV export of a dataset, read back: cells, formats,
// the red composition rows, the filter range, widths, the CSV's bytes, and
// what happens on "Parar", a write failure and texts past the cell limit.
#include "output/ExportaPlanilha.h"

#include "app/Cp1252.h"
#include "app/Interacao.h"
#include "data/dataset/DataSet.h"
#include "support/InteracaoGravada.h"
#include "support/PlanilhaLida.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovan;
using kovan::test::lePlanilha;

namespace {

// Exports DataSets with exportaDataSet to xlsx and CSV, and reads the results back with lePlanilha
// or as raw bytes. Lista defines a list with visible columns and hidden fields. On the red rows
// below a record, NOTAEXPLICATIVA holds "name|amount#" pairs, and MULTIPLICADOR and PERC decide
// whether those rows are written. The tests check the header, formats, widths, the filter range,
// long texts cut to kMaximoCelula and CSV quoting in CP1252. ParaDepois requests a stop after a
// set number of avanca calls, and the remaining tests check failed writes and the replacement of
// an existing file.
Campo campo(const char *nome, TipoCampo tipo, const char *titulo = "", bool visivel = true, int largura = 0)
{
    Campo c;
    c.nome = QString::fromLatin1(nome);
    c.tipo = tipo;
    c.titulo = QString::fromUtf8(titulo);
    c.visivel = visivel;
    c.largura = largura;
    return c;
}

// Each value is set by field name on a freshly appended row, and the row is then saved. A failed
// save only leaves this helper.
void linha(DataSet &ds, const QVariantMap &valores)
{
    ds.acrescenta();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        ds.setValor(it.key(), it.value());
    ASSERT_TRUE(ds.grava());
}

// A statement-like list: code, hidden id, name, CNPJ text, amount, date,
// and the hidden fields that carry a generic account's composition.
struct Lista {
    DataSet ds{QStringLiteral("lista")};
    // Six fields are visible (IDCONTA, NOME, CNPJ, VALOR, DATA and QTD), so the sheet uses columns
    // A to F. ID, NOTAEXPLICATIVA, MULTIPLICADOR and PERC are hidden.
    Lista()
    {
        ds.defineCampo(campo("IDCONTA", TipoCampo::Texto, "Conta", true, 12));
        ds.defineCampo(campo("ID", TipoCampo::Inteiro, "Id", false));
        ds.defineCampo(campo("NOME", TipoCampo::Texto, "Nome da conta", true, 40));
        ds.defineCampo(campo("CNPJ", TipoCampo::Texto, "CNPJ"));
        ds.defineCampo(campo("VALOR", TipoCampo::Real, "Valor"));
        ds.defineCampo(campo("DATA", TipoCampo::Data, "Data"));
        ds.defineCampo(campo("QTD", TipoCampo::Inteiro, "Qtd"));
        ds.defineCampo(campo("NOTAEXPLICATIVA", TipoCampo::Memo, "", false));
        ds.defineCampo(campo("MULTIPLICADOR", TipoCampo::Inteiro, "", false));
        ds.defineCampo(campo("PERC", TipoCampo::Real, "", false));
        ds.abre();
    }
};

class ExportaPlanilhaTest : public ::testing::Test {
protected:
    // The temporary folder and everything written in it are removed when the test ends.
    QTemporaryDir pasta;
    kovan::test::InteracaoGravada ui;
    QString arquivo(const char *nome) const { return pasta.filePath(QString::fromUtf8(nome)); }
};

}  // namespace

TEST_F(ExportaPlanilhaTest, CellsFormatsAndCompositionRows)
{
    Lista l;
    // Each "name|amount#" pair of the note becomes one red row under its record.
    const QString nota = QStringLiteral("Salários|1000,00#Encargos|250,00#");
    linha(l.ds, {{"IDCONTA", "03.01.09"}, {"ID", 7}, {"NOME", "Outras despesas"}, {"CNPJ", "00123456000191"},
                 {"VALOR", 1234.5}, {"DATA", QDate(2023, 12, 31)}, {"QTD", 3},
                 {"NOTAEXPLICATIVA", nota}, {"MULTIPLICADOR", 5}, {"PERC", 12.0}});
    linha(l.ds, {{"IDCONTA", "03.02.09"}, {"NOME", "Abaixo de 10 %"}, {"VALOR", -2.0},
                 {"NOTAEXPLICATIVA", nota}, {"MULTIPLICADOR", 5}, {"PERC", 9.9}});
    // "1.500,5" is read as 1500.5, while "xx" does not read as an amount and must be written as
    // text.
    linha(l.ds, {{"IDCONTA", "03.03.09"}, {"NOME", "Negativa"}, {"NOTAEXPLICATIVA", QStringLiteral("Item|1.500,5#Ruim|xx#")},
                 {"MULTIPLICADOR", 5}, {"PERC", -15.0}});
    // The export must leave the dataset's current row where it was.
    const int antes = l.ds.linha();
    const QString xlsx = arquivo("Lista.xlsx");
    const ResultadoExportacao r = exportaDataSet(l.ds, xlsx, FormatoExportacao::Excel);
    ASSERT_EQ(r.situacao, ResultadoExportacao::Situacao::Gravado) << r.erro.toStdString();
    EXPECT_EQ(r.gravados, 3);
    EXPECT_EQ(l.ds.linha(), antes);
    const auto p = lePlanilha(xlsx);
    ASSERT_TRUE(p.ok) << p.erro.toStdString();

    // Header: visible fields in order, 8 pt bold italic; the hidden id takes no column.
    const QStringList titulos = {"Conta", "Nome da conta", "CNPJ", "Valor", "Data", "Qtd"};
    for (int i = 0; i < titulos.size(); ++i) {
        const auto c = p[QString(QChar('A' + i)) + "1"];
        EXPECT_EQ(c.texto, titulos[i]);
        EXPECT_TRUE(c.negrito && c.italico) << i;
        EXPECT_EQ(c.tamanho, 8);
    }
    EXPECT_FALSE(p.tem("G1"));
    // A field width of 12 comes out as a column width of about 12.71.
    EXPECT_NEAR(p.larguras.value(0), 12.71, 0.01) << "the display width in characters (plus the cell padding)";

    // Row 2: text stays text with its zeros, amounts and dates by format.
    EXPECT_EQ(p["A2"].texto, "03.01.09");
    EXPECT_EQ(p["C2"].texto, "00123456000191");
    EXPECT_EQ(p["C2"].formato, "@");
    EXPECT_DOUBLE_EQ(*p["D2"].numero, 1234.5);
    EXPECT_EQ(p["D2"].formato, "#,##0.00");
    EXPECT_EQ(p["E2"].formato, "dd/mm/yyyy");
    // 45291 is the spreadsheet's day serial for 31/12/2023.
    EXPECT_DOUBLE_EQ(*p["E2"].numero, 45291);  // 31/12/2023 as a spreadsheet date
    EXPECT_DOUBLE_EQ(*p["F2"].numero, 3);
    EXPECT_EQ(p["F2"].formato, "");

    // Multiplier 5 and 12 %: two red rows after the record.
    EXPECT_EQ(p["A3"].texto, "          Salários");
    EXPECT_DOUBLE_EQ(*p["B3"].numero, 1000);
    EXPECT_EQ(p["A3"].cor, "FFFF0000");
    EXPECT_EQ(p["B3"].cor, "FFFF0000");
    EXPECT_EQ(p["B3"].formato, "#,##0.00");
    EXPECT_EQ(p["A4"].texto, "          Encargos");
    EXPECT_DOUBLE_EQ(*p["B4"].numero, 250);
    // 9.9 %: nothing added.
    EXPECT_EQ(p["A5"].texto, "03.02.09");
    EXPECT_EQ(p["A6"].texto, "03.03.09");
    // -15 % counts by its size; an amount that does not read is written as text.
    EXPECT_DOUBLE_EQ(*p["B7"].numero, 1500.5);
    EXPECT_EQ(p["B8"].texto, "xx");
    EXPECT_FALSE(p["B8"].numero.has_value());
    EXPECT_EQ(p["A8"].cor, "FFFF0000");
    // The filter covers the header and the records up to the last record's cells.
    EXPECT_EQ(p.filtro, "A1:F6");
}

TEST_F(ExportaPlanilhaTest, FilterEndsInTheLastColumnLetter)
{
    // Column letters follow the base-26 spreadsheet scheme: 30 columns end in AD, 52 in AZ, 53 in
    // BA and 1 in A. Three records plus the header make the last row 4.
    for (const auto &[n, coluna] : {std::pair{30, "AD"}, std::pair{52, "AZ"}, std::pair{53, "BA"}, std::pair{1, "A"}}) {
        DataSet ds(QStringLiteral("larga"));
        for (int i = 0; i < n; ++i)
            ds.defineCampo(campo(qPrintable(QStringLiteral("C%1").arg(i)), TipoCampo::Inteiro));
        ds.abre();
        for (int r = 0; r < 3; ++r) {
            ds.acrescenta();
            ds.setValor(QStringLiteral("C0"), r);
            ASSERT_TRUE(ds.grava());
        }
        const QString xlsx = arquivo("larga.xlsx");
        ASSERT_TRUE(exportaDataSet(ds, xlsx, FormatoExportacao::Excel).gravado());
        const auto p = lePlanilha(xlsx);
        EXPECT_EQ(p.filtro, QStringLiteral("A1:%1%2").arg(QString::fromLatin1(coluna)).arg(4)) << n;
        EXPECT_TRUE(p.tem(QString::fromLatin1(coluna) + "1")) << n;
    }
}

TEST_F(ExportaPlanilhaTest, EmptyListStillHasItsHeaderAndFilter)
{
    Lista l;
    const QString xlsx = arquivo("Vazia.xlsx");
    const auto r = exportaDataSet(l.ds, xlsx, FormatoExportacao::Excel);
    ASSERT_TRUE(r.gravado());
    EXPECT_EQ(r.gravados, 0);
    const auto p = lePlanilha(xlsx);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p["A1"].texto, "Conta");
    // With no records, the filter covers only the header row, and the sheet ends at row 1.
    EXPECT_EQ(p.filtro, "A1:F1");
    EXPECT_EQ(p.ultimaLinha, 1);
}

TEST_F(ExportaPlanilhaTest, TextsLongerThanACellAreCutWithOneWarning)
{
    Lista l;
    // Two texts are longer than kMaximoCelula. They are cut to exactly that length ending in "…"
    // (U+2026), and a single warning covers both cuts.
    linha(l.ds, {{"IDCONTA", "1"}, {"NOME", QString(40000, QLatin1Char('x'))}});
    linha(l.ds, {{"IDCONTA", "2"}, {"NOME", QString(kMaximoCelula, QLatin1Char('y'))}});
    linha(l.ds, {{"IDCONTA", "3"}, {"NOME", QString(50000, QLatin1Char('z'))}});
    const QString xlsx = arquivo("Longa.xlsx");
    const auto r = exportaDataSet(l.ds, xlsx, FormatoExportacao::Excel);
    ASSERT_TRUE(r.gravado()) << r.erro.toStdString();
    EXPECT_EQ(r.avisos.size(), 1);
    const auto p = lePlanilha(xlsx);
    EXPECT_EQ(p["B2"].texto.size(), kMaximoCelula);
    EXPECT_TRUE(p["B2"].texto.endsWith(QChar(0x2026)));
    EXPECT_EQ(p["B3"].texto, QString(kMaximoCelula, QLatin1Char('y'))) << "a text that fits is kept whole";
    EXPECT_EQ(p["B4"].texto.size(), kMaximoCelula);
}

TEST_F(ExportaPlanilhaTest, CsvBytesQuotedWhereNeeded)
{
    Lista l;
    linha(l.ds, {{"IDCONTA", "01"}, {"NOME", "Caixa; bancos"}, {"CNPJ", "00123456000191"}, {"VALOR", 1234.5},
                 {"DATA", QDate(2023, 1, 2)}, {"QTD", 7}});
    linha(l.ds, {{"IDCONTA", "02"}, {"NOME", "Dito \"assim\"\r\nem duas linhas"}, {"VALOR", -0.5}});
    const QString csv = arquivo("Lista.csv");
    const auto r = exportaDataSet(l.ds, csv, FormatoExportacao::Csv);
    ASSERT_TRUE(r.gravado());
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expected bytes use semicolons, comma decimals, dd/mm/yyyy and CRLF. Fields containing a
    // semicolon, a quote or a line break are quoted, with inner quotes doubled, and empty values
    // stay empty. Leading zeros in CNPJ and IDCONTA are kept.
    const QByteArray esperado = toCp1252(QStringLiteral(
        "Conta;Nome da conta;CNPJ;Valor;Data;Qtd\r\n"
        "01;\"Caixa; bancos\";00123456000191;1234,5;02/01/2023;7\r\n"
        "02;\"Dito \"\"assim\"\"\r\nem duas linhas\";;-0,5;;\r\n"));
    EXPECT_EQ(f.readAll(), esperado);
}

namespace {
// Presses "Parar" after a number of records.
class ParaDepois : public kovan::test::InteracaoGravada {
public:
    // With n = 2, the second avanca call requests the stop, and the export reports 2 of 5 records.
    explicit ParaDepois(int n) : m_n(n) {}
    void avanca(double) override
    {
        // The count is decremented before the comparison, so the stop is requested once, on
        // reaching zero; later calls go below zero and do not request it again.
        if (--m_n == 0)
            solicitaParada();
    }
    int fechamentos = 0;
    void fechaAguarde() override { ++fechamentos; }

private:
    int m_n;
};
}  // namespace

TEST_F(ExportaPlanilhaTest, StopSaysHowManyRecordsWereWritten)
{
    for (const auto formato : {FormatoExportacao::Excel, FormatoExportacao::Csv}) {
        Lista l;
        for (int i = 0; i < 5; ++i)
            linha(l.ds, {{"IDCONTA", QString::number(i)}});
        ParaDepois para(2);
        const QString saida = arquivo(formato == FormatoExportacao::Csv ? "parada.csv" : "parada.xlsx");
        const auto r = exportaDataSet(l.ds, saida, formato);
        EXPECT_EQ(r.situacao, ResultadoExportacao::Situacao::Interrompido);
        EXPECT_EQ(r.textoInterrupcao(), QStringLiteral("Exportação interrompida: 2 de 5 registros"));
        EXPECT_EQ(para.fechamentos, 1) << "the progress window closes";
        if (formato == FormatoExportacao::Excel) {
            // The filter holds the header and the two records written before the stop.
            EXPECT_EQ(lePlanilha(saida).filtro, "A1:F3");
        }
        // The stop requested through solicitaParada is cleared before the next format runs.
        limpaParada();
    }
}

TEST_F(ExportaPlanilhaTest, WriteFailureIsReportedAndLeavesNothing)
{
    Lista l;
    linha(l.ds, {{"IDCONTA", "1"}});
    for (const auto formato : {FormatoExportacao::Excel, FormatoExportacao::Csv}) {
        // The subfolders do not exist, so the output cannot be opened, and no file may appear at
        // the path.
        const QString saida = pasta.filePath(QStringLiteral("nao/existe/arquivo") + extensaoExportacao(formato));
        const auto r = exportaDataSet(l.ds, saida, formato);
        EXPECT_EQ(r.situacao, ResultadoExportacao::Situacao::Falhou);
        EXPECT_FALSE(r.erro.isEmpty());
        EXPECT_FALSE(QFile::exists(saida));
    }
    // An existing file is replaced only by a complete one.
    const QString existente = arquivo("existente.xlsx");
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    ASSERT_TRUE(exportaDataSet(l.ds, existente, FormatoExportacao::Excel).gravado());
    EXPECT_TRUE(lePlanilha(existente).ok);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).filter(".kovan-").size(), 0) << "no temporary left";
}
