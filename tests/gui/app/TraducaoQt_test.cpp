// Qt's own dialogs speak Portuguese once Qt's pt_BR translations are installed:
// the file dialog's buttons and labels and the print preview's tool tips; a
// screenshot of the file dialog is written to the build folder for a look.
#include "app/TraducaoQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kovan;

class TraducaoQtTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Installed once for every test; a false return fails the whole case, since none of the checks
    // would mean anything without the translations.
    void initTestCase() { QVERIFY(instalaTraducoesQt(*qApp)); }

    // Each pair of translation context and English text must come back non-empty and different
    // from the English; a failure names the pair.
    void textosDoQtEmPortugues()
    {
        const struct {
            const char *contexto, *ingles;
        } casos[] = {
            {"QFileDialog", "Look in:"},         {"QFileDialog", "File &name:"},
            {"QPrintPreviewDialog", "Next page"}, {"QPrintPreviewDialog", "Fit width"},
            {"QPrintDialog", "Print"},            {"QPlatformTheme", "Cancel"},
        };
        for (const auto &c : casos) {
            const QString traduzido = QCoreApplication::translate(c.contexto, c.ingles);
            QVERIFY2(!traduzido.isEmpty() && traduzido != QString::fromLatin1(c.ingles),
                     qPrintable(QString::fromLatin1(c.contexto) + u' ' + QString::fromLatin1(c.ingles)));
        }
    }

    void dialogoDeArquivoEmPortugues()
    {
        QTemporaryDir pasta;
        // Two empty PDF files, one with accented letters in its name, give the dialog's list
        // something to show; each file closes when its QFile goes out of scope.
        for (const char *nome : {"Relação de instituições.pdf", "Parecer.pdf"}) {
            QFile f(QDir(pasta.path()).filePath(QString::fromUtf8(nome)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFileDialog d(nullptr, QStringLiteral("Salvar como"), pasta.path(), QStringLiteral("Documentos PDF (*.pdf)"));
        // Qt's own dialog is needed, since a native one has no child widgets for findChildren to
        // read.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.resize(700, 450);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QStringList textos;
        for (auto *b : d.findChildren<QAbstractButton *>())
            textos << b->text();
        for (auto *l : d.findChildren<QLabel *>())
            textos << l->text();
        QVERIFY2(textos.contains(QStringLiteral("Cancelar")), qPrintable(textos.join(u'|')));
        QVERIFY2(!textos.contains(QStringLiteral("Cancel")) && !textos.contains(QStringLiteral("Look in:")),
                 qPrintable(textos.join(u'|')));
        // The relative name puts the picture in the folder the test runs in.
        d.grab().save(QStringLiteral("captura-dialogo-arquivo.png"));
    }
};

QTEST_MAIN(TraducaoQtTest)
#include "TraducaoQt_test.moc"
