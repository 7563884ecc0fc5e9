// The shared windows and modules created at start (see ModulosTrabalho.h).
#include "shell/ModulosTrabalho.h"

#include "admin/TfLog.h"
#include "data/ModuloDados.h"
#include "institutions/TscfInstituicoes.h"
#include "output/TfExcel.h"
#include "shell/TfMain.h"
#include "workspace/DadosTabelas.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/SecoesMantidas.h"
#include "workspace/TfCalcula.h"
#include "workspace/TfObsKovan.h"
#include "workspace/secoes/SecaoMembros.h"

#include <stdexcept>

namespace kovan::gui {

namespace {

// Provides the start-up factories, registered with KOVAN_MODULO_INICIAL under an order key and a
// name. Each factory creates or registers a shared window or module owned elsewhere, usually by
// the main window or a module registry, and returns nullptr. A missing prerequisite is reported by
// throwing std::runtime_error. Order matters: criaSecaoImoveis fills the section registry and
// keeps the real estate form unbuilt. criaTDadosTabelas then gives the main window its
// DadosTabelas and builds the kept forms that were waiting for it.
gui::ModuloDados &moduloDados()
{
    gui::ModuloDados *m = gui::ModuloDados::instancia();
    if (!m)
        throw std::runtime_error("ModuloDados");
    return *m;
}

// The log window is created with the main window as parent, and that window owns it.
std::unique_ptr<QObject> criaLog(ContextoInicial &ctx, gui::JanelaLog qual)
{
    gui::janelaLog(qual, moduloDados().dados(), ctx.janelaPrincipal);  // owned by the main window
    return nullptr;
}

// Throws "TfMain" when the context has no main window yet.
QWidget &janelaPrincipal(ContextoInicial &ctx)
{
    if (!ctx.janelaPrincipal)
        throw std::runtime_error("TfMain");
    return *ctx.janelaPrincipal;
}

std::unique_ptr<QObject> criaSecaoMantida(ContextoInicial &ctx, const QString &classe)
{
    // Throws with the section's class name when the kept section cannot be created.
    if (!ws::mantemSecao(classe, &janelaPrincipal(ctx)))
        throw std::runtime_error(("Não foi possível criar a seção " + classe).toLocal8Bit().toStdString());
    return nullptr;  // owned by the main window
}

}  // namespace

// Unlike criaSecaoMantida, this factory ignores mantemSecao's result, so a failure here does not
// stop start-up.
std::unique_ptr<QObject> criaSecaoImoveis(ContextoInicial &ctx)
{
    // Other section forms are made per opening; the registry they come from is filled now.
    ws::registraSecoesPadrao();
    // The real estate list shows a dataset of the open-PC data module: its form
    // is built as soon as that module exists (criaTDadosTabelas).
    ws::mantemSecao(QStringLiteral("TscfImoveis"), &janelaPrincipal(ctx), false);
    return nullptr;
}

std::unique_ptr<QObject> criaSecaoParecerAuditor(ContextoInicial &ctx)
{
    // The auditor's opinion section is kept for the whole run, and failing to create it aborts
    // with an error.
    return criaSecaoMantida(ctx, QStringLiteral("TscfParecerAuditor"));
}

std::unique_ptr<QObject> criaSecaoFluxoCaixa(ContextoInicial &ctx)
{
    // The cash flow section (TscfDFC) is kept in the same way as the auditor's opinion section.
    return criaSecaoMantida(ctx, QStringLiteral("TscfDFC"));
}

std::unique_ptr<QObject> criaExportacaoPlanilha(ContextoInicial &ctx)
{
    // The spreadsheet export window is created with the main window as parent.
    gui::fExcel(&janelaPrincipal(ctx));
    return nullptr;
}

std::unique_ptr<QObject> criaProcuraInstituicao(ContextoInicial &ctx)
{
    // A new search window is installed only when none exists or the current one lists a different
    // dataset; otherwise the existing one is kept.
    DataSet &lista = moduloDados().dados().qInstituicoes;
    gui::TfProcuraInstituicao *atual = gui::fProcuraInstituicao();
    if (!atual || &atual->lista() != &lista)
        gui::defineProcuraInstituicao(new gui::TfProcuraInstituicao(lista, &janelaPrincipal(ctx)));
    return nullptr;
}

std::unique_ptr<QObject> criaDialogoMembro(ContextoInicial &)
{
    // Prepares the member dialog, with false here and true in the foreign-member variant below.
    ws::dialogoMembro(false);
    return nullptr;
}

std::unique_ptr<QObject> criaDialogoMembroEstrangeiro(ContextoInicial &)
{
    ws::dialogoMembro(true);
    return nullptr;
}

std::unique_ptr<QObject> criaTDadosTabelas(ContextoInicial &ctx)
{
    // The main window must actually be a TfMain, because only TfMain can adopt the data module.
    auto *janela = qobject_cast<gui::TfMain *>(ctx.janelaPrincipal);
    if (!janela)
        throw std::runtime_error("TfMain");
    gui::ModuloDados &m = moduloDados();
    // The main window takes ownership of the new data module, which is built from the data
    // module's attachment and plans.
    janela->adotaDadosTabelas(std::make_unique<DadosTabelas>(m.att(), m.planos()));
    // The kept section forms that were waiting for it.
    try {
        // A failure to build the waiting sections is only logged, and start-up continues.
        ws::constroiSecoesMantidas();
    } catch (const std::exception &e) {
        qWarning("Seções mantidas: %s", e.what());
    }
    return nullptr;
}

std::unique_ptr<QObject> criaCalculadora(ContextoInicial &)
{
    // Creates the calculator window through its accessor.
    ws::fCalcula();
    return nullptr;
}

std::unique_ptr<QObject> criaNotasTela(ContextoInicial &)
{
    // Throws "TDadosTabelas" when the notes window could not be obtained.
    if (!ws::fObsKovan())
        throw std::runtime_error("TDadosTabelas");
    return nullptr;
}

// The three log factories differ only in which JanelaLog they pass.
std::unique_ptr<QObject> criaLogCopias(ContextoInicial &ctx) { return criaLog(ctx, gui::JanelaLog::Copias); }
std::unique_ptr<QObject> criaLogEnvios(ContextoInicial &ctx) { return criaLog(ctx, gui::JanelaLog::Envios); }
std::unique_ptr<QObject> criaLogInstituicoes(ContextoInicial &ctx) { return criaLog(ctx, gui::JanelaLog::Instituicoes); }

// Each registration pairs an order key and a name with its factory. Two registrations pass an
// extra true.
KOVAN_MODULO_INICIAL(ordem::SecaoImoveis, QStringLiteral("TscfImoveis"), criaSecaoImoveis);
KOVAN_MODULO_INICIAL(ordem::SecaoParecerAuditor, QStringLiteral("TscfParecerAuditor"), criaSecaoParecerAuditor);
KOVAN_MODULO_INICIAL(ordem::DialogoMembro, QStringLiteral("TdlgEdicaoMembro"), criaDialogoMembro);
KOVAN_MODULO_INICIAL(ordem::SecaoFluxoCaixa, QStringLiteral("TscfDFC"), criaSecaoFluxoCaixa);
KOVAN_MODULO_INICIAL(ordem::ExportacaoPlanilha, QStringLiteral("TfExcel"), criaExportacaoPlanilha);
KOVAN_MODULO_INICIAL(ordem::TDadosTabelas, QStringLiteral("TDadosTabelas"), criaTDadosTabelas, true);
KOVAN_MODULO_INICIAL(ordem::Calculadora, QStringLiteral("TfCalcula"), criaCalculadora);
KOVAN_MODULO_INICIAL(ordem::ProcuraInstituicao, QStringLiteral("TfProcuraInstituicao"), criaProcuraInstituicao);
KOVAN_MODULO_INICIAL(ordem::DialogoMembroEstrangeiro, QStringLiteral("TdlgEdicaoMembroEstrangeiro"),
                     criaDialogoMembroEstrangeiro);
KOVAN_MODULO_INICIAL(ordem::NotasTela, QStringLiteral("TfObsKovan"), criaNotasTela, true);
KOVAN_MODULO_INICIAL(ordem::LogAtividades1, QStringLiteral("fLogCopia"), criaLogCopias);
KOVAN_MODULO_INICIAL(ordem::LogAtividades2, QStringLiteral("fLogEnvios"), criaLogEnvios);
KOVAN_MODULO_INICIAL(ordem::LogAtividades3, QStringLiteral("fLogInstituicao"), criaLogInstituicoes);

}  // namespace kovan::gui
