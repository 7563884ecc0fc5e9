// The item model every grid uses, over an in-memory dataset: display formats
// and masks, row colours, row marking, and editing with post and cancel.
#include "widgets/GradeDados.h"
#include "widgets/ModeloDataSet.h"

#include <QDateTime>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;

namespace {

// Builds a field whose title is the name in lower case, so the header "nome" checked below comes
// from here. An empty formato or mascara means the field has no display format or mask.
Campo campo(const char *nome, TipoCampo tipo, const char *formato = "", const char *mascara = "", bool somenteLeitura = false)
{
    Campo c;
    c.nome = QString::fromLatin1(nome);
    c.titulo = QString::fromLatin1(nome).toLower();
    c.tipo = tipo;
    c.formato = QString::fromLatin1(formato);
    c.mascara = QString::fromLatin1(mascara);
    c.somenteLeitura = somenteLeitura;
    return c;
}

// NOME, VALOR "0.00,", UM "0.0,", ZERO "0.,", CNPJ masked, DATA "dd/mm/yyyy", FIXO read-only, OCULTO hidden.
void declara(DataSet &ds)
{
    ds.defineCampo(campo("NOME", TipoCampo::Texto));
    ds.defineCampo(campo("VALOR", TipoCampo::Real, "0.00,"));
    ds.defineCampo(campo("UM", TipoCampo::Real, "0.0,"));
    ds.defineCampo(campo("ZERO", TipoCampo::Real, "0.,"));
    ds.defineCampo(campo("CNPJ", TipoCampo::Texto, "", "99.999.999/9999-99"));
    ds.defineCampo(campo("DATA", TipoCampo::Data, "dd/mm/yyyy"));
    ds.defineCampo(campo("FIXO", TipoCampo::Texto, "", "", true));
    // OCULTO is not shown as a column, but it still holds a per-row number that the colour and
    // style callbacks read as the row's kind.
    Campo oculto = campo("OCULTO", TipoCampo::Texto);
    oculto.visivel = false;
    ds.defineCampo(oculto);
    // All fields are declared before abre opens the dataset.
    ds.abre();
}

// Appends one row, sets NOME and the hidden kind, and posts it. With the default situacao of 0, no
// callback below treats the row as special.
void linha(DataSet &ds, const QString &nome, int situacao = 0)
{
    ds.acrescenta();
    ds.setValor(QStringLiteral("NOME"), nome);
    ds.setValor(QStringLiteral("OCULTO"), situacao);
    ds.grava();
}

}  // namespace

class ModeloDataSetTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a field, a raw value and the text expected for display. For example, VALOR
    // with "0.00," rounds 1234567.891 to ",89", with dots between thousands and a comma before the
    // decimals.
    void exibicao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("duas casas com milhar") << "VALOR" << QVariant(1234567.891) << "1.234.567,89";
        QTest::newRow("duas casas negativo") << "VALOR" << QVariant(-0.5) << "-0,50";
        QTest::newRow("uma casa") << "UM" << QVariant(1234.56) << "1.234,6";
        QTest::newRow("sem casas") << "ZERO" << QVariant(98765.4) << "98.765";
        QTest::newRow("cnpj em dígitos") << "CNPJ" << QVariant(QStringLiteral("12345678000195")) << "12.345.678/0001-95";
        QTest::newRow("cnpj já formatado") << "CNPJ" << QVariant(QStringLiteral("12.345.678/0001-95")) << "12.345.678/0001-95";
        // Four digits cannot fill the CNPJ mask, so the text is shown unchanged rather than partly
        // masked.
        QTest::newRow("cnpj incompleto fica como está") << "CNPJ" << QVariant(QStringLiteral("1234")) << "1234";
        QTest::newRow("data dia primeiro") << "DATA" << QVariant(QDateTime(QDate(2008, 3, 5), QTime(0, 0))) << "05/03/2008";
        // A null value shows as empty text, not as "0,00".
        QTest::newRow("nulo em branco") << "VALOR" << QVariant() << "";
    }
    // Each row gets a fresh dataset holding one posted row, so row 0 is the value under test.
    // colunaDoCampo maps the field name to its visible column.
    void exibicao()
    {
        QFETCH(QString, nome);
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        DataSet ds;
        declara(ds);
        ModeloDataSet m(&ds);
        ds.acrescenta();
        ds.setValor(nome, valor);
        ds.grava();
        const int c = m.colunaDoCampo(nome);
        QVERIFY(c >= 0);
        QCOMPARE(m.data(m.index(0, c)).toString(), esperado);
    }

    void colunasVisiveisComTitulos()
    {
        DataSet ds;
        declara(ds);
        ModeloDataSet m(&ds);
        linha(ds, QStringLiteral("A"));
        // Eight fields are declared and OCULTO is hidden, which leaves seven columns.
        QCOMPARE(m.columnCount(), 7);
        QCOMPARE(m.colunaDoCampo(QStringLiteral("OCULTO")), -1);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("nome"));
        // A real field is right-aligned and centred vertically.
        QCOMPARE(m.data(m.index(0, m.colunaDoCampo(QStringLiteral("VALOR"))), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void coresPorLinha()
    {
        DataSet ds;
        declara(ds);
        ModeloDataSet m(&ds);
        linha(ds, QStringLiteral("A"), 3);
        linha(ds, QStringLiteral("B"), 0);
        // The callback gets the dataset and a row index. An invalid QColor means no foreground
        // colour, which is why row B reports no ForegroundRole value.
        m.setCorTexto([](const DataSet &d, int l) {
            return d.valor(l, QStringLiteral("OCULTO")).toInt() == 3 ? QColor(Qt::gray) : QColor();
        });
        QCOMPARE(m.data(m.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        QVERIFY(!m.data(m.index(1, 0), Qt::ForegroundRole).isValid());
    }

    void estilosPorCelula()
    {
        DataSet ds;
        declara(ds);
        ModeloDataSet m(&ds);
        // Row 0 is kind 1 and row 1 is kind 2. Row 0 then has VALOR set to -5 and posted, so the
        // negative-amount rule applies to it.
        linha(ds, QStringLiteral("Erro"), 1);
        linha(ds, QStringLiteral("Aviso"), 2);
        ds.vaiPara(0);
        ds.setValor(QStringLiteral("VALOR"), -5.0);
        ds.grava();
        m.setCorTexto([](const DataSet &, int) { return QColor(Qt::gray); });
        // The spy is attached before setEstiloCelula so that it catches the one dataChanged that
        // the style change emits.
        QSignalSpy mudou(&m, &QAbstractItemModel::dataChanged);
        // Like a statement: negative amounts red, the name bold on the first kind, the second kind blue italic on silver.
        m.setEstiloCelula([](const DataSet &d, int l, const Campo &c) {
            ModeloDataSet::EstiloCelula e;
            const int tipo = d.valor(l, QStringLiteral("OCULTO")).toInt();
            if (c.nome == QLatin1String("VALOR") && d.valor(l, c.nome).toDouble() < 0)
                e.texto = Qt::red;
            if (tipo == 1 && c.nome == QLatin1String("NOME"))
                e.negrito = true;
            if (tipo == 2) {
                e.texto = Qt::blue;
                e.italico = true;
                e.fundo = QColor(192, 192, 192);
            }
            return e;
        });
        QCOMPARE(mudou.size(), 1);  // grids repaint when the style changes
        const int nome = m.colunaDoCampo(QStringLiteral("NOME")), valor = m.colunaDoCampo(QStringLiteral("VALOR"));
        // On row 0, the red from the cell style overrides the gray row colour for VALOR.
        QCOMPARE(m.data(m.index(0, valor), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(m.data(m.index(0, nome), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));  // the row colour stays under it
        QVERIFY(m.data(m.index(0, nome), Qt::FontRole).value<QFont>().bold());
        // The VALOR cell on row 0 is neither bold nor italic, so no font is returned for it.
        QVERIFY(!m.data(m.index(0, valor), Qt::FontRole).isValid());
        QCOMPARE(m.data(m.index(1, valor), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        QVERIFY(m.data(m.index(1, nome), Qt::FontRole).value<QFont>().italic());
        QCOMPARE(m.data(m.index(1, nome), Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
        // Marking is turned on after the style. On row 1, the marked background replaces the
        // silver that the style gave.
        m.setMarcacao(true);
        m.marca(1, true);
        QCOMPARE(m.data(m.index(1, nome), Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xD8, 0xF0));  // marked rows show as marked
    }

    void marcacaoDeLinhas()
    {
        DataSet ds;
        declara(ds);
        ModeloDataSet m(&ds);
        for (const char *n : {"A", "B", "C", "D"})
            linha(ds, QString::fromLatin1(n));
        // While marking is off, marca is ignored.
        m.marca(1, true);
        QVERIFY(m.marcadas().isEmpty());  // marking off: nothing is marked
        m.setMarcacao(true);
        QVERIFY(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
        m.marca(1, true);
        // Checking a cell through CheckStateRole marks its row the same way marca does.
        QVERIFY(m.setData(m.index(3, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(m.marcadas(), (QList<int>{1, 3}));
        QCOMPARE(m.data(m.index(3, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Removing a row before a mark moves the mark with its row.
        ds.vaiPara(0);
        // Deleting row 0 ("A") moves B from 1 to 0 and D from 3 to 2, so the marks follow them.
        ds.exclui();
        QCOMPARE(m.marcadas(), (QList<int>{0, 2}));
        QCOMPARE(ds.valor(2, QStringLiteral("NOME")).toString(), QStringLiteral("D"));
        // Turning marking off also clears every mark.
        m.setMarcacao(false);
        QVERIFY(m.marcadas().isEmpty());
    }

    void edicaoGravaECancela()
    {
        DataSet ds;
        declara(ds);
        ModeloDataSet m(&ds);
        linha(ds, QStringLiteral("A"));
        linha(ds, QStringLiteral("B"));
        const int cNome = m.colunaDoCampo(QStringLiteral("NOME"));
        const int cValor = m.colunaDoCampo(QStringLiteral("VALOR"));
        const int cFixo = m.colunaDoCampo(QStringLiteral("FIXO"));
        // Read-only model: nothing is written.
        QVERIFY(!m.setData(m.index(1, cNome), QStringLiteral("X")));
        // Even in an editable model, a read-only field such as FIXO is neither flagged editable
        // nor written.
        m.setEditavel(true);
        QVERIFY(!(m.flags(m.index(0, cFixo)) & Qt::ItemIsEditable));
        QVERIFY(!m.setData(m.index(0, cFixo), QStringLiteral("X")));
        // Typed text goes to the edit buffer of that row, converted to the field's kind.
        QVERIFY(m.setData(m.index(1, cNome), QStringLiteral("B2")));
        // The text is read in Brazilian form as 1234.5 and shown back through "0.00," as
        // "1.234,50".
        QVERIFY(m.setData(m.index(1, cValor), QStringLiteral("1.234,5")));
        // The first setData puts the dataset in edit mode on the edited row, so its current row
        // becomes 1.
        QVERIFY(ds.editando());
        QCOMPARE(ds.linha(), 1);
        QCOMPARE(m.data(m.index(1, cValor)).toString(), QStringLiteral("1.234,50"));
        QVERIFY(ds.grava());
        QCOMPARE(ds.valor(1, QStringLiteral("NOME")).toString(), QStringLiteral("B2"));
        QCOMPARE(ds.valor(1, QStringLiteral("VALOR")).toDouble(), 1234.5);
        // Cancel brings the posted value back.
        QVERIFY(m.setData(m.index(1, cNome), QStringLiteral("B3")));
        // cancela drops the unposted "B3", and the cell shows the last posted value again.
        ds.cancela();
        QCOMPARE(m.data(m.index(1, cNome)).toString(), QStringLiteral("B2"));
        // A masked field stores the masked text.
        QVERIFY(m.setData(m.index(0, m.colunaDoCampo(QStringLiteral("CNPJ"))), QStringLiteral("12345678000195")));
        ds.grava();
        QCOMPARE(ds.valor(0, QStringLiteral("CNPJ")).toString(), QStringLiteral("12.345.678/0001-95"));
    }

    void insercaoCanceladaSomeDaGrade()
    {
        DataSet ds;
        declara(ds);
        GradeDados g(&ds);
        linha(ds, QStringLiteral("A"));
        QCOMPARE(g.model()->rowCount(), 1);
        // An appended row shows in the grid before it is posted, and the grid's current row moves
        // to it. Cancelling removes the row again.
        ds.acrescenta();
        QCOMPARE(g.model()->rowCount(), 2);
        QCOMPARE(g.currentIndex().row(), 1);
        ds.cancela();
        QCOMPARE(g.model()->rowCount(), 1);
        // Choosing a row in the grid moves the dataset.
        linha(ds, QStringLiteral("B"));
        // Selecting in the grid is two-way with the dataset's current row.
        g.setCurrentIndex(g.model()->index(0, 0));
        QCOMPARE(ds.linha(), 0);
    }
};

QTEST_MAIN(ModeloDataSetTest)
#include "ModeloDataSet_test.moc"
