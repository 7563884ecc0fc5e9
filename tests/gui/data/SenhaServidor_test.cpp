// The server login dialog: its texts, the masked password, emptied fields at
// every showing, and the answers "OK" and "Cancela" give to the connection.
#include "data/SenhaServidor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using kovan::gui::CredenciaisDialogo;
using kovan::gui::TfSenhaServidor;

namespace {

// Acts on the dialog once it is shown modally.
void quandoAparecer(const std::function<void(TfSenhaServidor *)> &acao)
{
    // acao is copied into the lambda because the timer fires after this function has returned,
    // inside the modal loop of the next pede.
    QTimer::singleShot(0, [acao] {
        auto *dlg = qobject_cast<TfSenhaServidor *>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        acao(dlg);
    });
}

}  // namespace

class SenhaServidorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checked without showing the dialog; the labels are gathered from all its child QLabels.
    void textosDoDialogo()
    {
        TfSenhaServidor dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Senha do Servidor de Banco de Dados"));
        QStringList rotulos;
        for (QLabel *l : dlg.findChildren<QLabel *>())
            rotulos << l->text();
        QVERIFY(rotulos.contains(QStringLiteral("Digite um login do Servidor Interbase:")));
        QVERIFY(rotulos.contains(QStringLiteral("Digite a senha:")));
        QCOMPARE(dlg.senha()->echoMode(), QLineEdit::Password);
        QCOMPARE(dlg.login()->echoMode(), QLineEdit::Normal);
        QCOMPARE(dlg.botaoOk()->text(), QStringLiteral("OK"));
        QCOMPARE(dlg.botaoCancela()->text(), QStringLiteral("Cancela"));
    }

    // One object asks four times. pede writes the typed login and password into the two strings
    // and returns true on OK; the starting values antigo and antiga never appear in the fields,
    // which are empty at each showing.
    void okDevolveOQueFoiDigitadoECancelaRecusa()
    {
        CredenciaisDialogo credenciais;
        QString login = QStringLiteral("antigo"), senha = QStringLiteral("antiga");
        bool vazios = false;
        // vazios is captured by reference and read after pede returns, which happens only once
        // this lambda has pressed OK.
        quandoAparecer([&vazios](TfSenhaServidor *dlg) {
            vazios = dlg->login()->text().isEmpty() && dlg->senha()->text().isEmpty();
            QTest::keyClicks(dlg->login(), QStringLiteral("SYSDBA"));
            QTest::keyClicks(dlg->senha(), QStringLiteral("s3nh@"));
            QTest::mouseClick(dlg->botaoOk(), Qt::LeftButton);
        });
        QVERIFY(credenciais.pede(login, senha));
        QVERIFY(vazios);
        QCOMPARE(login, QStringLiteral("SYSDBA"));
        QCOMPARE(senha, QStringLiteral("s3nh@"));

        // Shown again: empty fields; Enter in the password acts as "OK".
        quandoAparecer([&vazios](TfSenhaServidor *dlg) {
            vazios = dlg->login()->text().isEmpty() && dlg->senha()->text().isEmpty();
            QTest::keyClicks(dlg->login(), QStringLiteral("outro"));
            QTest::keyClicks(dlg->senha(), QStringLiteral("x"));
            QTest::keyClick(dlg->senha(), Qt::Key_Return);
        });
        QVERIFY(credenciais.pede(login, senha));
        QVERIFY(vazios);
        QCOMPARE(login, QStringLiteral("outro"));

        // Typing a login before "Cancela" does not make pede succeed.
        quandoAparecer([](TfSenhaServidor *dlg) {
            QTest::keyClicks(dlg->login(), QStringLiteral("SYSDBA"));
            QTest::mouseClick(dlg->botaoCancela(), Qt::LeftButton);
        });
        QVERIFY(!credenciais.pede(login, senha));

        quandoAparecer([](TfSenhaServidor *dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
        // Esc refuses like "Cancela".
        QVERIFY(!credenciais.pede(login, senha));
    }
};

QTEST_MAIN(SenhaServidorTest)
#include "SenhaServidor_test.moc"
