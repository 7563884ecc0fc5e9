// Database maintenance as the window and kovan-cli run it: the correction
// first, then "Gravar" (whole-database copy), "Restaurar" (appending a copy)
// or "Apagar" (tables recreated empty), each recorded in the activity log.
#pragma once

#include "admin/ApagaTabelas.h"
#include "admin/CopiaBaseDados.h"
#include "admin/GruposBase.h"
#include "data/Database.h"

#include <QString>
#include <optional>

namespace kovan::admin {

struct ContextoManutencao {
    QString home;           // DatabasePath
    QString login;          // the user working (Usuario)
    QString usuarioRede;    // for the run log's "Usuário da rede: " line
    QString identificacao;  // IDENTIFICACAO of the institution current in the main window
    QString assinatura;     // ASSINATURA of the PC current in the main window
};

// The correction; its failure is reported through interacao() and the operation goes on.
void corrige(db::Attachment &att, const ContextoManutencao &ctx);

// Correction (unless the caller ran it already), copy of the tables of the
// groups, log row "Cópia BD". Throws ErroManutencao.
ResultadoGravacao gravaBase(db::Attachment &att, const std::vector<const GrupoTabelas *> &grupos,
                            const QString &pastaDestino, const ContextoManutencao &ctx, bool corrigir = true);

// Correction, restore of the groups' tables the copy has, log row "Rest.BD"
// (only for a restore that happened). Throws ErroManutencao.
ResultadoRestauracao restauraBase(db::Attachment &att, const std::vector<const GrupoTabelas *> &grupos,
                                  const QString &arquivo, const ContextoManutencao &ctx, bool corrigir = true);

// Correction, then the confirmation (when pergunta is set; "Não" gives
// nullopt and nothing is erased), then the groups' tables recreated empty.
std::optional<ResultadoApagar> apagaBase(db::Attachment &att, const std::vector<const GrupoTabelas *> &grupos,
                                         const ContextoManutencao &ctx, bool pergunta);

}  // namespace kovan::admin
