// The desktop interaction that core code reaches through interacao(): message
// boxes, OK/Cancel questions and the shared progress window.
#include "app/InteracaoJanelas.h"
#include "app/TfAguarde.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kovan;

// Installs the real window-backed Interacao for the whole test case, so interacao() in each test
// opens actual message boxes and the shared progress window.
class TesteInteracaoJanelas : public QObject {
    Q_OBJECT
    InteracaoJanelas m_janelas;

private Q_SLOTS:
    // The application name is the title used when a message has none, as the "aviso sem título"
    // row expects.
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("DORIRuru"));
        instalaInteracao(&m_janelas);
    }
    // Uninstalls before m_janelas, a member, is destroyed with the test object.
    void cleanupTestCase() { instalaInteracao(nullptr); }

    // Each row maps an Interacao icon to the QMessageBox icon expected, and a given or empty title
    // to the window title expected.
    void mensagemComTituloEIcone_data()
    {
        QTest::addColumn<int>("icone");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("iconeCaixa");
        QTest::addColumn<QString>("tituloCaixa");
        QTest::newRow("erro com título") << int(Interacao::Icone::Erro) << "ZezizAzu" << int(QMessageBox::Critical)
                                         << "ZezizAzu";
        QTest::newRow("aviso sem título") << int(Interacao::Icone::Aviso) << "" << int(QMessageBox::Warning)
                                          << "DORIRuru";
    }
    void mensagemComTituloEIcone()
    {
        QFETCH(int, icone);
        QFETCH(QString, titulo);
        QFETCH(int, iconeCaixa);
        QFETCH(QString, tituloCaixa);
        bool vista = false;
        // Runs once the box's modal loop starts; it checks title, icon and text, then clicks Ok so
        // mensagem() returns.
        QTimer::singleShot(0, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(caixa);
            vista = true;
            QCOMPARE(caixa->windowTitle(), tituloCaixa);
            QCOMPARE(int(caixa->icon()), iconeCaixa);
            QCOMPARE(caixa->text(), QStringLiteral("Pacote inválido."));
            caixa->button(QMessageBox::Ok)->click();
        });
        interacao().mensagem(QStringLiteral("Pacote inválido."), Interacao::Icone(icone), titulo);
        QVERIFY(vista);
    }

    void okCancela_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Esc") << false;
    }
    // The default button answers true; Escape closes the box and answers false.
    void okCancela()
    {
        QFETCH(bool, ok);
        QTimer::singleShot(0, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(caixa);
            if (ok)
                caixa->defaultButton()->click();
            else
                QTest::keyClick(caixa, Qt::Key_Escape);
        });
        QCOMPARE(interacao().okCancela(QStringLiteral("Gravar o pacote?")), ok);
    }

    // Works on the single window returned by fAguarde(), shown, updated and closed through
    // interacao().
    void progressoPelaInterface()
    {
        interacao().mostraAguarde();
        TfAguarde *f = fAguarde();
        QVERIFY(f->isVisible());
        interacao().maximoAguarde(200);
        interacao().avanca(25);
        interacao().textoAguarde(QStringLiteral("Lendo Fundação Azul"));
        // After avanca(25) the label reads the value 25 right-aligned in seven characters, though
        // the maximum is 200.
        QCOMPARE(f->Percentual->text(), QStringLiteral("     25"));
        QCOMPARE(f->Barra->maximum(), 200);
        QCOMPARE(f->Texto->text(), QStringLiteral("Lendo Fundação Azul"));
        solicitaParada();
        interacao().fechaAguarde();
        // fechaAguarde leaves no stop request pending, so the next run starts without one.
        QVERIFY(!paradaSolicitada());
        QVERIFY(!f->isVisible());
    }
};

QTEST_MAIN(TesteInteracaoJanelas)
#include "InteracaoJanelas_test.moc"
