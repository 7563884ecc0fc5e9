// The main data module: the run's connection.
#include "data/Tdados.h"

#include <stdexcept>

namespace kovan {

namespace {
// The most recently constructed module is the one instancia() returns.
Tdados *g_instancia = nullptr;
}

Tdados::Tdados(Conexao conexao, QObject *parent) : QObject(parent), m_conexao(std::move(conexao))
{
    if (!m_conexao.ok())
        throw std::logic_error("Tdados needs an open connection");
    setObjectName(QStringLiteral("dados"));
    g_instancia = this;
}

Tdados::~Tdados()
{
    // Clears the pointer only when it still names this module, so destroying an older module
    // leaves a newer one reachable.
    if (g_instancia == this)
        g_instancia = nullptr;
}

Tdados *Tdados::instancia()
{
    return g_instancia;
}

}  // namespace kovan
