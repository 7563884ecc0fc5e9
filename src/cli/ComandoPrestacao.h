// The frame of the commands that work on one PC of a home: the home opened,
// the PC looked up, the work run with the shared failure handler.
#pragma once

#include "data/Database.h"
#include "workspace/DadosTabelas.h"

#include <QString>
#include <QTextStream>
#include <functional>

namespace kovan::cli {

using TrabalhoPrestacao = std::function<int(db::Attachment &att, const SelecaoPrestacao &sel)>;

// Opens the home, looks PC idPrestacao up and runs the work on it. A home
// that does not open or a PC that does not exist ("Prestação de contas N não
// encontrada.") gives 1; an error inside the work is printed as
// "<contexto>: <reason>" and gives 1; otherwise the work's own status.
int executaNaPrestacao(const QString &home, int idPrestacao, QTextStream &err, const QString &contexto,
                       const TrabalhoPrestacao &trabalho);

}  // namespace kovan::cli
