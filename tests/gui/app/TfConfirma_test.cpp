// The shared yes/no question: only "Sim" confirms; Esc and "Não" refuse.
#include "app/TfConfirma.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace kovan;

// Registers std::function as a metatype so it can serve as a QTest data column.
Q_DECLARE_METATYPE(std::function<void(TfConfirma *)>)

class TesteConfirma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Four ways to answer the question; Enter goes to the button focused first, Não, and so
    // refuses like Esc.
    void resposta_data()
    {
        using Acao = std::function<void(TfConfirma *)>;
        QTest::addColumn<Acao>("acao");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("Esc") << Acao([](TfConfirma *f) { QTest::keyClick(f, Qt::Key_Escape); }) << false;
        QTest::newRow("Enter no primeiro botão") << Acao([](TfConfirma *f) { QTest::keyClick(f->focusWidget(), Qt::Key_Return); })
                                                 << false;
        QTest::newRow("Não") << Acao([](TfConfirma *f) { QTest::mouseClick(f->Nao, Qt::LeftButton); }) << false;
        QTest::newRow("Sim") << Acao([](TfConfirma *f) { QTest::mouseClick(f->Sim, Qt::LeftButton); }) << true;
    }
    void resposta()
    {
        QFETCH(std::function<void(TfConfirma *)>, acao);
        QFETCH(bool, esperado);
        TfConfirma *visto = nullptr;
        // Runs inside the modal loop that Confirma starts; capturing by reference works because
        // Confirma does not return before this lambda has answered.
        QTimer::singleShot(0, [&] {
            visto = qobject_cast<TfConfirma *>(QApplication::activeModalWidget());
            QVERIFY(visto);
            QCOMPARE(visto->windowTitle(), QStringLiteral("Confirmação"));
            QCOMPARE(visto->Mensagem->text(), QStringLiteral("Excluir a consulta?"));
            QCOMPARE(visto->focusWidget(), visto->Nao);
            acao(visto);
        });
        QCOMPARE(Confirma(QStringLiteral("Excluir a consulta?")), esperado);
        QVERIFY(visto);
        // The dialog seen in every row is the one fConfirma returns, so the window is built once
        // and reused.
        QCOMPARE(visto, fConfirma());  // created once and kept
    }

    void rotuloCentradoEQuebrado()
    {
        TfConfirma *f = fConfirma();
        QVERIFY(f->Mensagem->wordWrap());
        QCOMPARE(f->Mensagem->alignment(), Qt::AlignCenter);
        // Tab moves from Não to Sim.
        QCOMPARE(f->Nao->nextInFocusChain(), static_cast<QWidget *>(f->Sim));
    }
};

QTEST_MAIN(TesteConfirma)
#include "TfConfirma_test.moc"
