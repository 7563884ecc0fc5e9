// The data modules of the start sequence (registered in ModulosDados.cpp).
#pragma once

#include "app/ModulosIniciais.h"

#include <QObject>
#include <memory>

namespace kovan {

// Tdados: re-reads the configuration and connects (server login dialog on
// failure). When the connection fails the context is interrupted.
std::unique_ptr<QObject> criaTdados(ContextoInicial &ctx);
// TDadosPlanos: the login check with the typed user and password, then the
// reference lists. A refused login marks the context to end.
std::unique_ptr<QObject> criaTDadosPlanos(ContextoInicial &ctx);

}  // namespace kovan
