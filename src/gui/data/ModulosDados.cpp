// The data modules created by the start sequence: Tdados (connection, with the
// server login dialog) and TDadosPlanos (login check and reference lists).
#include "data/ModulosDados.h"

#include "app/Configuracao.h"
#include "app/ModulosIniciais.h"
#include "app/TdlgSplash.h"
#include "data/DadosPlanos.h"
#include "data/SenhaServidor.h"
#include "data/Tdados.h"

#include <stdexcept>

namespace kovan {

std::unique_ptr<QObject> criaTdados(ContextoInicial &ctx)
{
    gui::CredenciaisDialogo credenciais(ctx.splash);
    Conexao conexao = conectaDados(credenciais);
    if (!conexao.ok()) {
        // The connection has shown why; the program ends.
        ctx.interromper = true;
        ctx.codigoSaida = 1;
        return nullptr;
    }
    return std::make_unique<Tdados>(std::move(conexao));
}

std::unique_ptr<QObject> criaTDadosPlanos(ContextoInicial &ctx)
{
    Tdados *dados = Tdados::instancia();
    if (!dados)
        throw std::runtime_error("Tdados");
    auto planos = std::make_unique<TDadosPlanos>(dados->database());
    const Configuracoes &c = configuracoes();
    planos->cria(c.Usuario, c.SenhaUsuario);
    if (planos->encerrarAplicacao())
        ctx.encerrar = true;
    return planos;
}

KOVAN_MODULO_INICIAL(ordem::Tdados, QStringLiteral("Tdados"), criaTdados);
KOVAN_MODULO_INICIAL(ordem::TDadosPlanos, QStringLiteral("TDadosPlanos"), criaTDadosPlanos);

}  // namespace kovan
