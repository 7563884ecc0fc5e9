// The shared windows and modules the start sequence creates after the
// reference data: the real estate, auditor's opinion and cash flow section
// forms (kept for the run, SecoesMantidas.h), the member dialogs, the export
// window, the open-PC data module (handed to the main window), the calculator,
// the institution search window, the screen notes and the three activity log
// windows. Each registers itself at its slot
// (ModulosIniciais.h); the factories are here for the tests.
#pragma once

#include "app/ModulosIniciais.h"

namespace kovan::gui {

// Fills the section registry; the real estate form waits for the open-PC data module.
std::unique_ptr<QObject> criaSecaoImoveis(ContextoInicial &ctx);
std::unique_ptr<QObject> criaSecaoParecerAuditor(ContextoInicial &ctx);
std::unique_ptr<QObject> criaSecaoFluxoCaixa(ContextoInicial &ctx);
std::unique_ptr<QObject> criaExportacaoPlanilha(ContextoInicial &ctx);
std::unique_ptr<QObject> criaProcuraInstituicao(ContextoInicial &ctx);
std::unique_ptr<QObject> criaDialogoMembro(ContextoInicial &ctx);
std::unique_ptr<QObject> criaDialogoMembroEstrangeiro(ContextoInicial &ctx);
// Throws when there is no main window or data module to give it to; builds
// the kept section forms that were waiting for it.
std::unique_ptr<QObject> criaTDadosTabelas(ContextoInicial &ctx);
std::unique_ptr<QObject> criaCalculadora(ContextoInicial &ctx);
std::unique_ptr<QObject> criaNotasTela(ContextoInicial &ctx);
std::unique_ptr<QObject> criaLogCopias(ContextoInicial &ctx);
std::unique_ptr<QObject> criaLogEnvios(ContextoInicial &ctx);
std::unique_ptr<QObject> criaLogInstituicoes(ContextoInicial &ctx);

}  // namespace kovan::gui
