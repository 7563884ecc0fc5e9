// The labels window: enabling rules of its choices, the rules that keep rows
// and label height in step with the paper and margins, Etiqueta.ini loaded
// from the home folder, settings without room refused, and the label painter
// writing a PDF whose text is read back.
#include "output/DesenhoEtiquetas.h"
#include "output/TfMalaDireta.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QPdfDocument>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;

class TfMalaDiretaTest : public QObject {
    Q_OBJECT
private slots:
    void semArquivoComecaNoPapelCarta()
    {
        QTemporaryDir dir;
        TfMalaDireta w({nullptr, {}, {}, 0, dir.path()});
        QCOMPARE(w.tamanhoPapel()->currentText(), QStringLiteral("Letter (8,5 x 11 pol.)"));
        QCOMPARE(w.alturaPapel()->value(), 279.4);
        QCOMPARE(w.larguraPapel()->value(), 215.9);
        QCOMPARE(w.configuracao(), ConfiguracaoEtiqueta());
    }

    void carregaEtiquetaIniDaPasta()
    {
        QTemporaryDir dir;
        ConfiguracaoEtiqueta c;
        c.numColunas = 3;
        c.numLinhas = 10;
        c.tamanhoPapel = QStringLiteral("A4 (210 x 297 mm)");
        c.alturaPapel = 297;
        c.larguraPapel = 210;
        c.alturaEtiqueta = 27.5;
        QVERIFY(gravaEtiquetaIni(c, arquivoEtiquetaIni(dir.path()), u','));
        TfMalaDireta w({nullptr, {}, {}, 0, dir.path()});
        QCOMPARE(w.configuracao(), c);
    }

    void habilitacaoDasEscolhas()
    {
        QTemporaryDir dir;
        TfMalaDireta w({nullptr, {}, {}, 0, dir.path()});
        w.show();
        w.endereco()->button(1)->click();
        QCOMPARE(w.endereco()->checkedId(), 1);
        // "Contador responsável" disables the address and sets it to the institution's.
        w.responsavel()->button(1)->click();
        QCOMPARE(w.endereco()->checkedId(), 0);
        QVERIFY(!w.endereco()->button(1)->isEnabled());
        QVERIFY(w.primeiro()->button(1)->isEnabled());
        // "(nenhum)" disables the name order.
        w.responsavel()->button(3)->click();
        QVERIFY(!w.primeiro()->button(0)->isEnabled());
        // Members: the person choice is off, address and order on.
        w.destino()->button(1)->click();
        QVERIFY(!w.responsavel()->button(0)->isEnabled());
        QVERIFY(w.endereco()->button(1)->isEnabled());
        QVERIFY(w.primeiro()->button(1)->isEnabled());
    }

    void linhasEAlturaAcompanhamUmaAOutra()
    {
        QTemporaryDir dir;
        TfMalaDireta w({nullptr, {}, {}, 0, dir.path()});
        // Letter, 21 mm top and bottom: 20 mm labels make 12 rows.
        w.alturaEtiqueta()->setValue(20);
        emit w.alturaEtiqueta()->editingFinished();
        QCOMPARE(w.numLinhas()->value(), 12);
        w.numLinhas()->setValue(10);
        QCOMPARE(w.alturaEtiqueta()->value(), 23.7);
        // A4 chosen: the sizes follow and the height is computed again.
        w.tamanhoPapel()->setCurrentIndex(w.tamanhoPapel()->findText(QStringLiteral("A4 (210 x 297 mm)")));
        QCOMPARE(w.alturaPapel()->value(), 297.0);
        QCOMPARE(w.larguraPapel()->value(), 210.0);
        QCOMPARE(w.alturaEtiqueta()->value(), 25.5);
        // Typed sizes of no listed paper leave the paper name empty.
        w.alturaPapel()->setValue(250.4);
        emit w.alturaPapel()->editingFinished();
        QCOMPARE(w.alturaPapel()->value(), 250.0);
        QCOMPARE(w.tamanhoPapel()->currentIndex(), -1);
        // The start position is capped at one sheet.
        w.numColunas()->setValue(1);
        w.numLinhas()->setValue(5);
        w.etiqueta()->setValue(9);
        QCOMPARE(w.etiquetaInicial(), 5);
    }

    void semEspacoRecusaComMensagem()
    {
        QTemporaryDir dir;
        TfMalaDireta w({nullptr, {}, {}, 0, dir.path()});
        w.numColunas()->setValue(3);
        w.margemEsquerda()->setValue(100);
        w.margemDireita()->setValue(100);
        w.espacoColunas()->setValue(10);
        QString mensagem;
        QTimer::singleShot(0, [&mensagem]() {
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                mensagem = caixa->text();
                caixa->accept();
            }
        });
        QVERIFY(!w.imprimir());
        QVERIFY2(mensagem.contains(QStringLiteral("não deixam espaço")), qPrintable(mensagem));
        QCOMPARE(w.result(), 0);
    }

    void pdfDasEtiquetasLidoDeVolta()
    {
        QTemporaryDir dir;
        std::vector<Etiqueta> etiquetas(3);  // start at the fourth label
        for (int i = 1; i <= 12; ++i)
            etiquetas.push_back({QStringLiteral("INSTITUIÇÃO %1\nResponsável %1").arg(i),
                                 QStringLiteral("Rua %1, 10  - Centro\nBelo Horizonte - MG\nCEP 30100-000").arg(i)});
        ConfiguracaoEtiqueta c;  // 14 a sheet
        const QString arquivo = dir.filePath(QStringLiteral("e.pdf"));
        QString erro;
        int folhas = 0;
        QVERIFY2(gravaPdfEtiquetas(etiquetas, c, arquivo, &erro, &folhas), qPrintable(erro));
        QCOMPARE(folhas, 2);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 2);
        const QString p1 = pdf.getAllText(0).text();
        const QString p2 = pdf.getAllText(1).text();
        QVERIFY2(p1.contains(QStringLiteral("INSTITUIÇÃO 11")), qPrintable(p1));
        QVERIFY(!p1.contains(QStringLiteral("INSTITUIÇÃO 12")));
        QVERIFY2(p2.contains(QStringLiteral("INSTITUIÇÃO 12")), qPrintable(p2));
        QCOMPARE(pdf.pagePointSize(0).toSize(), QSize(612, 792));  // Letter
        // The first label sits on the fourth place: below the third, not at the top.
        const QString texto0 = pdf.getAllText(0).text();
        const QPdfSelection s =
            pdf.getSelectionAtIndex(0, int(texto0.indexOf(QStringLiteral("INSTITUIÇÃO 1"))), 13);
        const double topoMm = s.boundingRectangle().top() * 25.4 / 72;
        const double quartaMm = 21 + 3 * (279.4 - 42) / 7;
        QVERIFY2(topoMm > quartaMm && topoMm < quartaMm + 5, qPrintable(QString::number(topoMm)));

        // Settings without room write nothing.
        c.margemSuperior = c.margemInferior = 100;
        c.alturaPapel = 150;
        const QString recusado = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(!gravaPdfEtiquetas(etiquetas, c, recusado, &erro));
        QVERIFY(!QFile::exists(recusado));
        QVERIFY2(erro.contains(QStringLiteral("não deixam espaço")), qPrintable(erro));
    }
};

QTEST_MAIN(TfMalaDiretaTest)
#include "TfMalaDireta_test.moc"
