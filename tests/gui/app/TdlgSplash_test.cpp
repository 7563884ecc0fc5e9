// The login dialog and the start sequence around it, on real widgets and a
// real home folder: Enter and "Abrir", "Sair" leaving Kovan.cfg untouched,
// the default file on a first start, and the ordered creation of the modules.
#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/ModulosIniciais.h"
#include "app/SequenciaInicial.h"
#include "app/TdlgSplash.h"
#include "support/BytesArquivo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kovan;

namespace {

using test::leBytes;

// QVERIFY inside this void helper returns only from the helper, so a failed write marks the test
// as failed while the caller carries on with its next step.
void gravaBytes(const QString &caminho, const QByteArray &bytes)
{
    QVERIFY(test::escreveBytes(caminho, bytes));
}

// Stands in for the installed interaction: each message is kept as "title: text" instead of being
// shown, so a message with an empty title is recorded with a leading ": ", as the failing-module
// test expects.
class InteracaoGravada : public Interacao {
public:
    QStringList mensagens;
    void mensagem(const QString &texto, Icone, const QString &titulo) override { mensagens << titulo + ": " + texto; }
    // Every confirmation the code under test asks for is answered with a refusal, with no dialog
    // on screen.
    bool confirma(const QString &) override { return false; }
};

// Once the login dialog is up (modal), fill it in and press a button.
void respondeLogin(const QString &usuario, const QString &senha, const QString &estado, bool abrir)
{
    // A zero-delay timer fires only once the event loop runs, which here is inside the modal loop
    // of the login dialog opened by a later call, so this must be called before the code that
    // shows the dialog. The values are captured by copy because the lambda runs after this
    // function has returned.
    QTimer::singleShot(0, [=] {
        // If no modal widget is up yet, or it is another dialog, the cast yields null and the
        // check below fails and leaves the lambda.
        auto *d = qobject_cast<TdlgSplash *>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->UsuarioNome->setText(usuario);
        d->UsuarioSenha->setText(senha);
        d->Estado->setText(estado);
        QTest::mouseClick(abrir ? d->Abrir : d->Sair, Qt::LeftButton);
    });
}

// Names that an accepted login must delete from the database folder, while every name in kOutros
// must survive; del12.MB goes but del12.MBK stays, so a longer extension does not count.
const char *const kTemporarios[] = {"_qsq0001.tmp", "_QSQ77", "del12.MB", "del0.lck"};
const char *const kOutros[] = {"Kovan.cfg", "del12.MBK", "notas.txt"};

}  // namespace

// m_criados gathers the names of probe modules in the order the start sequence runs their
// factories.
class TesteLogin : public QObject {
    Q_OBJECT
    QStringList m_criados;
    InteracaoGravada m_gravada;

    // Registers a probe at the given order slot whose factory only records its name and returns
    // null, so no object is handed to the sequence. nome is captured by copy since the factory is
    // called long after this reference is gone.
    void registraSonda(int ordem, const QString &nome)
    {
        registraModuloInicial({ordem, nome, [this, nome](ContextoInicial &) -> std::unique_ptr<QObject> {
                                   m_criados << nome;
                                   return nullptr;
                               }});
    }

private Q_SLOTS:
    void init()
    {
        reiniciaConfiguracoes();
        m_criados.clear();
        m_gravada.mensagens.clear();
        // For the whole test, messages go to m_gravada instead of onto the screen; cleanup
        // uninstalls it again.
        instalaInteracao(&m_gravada);
        // Only the probes: the program's own modules need a database.
        for (const ModuloInicial &m : modulosIniciais())
            removeModuloInicial(m.nome);
        // Registered in this order, yet the opening test expects sondaPlanos first, so creation
        // does not follow registration order.
        registraSonda(ordem::TDadosTabelas, "sondaTabelas");
        registraSonda(ordem::TDadosPlanos, "sondaPlanos");
        // The window probe hands the sequence a real QMainWindow through the returned pointer and
        // publishes a plain pointer to it in the context, which mostraJanelaPrincipal needs later.
        registraModuloInicial({ordem::TfMain, "sondaJanela", [](ContextoInicial &ctx) -> std::unique_ptr<QObject> {
                                   auto janela = std::make_unique<QMainWindow>();
                                   ctx.janelaPrincipal = janela.get();
                                   return janela;
                               }});
    }
    // Removes exactly the three probes registered by init, so the next init starts from the same
    // list; the failing-module test removes its own extra modules itself.
    void cleanup()
    {
        removeModuloInicial("sondaTabelas");
        removeModuloInicial("sondaPlanos");
        removeModuloInicial("sondaJanela");
        instalaInteracao(nullptr);
        reiniciaConfiguracoes();
    }

    // Built but not executed: the checks run on the dialog's initial state, and focus is read only
    // once the window is exposed.
    void dialogoTemOsCamposEsperados()
    {
        TdlgSplash d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Identificação"));
        QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(d.UsuarioSenha->echoMode(), QLineEdit::Password);
        QCOMPARE(d.Estado->text(), QStringLiteral("UF"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.focusWidget(), d.UsuarioSenha);
        // The state takes two letters, in capitals.
        d.Estado->clear();
        // Of the four keys only the two letters remain: the digit and the last letter leave no
        // trace.
        QTest::keyClicks(d.Estado, "mg1x");
        QCOMPARE(d.Estado->text(), QStringLiteral("MG"));
    }

    // The placeholder state is explained until a real acronym is typed.
    void estadoPadraoDizParaQueServe()
    {
        // The warning is read through isVisible, which is true only on a shown window, so the
        // dialog is shown first; setText alone is enough to hide or show it again, and a
        // lower-case acronym counts as real.
        TdlgSplash d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.AvisoEstado->isVisible());
        QVERIFY(d.AvisoEstado->text().contains(QStringLiteral("sigla do estado")));
        d.Estado->setText(QStringLiteral("rs"));
        QVERIFY(!d.AvisoEstado->isVisible());
        d.Estado->setText(QStringLiteral("UF"));
        QVERIFY(d.AvisoEstado->isVisible());
    }

    // Besides Enter accepting the dialog like "Abrir", acceptance clears the temporary files from
    // the folder given by definePastaBanco and leaves the other files alone.
    void enterNaSenhaAgeComoAbrir()
    {
        QTemporaryDir pasta;
        for (const char *n : kTemporarios)
            gravaBytes(pasta.filePath(n), "x");
        for (const char *n : kOutros)
            gravaBytes(pasta.filePath(n), "x");
        // Shown rather than executed, so the key press returns at once and the result can be read
        // right after it.
        TdlgSplash d;
        d.definePastaBanco(pasta.path());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.UsuarioSenha->setFocus();
        QTest::keyClicks(d.UsuarioSenha, "segredo");
        QTest::keyClick(d.UsuarioSenha, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.cancelado());
        QVERIFY(!d.isVisible());
        QVERIFY(d.PainelInferior->isHidden());
        for (const char *n : kTemporarios)
            QVERIFY2(!QFile::exists(pasta.filePath(n)), n);
        for (const char *n : kOutros)
            QVERIFY2(QFile::exists(pasta.filePath(n)), n);
    }

    // "Sair" ends the start: executa returns false with exit code 0, and nothing changes on disk
    // even though another user and state were typed.
    void sairNaoSalvaNemCriaNada()
    {
        QTemporaryDir pasta;
        // The section name holds non-ASCII bytes, so the byte-for-byte comparison below also shows
        // the file was neither rewritten nor re-encoded.
        const QByteArray cfg("[Configura\xE7\xE3o]\r\n1stExec=1\r\nUsuario=ana\r\nEstado=MG\r\n");
        gravaBytes(pasta.filePath("Kovan.cfg"), cfg);
        // A temporary file that only an accepted login would delete.
        gravaBytes(pasta.filePath("_qsq1.tmp"), "x");
        // Queued before executa because executa blocks in the modal login dialog until a button is
        // pressed.
        respondeLogin("outro", "x", "SP", false);
        SequenciaInicial seq(pasta.path());
        QVERIFY(!seq.executa());
        QCOMPARE(seq.codigoSaida(), 0);
        QCOMPARE(leBytes(pasta.filePath("Kovan.cfg")), cfg);
        QVERIFY(QFile::exists(pasta.filePath("_qsq1.tmp")));
        QVERIFY(m_criados.isEmpty());
        QVERIFY(seq.contexto().modulos.empty());
        QVERIFY(m_gravada.mensagens.isEmpty());
    }

    // With no Kovan.cfg, the missing file is reported once and the default file is written even
    // though the login is then cancelled.
    void primeiroInicioCancelado()
    {
        QTemporaryDir pasta;
        respondeLogin("ana", "x", "SP", false);
        SequenciaInicial seq(pasta.path());
        QVERIFY(!seq.executa());
        QCOMPARE(m_gravada.mensagens.size(), 1);
        QVERIFY(m_gravada.mensagens[0].startsWith("ZezizAzu: Arquivo de configuração não encontrado."));
        // Only the default file and the first-run step were saved.
        const QStringList linhas = QString::fromLatin1(leBytes(pasta.filePath("Kovan.cfg"))).split("\r\n");
        QCOMPARE(linhas.size(), 18);  // 16 lines, the appended password, and the empty piece after the last break
        QCOMPARE(linhas[8], QStringLiteral("1stExec=1"));
        // The default's Password and Usuario stay empty: the typed ana was not saved, since the
        // dialog was cancelled.
        QCOMPARE(linhas[11], QStringLiteral("Password="));
        QCOMPARE(linhas[12], QStringLiteral("Usuario="));
        QCOMPARE(linhas[16], QStringLiteral("Password=lanternox"));
        QVERIFY(m_criados.isEmpty());
    }

    // "Abrir" saves the typed login into the existing file, keeps the password only in memory,
    // creates the modules and leaves the splash up until the main window is shown.
    void abrirGravaLoginECriaOsModulosEmOrdem()
    {
        QTemporaryDir pasta;
        gravaBytes(pasta.filePath("Kovan.cfg"), "1stExec=1\r\nUsuario=ana\r\nEstado=MG\r\n");
        respondeLogin("", "segredo", "rs", true);
        SequenciaInicial seq(pasta.path());
        QVERIFY(seq.executa());
        // An empty user name deletes the Usuario line; the password is never written.
        QCOMPARE(leBytes(pasta.filePath("Kovan.cfg")), QByteArray("1stExec=1\r\nEstado=RS\r\n"));
        QCOMPARE(configuracoes().SenhaUsuario, QStringLiteral("segredo"));
        // sondaJanela is absent because its factory records nothing; the two probes come out in
        // the sequence's order, not the one they were registered in.
        QCOMPARE(m_criados, QStringList({"sondaPlanos", "sondaTabelas"}));
        // While the modules are created, the splash stays on screen with its lower panel hidden,
        // and the application name and help file are set.
        QVERIFY(seq.contexto().splash && seq.contexto().splash->isVisible());
        QVERIFY(seq.contexto().splash->PainelInferior->isHidden());
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("DORIRuru"));
        QCOMPARE(qApp->property("arquivoAjuda").toString(), QStringLiteral("KOVAN.HLP"));

        // Showing the main window drops the splash from the context and leaves no override cursor
        // behind.
        QVERIFY(seq.mostraJanelaPrincipal());
        QMainWindow *janela = seq.contexto().janelaPrincipal;
        QVERIFY(janela);
        QVERIFY(janela->isVisible());
        QVERIFY(!seq.contexto().splash);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A module whose factory throws stops the start with exit code 1, and its exception text
    // becomes the only message, with an empty title.
    void moduloQueFalhaInterrompe()
    {
        QTemporaryDir pasta;
        gravaBytes(pasta.filePath("Kovan.cfg"), "1stExec=1\r\n");
        registraModuloInicial({ordem::TDadosPlanos - 1, "falha", [](ContextoInicial &) -> std::unique_ptr<QObject> {
                                   throw std::runtime_error("sem banco");
                               }});
        // This module, flagged by the trailing true, throws as well, yet adds nothing to the
        // messages, which hold only the text of "falha".
        registraModuloInicial({ordem::TDadosPlanos - 2, "ignorada",
                               [](ContextoInicial &) -> std::unique_ptr<QObject> { throw std::runtime_error("x"); },
                               true});
        respondeLogin("ana", "x", "MG", true);
        SequenciaInicial seq(pasta.path());
        const bool continua = seq.executa();
        // Removed before the checks: a failing QVERIFY leaves the test at once, and cleanup
        // removes only the three probes, so these would otherwise stay registered for the
        // following tests.
        removeModuloInicial("falha");
        removeModuloInicial("ignorada");
        QVERIFY(!continua);
        QCOMPARE(seq.codigoSaida(), 1);
        QCOMPARE(m_gravada.mensagens, QStringList({": sem banco"}));
        QVERIFY(m_criados.isEmpty());  // nothing after the failure
    }
};

QTEST_MAIN(TesteLogin)
#include "TdlgSplash_test.moc"
