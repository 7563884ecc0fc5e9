// The whole start on a fresh home with a real database: after the login the
// start sequence creates every module in its fixed order, the main window
// gets the open-PC data module made at start, and the shared dialogs and log
// windows exist before the main loop (the log windows' help button opens the
// manual or says where it was looked for).
#include "admin/TfLog.h"
#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/ModulosIniciais.h"
#include "app/SequenciaInicial.h"
#include "app/TdlgSplash.h"
#include "data/CriaBanco.h"
#include "data/ModulosDados.h"
#include "workspace/DadosTabelas.h"
#include "workspace/ModuloDados.h"
#include "workspace/ModulosTrabalho.h"
#include "workspace/TfMain.h"
#include "support/InteracaoGravada.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kovan;

namespace {

void preparaHome(const QString &home)
{
    ArquivoConfiguracao cfg;
    cfg.defineLinhas(linhasPadraoConfiguracao());
    cfg.escreve(chave::ServerName, QString());
    cfg.escreve(QStringLiteral("1stExec"), QStringLiteral("1"));
    cfg.escreve(chave::DatabasePath, home);
    QVERIFY(cfg.salva(QDir(home).filePath(QStringLiteral("Kovan.cfg"))));
    const auto r = criaBanco(QDir(home).filePath(QStringLiteral("dados/Kovan.gdb")), [](db::Attachment &att) {
        att.execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('43', 'Rio Grande do Sul', 'RS')"));
    });
    QVERIFY2(r.ok, qPrintable(r.erro));
}

QWidget *janelaDeNome(const QString &nome)
{
    // By object name, or by class for the windows that have none.
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == nome || QString::fromLatin1(w->metaObject()->className()).section(u':', -1) == nome)
            return w;
    return nullptr;
}

}  // namespace

class InicioCompletoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void criaTodosOsModulosEmOrdem()
    {
        // The factories are referenced so that their registrations are linked, as in the program.
        static const void *volatile fabricaTabelas = reinterpret_cast<const void *>(&ws::criaTDadosTabelas);
        static const void *volatile fabricaDados = reinterpret_cast<const void *>(&criaTdados);
        QVERIFY(fabricaTabelas && fabricaDados);
        QStringList nomes;
        for (const ModuloInicial &m : modulosIniciais())
            nomes << m.nome;
        QCOMPARE(nomes, QStringList({"Tdados", "TfMain", "TfAguarde", "TDadosPlanos", "RegistroSecoes", "TdlgEdicaoMembro",
                                     "TDadosTabelas", "TfCalcula", "TdlgEdicaoMembroEstrangeiro", "TfObsKovan",
                                     "fLogCopia", "fLogEnvios", "fLogInstituicao"}));

        QTemporaryDir home;
        preparaHome(home.path());
        test::InteracaoGravada gravada;
        reiniciaConfiguracoes();
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<TdlgSplash *>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->UsuarioNome->setText(QStringLiteral("ana"));
            d->Estado->setText(QStringLiteral("RS"));
            QTest::mouseClick(d->Abrir, Qt::LeftButton);
        });
        {
            SequenciaInicial seq(home.path());
            QVERIFY(seq.executa());
            QVERIFY2(gravada.mensagens.isEmpty(), qPrintable(gravada.mensagens.join('\n')));
            auto *janela = qobject_cast<gui::TfMain *>(seq.contexto().janelaPrincipal);
            QVERIFY(janela);
            // The open-PC data module was made at start and handed to the main window.
            QVERIFY(janela->dadosTabelas());
            QCOMPARE(dadosTabelas(), janela->dadosTabelas());
            for (const char *nome : {"TfAguarde", "TfCalcula", "TfObsKovan", "TdlgEdicaoMembro", "TdlgEdicaoMembroEstrangeiro",
                                     "fLogCopia", "fLogEnvios", "fLogInstituicao"})
                QVERIFY2(janelaDeNome(QString::fromLatin1(nome)), nome);
            // The log windows are the run's shared ones, owned by the main window.
            auto *log = qobject_cast<gui::TfLog *>(janelaDeNome(QStringLiteral("fLogInstituicao")));
            QCOMPARE(log->parent(), janela);
            QCOMPARE(gui::janelaLog(gui::JanelaLog::Instituicoes, gui::ModuloDados::instancia()->dados()), log);
            // "Ajuda" without the manual in the home folder says where it was looked for.
            auto *ajuda = log->findChild<QPushButton *>(QStringLiteral("btAjuda"));
            QVERIFY(ajuda);
            QTest::mouseClick(ajuda, Qt::LeftButton);
            QCOMPARE(gravada.mensagens.size(), 1);
            QVERIFY(gravada.mensagens[0].contains(QStringLiteral("Promotor.pdf")));

            QVERIFY(seq.mostraJanelaPrincipal());
            QVERIFY(janela->isVisible());
            QVERIFY(janela->windowTitle().startsWith(QStringLiteral("KOVAN Promotor - RS (")));
        }
        reiniciaConfiguracoes();
    }
};

QTEST_MAIN(InicioCompletoTest)
#include "InicioCompleto_test.moc"
