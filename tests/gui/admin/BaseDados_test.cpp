// The database maintenance window on a real database: the institutions box
// refused with "Apagar", the administrator check, Gravar / Apagar / Restaurar
// run from the window, and the main window's menu item with its restart.
#include "gui/support/FixturaGui.h"

#include "admin/TfGravarBaseDados.h"
#include "data/Usuarios.h"
#include "shell/TfMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;
using kovan::test::BancoGui;

// Every test slot builds its own InteracaoGui; those that change configuracoes().Administrador set
// it back to false before returning.
class BaseDadosTest : public QObject {
    Q_OBJECT
private slots:
    // Runs with no database; only the window's checkboxes, radio options and warning label are
    // used.
    void caixaDeInstituicoesRecusadaComApagar()
    {
        test::InteracaoGui ui;
        TfGravarBaseDados janela;
        janela.show();
        QCOMPARE(janela.windowTitle(), QStringLiteral("Manutenção da Base de Dados"));
        // The window opens with Gravar chosen, where ticking the institutions box raises no
        // message.
        QCOMPARE(janela.operacao(), admin::Operacao::Gravar);
        QCheckBox *inst = janela.caixa(QStringLiteral("cbInstituicao"));
        QVERIFY(inst);
        QCOMPARE(inst->text(), QStringLiteral("Tabela de instituições"));
        inst->setChecked(true);
        QVERIFY(ui.mensagens.isEmpty());
        // Choosing "Apagar" unticks it without a message; ticking it then is refused with one.
        janela.opcao(admin::Operacao::Apagar)->click();
        QVERIFY(!inst->isChecked());
        QVERIFY(ui.mensagens.isEmpty());
        // click() goes through the user's path, so the refusal fires; the box stays unticked and
        // exactly one message is recorded.
        inst->click();
        QVERIFY(!inst->isChecked());
        QCOMPARE(ui.mensagens, QStringList{QStringLiteral("Você não pode utilizar este recursos para excluir as Instituições. ")});
        // Under Restaurar the same click is accepted, the ticked box counts as the one marked
        // group, and the warning mentions a full copy.
        janela.opcao(admin::Operacao::Restaurar)->click();
        inst->click();
        QVERIFY(inst->isChecked());
        QCOMPARE(int(janela.gruposMarcados().size()), 1);
        QVERIFY(janela.findChild<QLabel *>(QStringLiteral("lbAviso"))->text().contains(QStringLiteral("Cópia completa")));
    }

    // The administrator flag is global setting state; a refusal records one message, and a pass
    // adds none, so the count stays at 1.
    void somenteAdministrador()
    {
        test::InteracaoGui ui;
        configuracoes().Administrador = false;
        QVERIFY(!confereAdministrador());
        QCOMPARE(ui.mensagens.size(), 1);
        configuracoes().Administrador = true;
        QVERIFY(confereAdministrador());
        QCOMPARE(ui.mensagens.size(), 1);
        // Reset so later tests start with the flag off.
        configuracoes().Administrador = false;
    }

    void gravarApagarRestaurarPelaJanela()
    {
        BancoGui b;
        test::InteracaoGui ui;
        // One user and one OBSERVACOES row give the two ticked groups data to copy, delete and
        // restore.
        usuarios::adicionaUsuario(b.att(), QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("s1"), 10);
        b.att().execute(QStringLiteral("insert into OBSERVACOES (Tela, Titulo) values ('TscfCadastro', 'Ajuda')"));
        QTemporaryDir destino;
        admin::ContextoManutencao ctx;
        ctx.home = b.home.path();
        ctx.login = QStringLiteral("ana");

        TfGravarBaseDados janela;
        janela.caixa(QStringLiteral("cbUsuarios"))->setChecked(true);
        janela.caixa(QStringLiteral("cbObs"))->setChecked(true);
        // The folder chooser is replaced so no dialog opens; the copy goes to the temporary
        // directory.
        janela.seletorPasta = [&] { return destino.path(); };
        // With Gravar, executa returns false here while still writing exactly one "Base de Dados
        // *.dpc" file and a message naming where it went.
        QVERIFY(!janela.executa(b.att(), ctx));
        const QStringList copias = QDir(destino.path()).entryList({QStringLiteral("Base de Dados *.dpc")}, QDir::Files);
        QCOMPARE(copias.size(), 1);
        QVERIFY(ui.mensagens.last().startsWith(QStringLiteral("Cópia gravada em ")));

        janela.defineOperacao(admin::Operacao::Apagar);
        // The confirmation is answered No, so executa returns false and the user row stays.
        ui.respostas = {false};
        QVERIFY(!janela.executa(b.att(), ctx));
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 1);
        // Answered Yes, both ticked tables are emptied.
        ui.respostas = {true};
        QVERIFY(janela.executa(b.att(), ctx));
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 0);
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from OBSERVACOES")).toInt(), 0);

        janela.defineOperacao(admin::Operacao::Restaurar);
        // The file chooser is replaced to return the copy written above.
        janela.seletorArquivo = [&] { return QDir(destino.path()).filePath(copias[0]); };
        QVERIFY(janela.executa(b.att(), ctx));
        QVERIFY(ui.mensagens.last().startsWith(QStringLiteral("Restauração concluída.")));
        // The restored user logs in with "s1", so the stored hash came back unchanged.
        QVERIFY(usuarios::verificaLogin(b.att(), QStringLiteral("ana"), QStringLiteral("s1")).aceito);
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from OBSERVACOES")).toInt(), 1);
        // Restoring the same copy again meets the restored keys: refused, named, nothing added.
        QVERIFY(!janela.executa(b.att(), ctx));
        QVERIFY(ui.mensagens.last().startsWith(QStringLiteral("Erro ao restaurar a tabela OBSERVACOES, linha 1")));
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 1);
    }

    // Drives the main window's "Base de Dados" action through the modal window and checks the
    // tables afterwards and the state the main window returns to.
    void itemBaseDeDadosDoMenuApagaEReiniciaAJanelaPrincipal()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.consulta(1, 0, QStringLiteral("Todas"));
        b.instituicoes({{"Fundação Alfa", "11.222.333/0001-81", 3, 1, "MG0001"}});
        usuarios::adicionaUsuario(b.att(), QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("s1"), 10);
        // Plans are created with the seeded user's login and password.
        b.modulo().criaPlanos(QStringLiteral("ana"), QStringLiteral("s1"));
        configuracoes().Administrador = true;
        TfMain principal(b.modulo());
        principal.show();
        QVERIFY(principal.acBaseDados);
        QCOMPARE(principal.acBaseDados->text(), QStringLiteral("Base de Dados"));
        ui.respostas = {true};
        bool vista = false;
        // singleShot(0) fires only once the modal window's event loop is running, since
        // baseDados() blocks; a failing QVERIFY in the lambda only leaves the lambda, so vista is
        // checked after.
        QTimer::singleShot(0, this, [&] {
            auto *j = qobject_cast<TfGravarBaseDados *>(QApplication::activeModalWidget());
            QVERIFY(j);
            vista = true;
            j->opcao(admin::Operacao::Apagar)->click();
            j->caixa(QStringLiteral("cbUsuarios"))->setChecked(true);
            j->caixa(QStringLiteral("cbIR"))->setChecked(true);
            j->btOk->click();
        });
        // Returns only after the modal window is closed by the lambda's OK click.
        principal.baseDados();
        QVERIFY(vista);
        QCOMPARE(ui.perguntas.size(), 1);
        QVERIFY(ui.perguntas[0].contains(QStringLiteral("USUARIOS: 1 linha(s)")));
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 0);
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from CBO")).toInt(), 0);
        QVERIFY(ui.mensagens.last().startsWith(QStringLiteral("Tabelas apagadas e criadas novamente: ")));
        // The window came back to its institutions panel and the user is still in.
        QCOMPARE(principal.Indice->currentIndex(), 0);
        QVERIFY(principal.painelInstituicoes());
        // The institutions box was not ticked, so the seeded institution survives the delete and
        // restart.
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from INSTITUICOES")).toInt(), 1);
        configuracoes().Administrador = false;
    }
};

QTEST_MAIN(BaseDadosTest)
#include "BaseDados_test.moc"
