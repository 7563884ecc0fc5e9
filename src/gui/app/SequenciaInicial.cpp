// The program's start sequence (see SequenciaInicial.h).
#include "app/SequenciaInicial.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/TdlgSplash.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <exception>

namespace kovan {

SequenciaInicial::SequenciaInicial(const QString &pastaTrabalho) : m_pastaTrabalho(pastaTrabalho) {}

SequenciaInicial::~SequenciaInicial()
{
    // Pops the hourglass pushed in executa when the sequence ends before mostraJanelaPrincipal has
    // restored it.
    if (m_cursorEspera)
        QApplication::restoreOverrideCursor();
    // m_splash is a QPointer, so it is already null here when encerraLogin or Qt has deleted the
    // dialog.
    delete m_splash;
}

bool SequenciaInicial::executa()
{
    // 1. Title, help file, hourglass.
    QCoreApplication::setApplicationName(QString::fromLatin1(kTituloAplicacao));
    qApp->setProperty(kPropriedadeAjuda, QString::fromLatin1(kArquivoAjuda));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorEspera = true;

    // 2 to 7: home folder, default file, first run, keys, version text.
    iniciaConfiguracao(m_pastaTrabalho);
    Configuracoes &c = configuracoes();

    // 8. Login.
    m_splash = new TdlgSplash;
    m_splash->UsuarioNome->setText(c.Usuario);
    m_splash->Versao->setText(QStringLiteral("Versão ") + c.VersaoTexto);
    m_splash->Estado->setText(c.Estado.isEmpty() ? QStringLiteral("UF") : c.Estado.toUpper().left(2));
    m_splash->definePastaBanco(c.DatabasePath);
    // Stacks an arrow over the hourglass while the user types; the restore below brings the
    // hourglass back for module creation.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    m_splash->exec();
    QApplication::restoreOverrideCursor();

    // 9. Cancelled: nothing else is created or saved.
    if (m_splash->cancelado()) {
        encerraLogin();
        return false;
    }

    // 10. The same dialog stays up as the loading screen.
    m_splash->show();
    // Lets the dialog, now without its lower panel, paint before the slow module creation starts.
    QCoreApplication::processEvents();
    c.SenhaUsuario = m_splash->UsuarioSenha->text();
    gravaLogin(m_splash->UsuarioNome->text(), m_splash->Estado->text());

    // 11. The modules, in order.
    m_contexto.splash = m_splash;
    for (const ModuloInicial &m : modulosIniciais()) {
        try {
            // A null result means the module keeps itself, so the context does not own it.
            if (std::unique_ptr<QObject> obj = m.cria(m_contexto))
                m_contexto.modulos.push_back(std::move(obj));
        } catch (const std::exception &e) {
            // With ignoraFalha the exception is swallowed and the loop goes on; otherwise the
            // error is shown and creation stops.
            if (!m.ignoraFalha) {
                interacao().mensagem(QString::fromLocal8Bit(e.what()), Interacao::Icone::Erro);
                m_contexto.interromper = true;
            }
        }
        // Also stops when a module set interromper itself without throwing.
        if (m_contexto.interromper)
            break;
    }
    if (m_contexto.interromper || m_contexto.encerrar) {
        // Makes sure an early end never reports success; a code a module chose is kept.
        if (m_contexto.codigoSaida == 0)
            m_contexto.codigoSaida = 1;
        encerraLogin();
        return false;
    }
    return true;
}

bool SequenciaInicial::mostraJanelaPrincipal()
{
    QMainWindow *janela = m_contexto.janelaPrincipal;
    if (janela && !janela->isVisible())
        janela->show();
    if (m_cursorEspera) {
        QApplication::restoreOverrideCursor();
        m_cursorEspera = false;
    }
    encerraLogin();
    // Without a main window the main loop is not started; executaPrograma then returns 1.
    return janela != nullptr;
}

void SequenciaInicial::encerraLogin()
{
    delete m_splash;
    m_splash = nullptr;
    m_contexto.splash = nullptr;
}

int executaPrograma(QApplication &app, const QString &pastaTrabalho)
{
    SequenciaInicial sequencia(pastaTrabalho);
    // A cancelled login leaves codigoSaida at 0; a module that asked to end leaves it nonzero.
    if (!sequencia.executa())
        return sequencia.codigoSaida();
    if (!sequencia.mostraJanelaPrincipal())
        return 1;
    return app.exec();
}

}  // namespace kovan
