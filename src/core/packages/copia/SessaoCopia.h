// What a package command needs outside the desktop (kovan-cli, benchmarks):
// the home's Kovan.cfg read as the program reads it, its database connected,
// the main data module and the reference data module, and the copy settings
// derived from them.
#pragma once

#include "data/Conexao.h"
#include "data/DadosPlanos.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "packages/copia/DadosCopia.h"

#include <QString>
#include <memory>

namespace kovan::pacote {

struct SessaoCopia {
    Conexao conexao;
    std::unique_ptr<DadosInstituicoes> dados;
    std::unique_ptr<DadosPlanos> planos;

    // Reads home/Kovan.cfg, connects (credentials asked through credenciais when
    // the stored ones fail) and opens the data modules. Null with a Portuguese
    // text in *erro when the home has no Kovan.cfg or the connection failed.
    static std::unique_ptr<SessaoCopia> abre(const QString &home, PedidoCredenciais &credenciais, QString *erro);

    // The copy settings of this home (working folder, state, IdUFDaSigla, ...).
    ConfigCopia configCopia() const;
};

}  // namespace kovan::pacote
