// The progress window: percentages as rows are walked, the bar's maximum,
// "Parar" and the stop flag.
#include "app/Interacao.h"
#include "app/TfAguarde.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace kovan;

// cleanup closes the shared window after every test, which also clears the stop flag, so each test
// starts from a hidden, reset window.
class TesteAguarde : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { FechaAguarde(); }

    // Each row walks linhas steps of 100/linhas. The label rounds to the nearest whole percent,
    // right-aligned in seven characters, while the bar truncates: with three rows the second total
    // is 66.67, shown as "     67" with the bar at 66; with eight rows 12.5 shows as "     13"
    // with the bar at 12.
    void percentualPorLinha_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QList<int>>("posicoes");
        QTest::newRow("3 linhas") << 3 << QStringList{"     33", "     67", "    100"} << QList<int>{33, 66, 100};
        QTest::newRow("4 linhas") << 4 << QStringList{"     25", "     50", "     75", "    100"}
                                  << QList<int>{25, 50, 75, 100};
        QTest::newRow("8 linhas") << 8
                                  << QStringList{"     13", "     25", "     38", "     50", "     63", "     75",
                                                 "     88", "    100"}
                                  << QList<int>{12, 25, 37, 50, 62, 75, 87, 100};
    }
    void percentualPorLinha()
    {
        QFETCH(int, linhas);
        QFETCH(QStringList, textos);
        QFETCH(QList<int>, posicoes);
        MostraAguarde();
        TfAguarde *f = fAguarde();
        QVERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Aguarde..."));
        // Before any step the label reads a bare 0, without the padding.
        QCOMPARE(f->Percentual->text(), QStringLiteral("0"));
        for (int i = 0; i < linhas; ++i) {
            f->Avanca(100.0 / linhas);
            QCOMPARE(f->Percentual->text(), textos[i]);
            QCOMPARE(f->Barra->value(), posicoes[i]);
        }
        // ultimoPasso keeps the size of the last step given to Avanca.
        QCOMPARE(f->ultimoPasso(), 100.0 / linhas);
    }

    void mostrarDeNovoReiniciaEMaximoLimita()
    {
        MostraAguarde();
        TfAguarde *f = fAguarde();
        // The maximum is truncated to an integer: 50.9 gives 50.
        MaximoAguarde(50.9);
        QCOMPARE(f->Barra->maximum(), 50);
        f->Avanca(70);  // past the maximum: the bar stays full
        QCOMPARE(f->Barra->value(), 50);
        // The label still shows the accumulated 70, beyond the bar's maximum.
        QCOMPARE(f->Percentual->text(), QStringLiteral("     70"));
        MostraAguarde();  // already visible: reset all the same
        QCOMPARE(f->percentual(), 0.0);
        // After the reset the last step reads 1.0 and the maximum is back to 100.
        QCOMPARE(f->ultimoPasso(), 1.0);
        QCOMPARE(f->Barra->maximum(), 100);
        QCOMPARE(f->Barra->value(), 0);
        QCOMPARE(f->Percentual->text(), QStringLiteral("0"));
    }

    void pararAcionaAParadaEFecharLimpa()
    {
        MostraAguarde();
        TfAguarde *f = fAguarde();
        QVERIFY(!paradaSolicitada());
        QTest::mouseClick(f->Parar, Qt::LeftButton);
        QVERIFY(paradaSolicitada());
        // The stop is asked for once: the button is disabled after the first click.
        QVERIFY(!f->Parar->isEnabled());
        QTest::keyClick(f, Qt::Key_Escape);  // Esc never hides the window
        QVERIFY(f->isVisible());
        FechaAguarde();
        // FechaAguarde also clears the stop flag.
        QVERIFY(!paradaSolicitada());
        QVERIFY(!f->isVisible());
        MostraAguarde();  // showing again enables "Parar"
        QVERIFY(f->Parar->isEnabled());
        QVERIFY(f->Parar->isVisible());
        QTest::keyClick(f, Qt::Key_Escape);  // Esc = "Parar"
        QVERIFY(paradaSolicitada());
        // Clears the flag set by Esc; cleanup then closes the window.
        limpaParada();
    }
};

QTEST_MAIN(TesteAguarde)
#include "TfAguarde_test.moc"
