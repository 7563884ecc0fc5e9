// The shared windows and modules the start sequence creates after the
// reference data: the section forms' registry, the member dialogs, the open-PC
// data module (handed to the main window), the calculator, the screen notes and
// the three activity log windows. Each registers itself at its slot
// (ModulosIniciais.h); the factories are here for the tests.
#pragma once

#include "app/ModulosIniciais.h"

namespace kovan::ws {

std::unique_ptr<QObject> criaRegistroSecoes(ContextoInicial &ctx);
std::unique_ptr<QObject> criaDialogoMembro(ContextoInicial &ctx);
std::unique_ptr<QObject> criaDialogoMembroEstrangeiro(ContextoInicial &ctx);
// Throws when there is no main window or data module to give it to.
std::unique_ptr<QObject> criaTDadosTabelas(ContextoInicial &ctx);
std::unique_ptr<QObject> criaCalculadora(ContextoInicial &ctx);
std::unique_ptr<QObject> criaNotasTela(ContextoInicial &ctx);
std::unique_ptr<QObject> criaLogCopias(ContextoInicial &ctx);
std::unique_ptr<QObject> criaLogEnvios(ContextoInicial &ctx);
std::unique_ptr<QObject> criaLogInstituicoes(ContextoInicial &ctx);

}  // namespace kovan::ws
