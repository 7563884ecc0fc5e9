// The PCs a saved query selects for a base year, as the institution list
// shows them: for each selected institution, in the list's order, its latest
// version of that year (or its latest PC when the year is 0). Institutions
// without such a PC are left out.
#pragma once

#include "data/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace kovan::verificacao {

struct PcSelecionado {
    int idPrestacao = 0;
    QString assinatura;
};

// Empty optional when the saved query does not exist. Throws db::Error.
std::optional<std::vector<PcSelecionado>> prestacoesDaConsulta(db::Attachment &att, int idConsulta, int ano,
                                                               const QString &idUFEstado, const QString &estado);

}  // namespace kovan::verificacao
