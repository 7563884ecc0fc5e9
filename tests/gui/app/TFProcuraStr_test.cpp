// Grid text search over a real table view: directions, the case option, the
// trimmed pattern and running off either end.
#include "app/TFProcuraStr.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace kovan;

// Each test builds its own model, table view and search dialog; the dialog searches the view's
// current column from the current row.
class TesteProcura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows, by index: 0 Associação Verde, 1 Instituto Azul, 2 "  FUNDAÇÃO ALFA ", 3 Beta Cultural,
    // 4 Fundação Gama, with UF SP, RJ, SP, ES, MG in column 0.
    void procura_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<bool>("maiusculas");
        QTest::addColumn<int>("direcao");
        QTest::addColumn<bool>("achou");
        QTest::addColumn<int>("linhaFinal");
        //                         start col pattern        case   dir  found  row
        QTest::newRow("próximo") << 0 << 1 << "fundação" << false << 1 << true << 2;
        // Starting on row 2, which matches, the forward search skips it and lands on row 4.
        QTest::newRow("pula a linha atual") << 2 << 1 << "FUNDAÇÃO" << false << 1 << true << 4;
        QTest::newRow("anterior") << 4 << 1 << "fundação" << false << -1 << true << 2;
        // With case on, "fundação" matches neither FUNDAÇÃO nor Fundação, so the cursor stays on
        // row 0.
        QTest::newRow("com maiúsculas não acha") << 0 << 1 << "fundação" << true << 1 << false << 0;
        QTest::newRow("com maiúsculas acha") << 0 << 1 << "Fundação" << true << 1 << true << 4;
        // "azul" is only on row 1, behind the start; the search does not wrap, reports not found,
        // and keeps row 3.
        QTest::newRow("passa do fim e volta") << 3 << 1 << "azul" << false << 1 << false << 3;
        QTest::newRow("passa do início e volta") << 1 << 1 << "gama" << false << -1 << false << 1;
        // The pattern is trimmed to "beta", which matches "Beta Cultural" on row 3 ignoring case.
        QTest::newRow("padrão aparado") << 0 << 1 << "  beta  " << false << 1 << true << 3;
        QTest::newRow("outra coluna") << 0 << 0 << "MG" << false << 1 << true << 4;
        // "a" is in earlier rows, but nothing follows row 4, so forward from the last row finds
        // nothing.
        QTest::newRow("última linha para frente") << 4 << 1 << "a" << false << 1 << false << 4;
    }
    void procura()
    {
        QFETCH(int, inicio);
        QFETCH(int, coluna);
        QFETCH(QString, padrao);
        QFETCH(bool, maiusculas);
        QFETCH(int, direcao);
        QFETCH(bool, achou);
        QFETCH(int, linhaFinal);

        QStandardItemModel modelo(0, 2);
        const QStringList uf = {"SP", "RJ", "SP", "ES", "MG"};
        const QStringList nome = {"Associação Verde", "Instituto Azul", "  FUNDAÇÃO ALFA ", "Beta Cultural",
                                  "Fundação Gama"};
        for (int i = 0; i < uf.size(); ++i)
            modelo.appendRow({new QStandardItem(uf[i]), new QStandardItem(nome[i])});
        QTableView grade;
        grade.setModel(&modelo);
        // The start cell also fixes the column searched.
        grade.setCurrentIndex(modelo.index(inicio, coluna));

        TFProcuraStr dialogo(&grade);
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Procura cadeia de caracteres"));
        dialogo.ProcuraPor->setText(padrao);
        dialogo.Maiusculas->setChecked(maiusculas);
        // Procura returns whether a match was found; the cursor moves to the match or stays put,
        // always in the same column.
        QCOMPARE(dialogo.Procura(direcao), achou);
        QCOMPARE(grade.currentIndex().row(), linhaFinal);
        QCOMPARE(grade.currentIndex().column(), coluna);
        QVERIFY(!dialogo.Fechar->isHidden());
    }

    // Rows a, x, b, x, c from row 2: Próximo reaches row 3, Anterior then skips row 2 to reach row
    // 1.
    void botoesProcuramNaDirecaoCerta()
    {
        QStandardItemModel modelo;
        for (const char *t : {"a", "x", "b", "x", "c"})
            modelo.appendRow(new QStandardItem(QString::fromLatin1(t)));
        QTableView grade;
        grade.setModel(&modelo);
        grade.setCurrentIndex(modelo.index(2, 0));
        TFProcuraStr dialogo(&grade);
        dialogo.ProcuraPor->setText("x");
        QTest::mouseClick(dialogo.Proximo, Qt::LeftButton);
        QCOMPARE(grade.currentIndex().row(), 3);
        QTest::mouseClick(dialogo.Anterior, Qt::LeftButton);
        QCOMPARE(grade.currentIndex().row(), 1);
        QTest::mouseClick(dialogo.Anterior, Qt::LeftButton);  // nothing before: stays
        QCOMPARE(grade.currentIndex().row(), 1);
    }
};

QTEST_MAIN(TesteProcura)
#include "TFProcuraStr_test.moc"
