// The shared windows and modules created at start (see ModulosTrabalho.h).
#include "workspace/ModulosTrabalho.h"

#include "admin/TfLog.h"
#include "workspace/DadosTabelas.h"
#include "workspace/ModuloDados.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TfCalcula.h"
#include "workspace/TfMain.h"
#include "workspace/TfObsKovan.h"
#include "workspace/secoes/SecaoMembros.h"

#include <stdexcept>

namespace kovan::ws {

namespace {

// This throws std::runtime_error when no ModuloDados instance exists. Every factory that needs the
// data module fails through this.
gui::ModuloDados &moduloDados()
{
    gui::ModuloDados *m = gui::ModuloDados::instancia();
    if (!m)
        throw std::runtime_error("ModuloDados");
    return *m;
}

std::unique_ptr<QObject> criaLog(ContextoInicial &ctx, gui::JanelaLog qual)
{
    gui::janelaLog(qual, moduloDados().dados(), ctx.janelaPrincipal);  // owned by the main window
    // Returning null leaves the start sequence holding no object for this slot.
    return nullptr;
}

}  // namespace

std::unique_ptr<QObject> criaRegistroSecoes(ContextoInicial &)
{
    // Section forms are made per opening, on the open PC; the registry they come from is filled now.
    registraSecoesPadrao();
    return nullptr;
}

std::unique_ptr<QObject> criaDialogoMembro(ContextoInicial &)
{
    // The false and true flags choose between the two dialogs registered as TdlgEdicaoMembro and
    // TdlgEdicaoMembroEstrangeiro.
    dialogoMembro(false);
    return nullptr;
}

std::unique_ptr<QObject> criaDialogoMembroEstrangeiro(ContextoInicial &)
{
    dialogoMembro(true);
    return nullptr;
}

// The main window must be a TfMain, or std::runtime_error is thrown. The DadosTabelas is built
// from the module's att() and planos(), and its ownership passes to the window through unique_ptr.
std::unique_ptr<QObject> criaTDadosTabelas(ContextoInicial &ctx)
{
    auto *janela = qobject_cast<gui::TfMain *>(ctx.janelaPrincipal);
    if (!janela)
        throw std::runtime_error("TfMain");
    gui::ModuloDados &m = moduloDados();
    janela->adotaDadosTabelas(std::make_unique<DadosTabelas>(m.att(), m.planos()));
    return nullptr;
}

std::unique_ptr<QObject> criaCalculadora(ContextoInicial &)
{
    fCalcula();
    return nullptr;
}

std::unique_ptr<QObject> criaNotasTela(ContextoInicial &)
{
    // A null fObsKovan() aborts this step with std::runtime_error.
    if (!fObsKovan())
        throw std::runtime_error("TDadosTabelas");
    return nullptr;
}

std::unique_ptr<QObject> criaLogCopias(ContextoInicial &ctx) { return criaLog(ctx, gui::JanelaLog::Copias); }
std::unique_ptr<QObject> criaLogEnvios(ContextoInicial &ctx) { return criaLog(ctx, gui::JanelaLog::Envios); }
std::unique_ptr<QObject> criaLogInstituicoes(ContextoInicial &ctx) { return criaLog(ctx, gui::JanelaLog::Instituicoes); }

// Each line registers one factory under a name at an ordem slot. The TDadosTabelas and TfObsKovan
// entries also pass true.
KOVAN_MODULO_INICIAL(ordem::SecaoImoveis, QStringLiteral("RegistroSecoes"), criaRegistroSecoes);
KOVAN_MODULO_INICIAL(ordem::DialogoMembro, QStringLiteral("TdlgEdicaoMembro"), criaDialogoMembro);
KOVAN_MODULO_INICIAL(ordem::TDadosTabelas, QStringLiteral("TDadosTabelas"), criaTDadosTabelas, true);
KOVAN_MODULO_INICIAL(ordem::Calculadora, QStringLiteral("TfCalcula"), criaCalculadora);
KOVAN_MODULO_INICIAL(ordem::DialogoMembroEstrangeiro, QStringLiteral("TdlgEdicaoMembroEstrangeiro"),
                     criaDialogoMembroEstrangeiro);
KOVAN_MODULO_INICIAL(ordem::NotasTela, QStringLiteral("TfObsKovan"), criaNotasTela, true);
KOVAN_MODULO_INICIAL(ordem::LogAtividades1, QStringLiteral("fLogCopia"), criaLogCopias);
KOVAN_MODULO_INICIAL(ordem::LogAtividades2, QStringLiteral("fLogEnvios"), criaLogEnvios);
KOVAN_MODULO_INICIAL(ordem::LogAtividades3, QStringLiteral("fLogInstituicao"), criaLogInstituicoes);

}  // namespace kovan::ws
