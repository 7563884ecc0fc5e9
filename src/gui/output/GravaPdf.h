// Writing a PDF file whole or not at all: drawn beside its destination, put
// in its place only when something was drawn, then given its author and
// subject (output/MetadadosPdf.h). Labels and reports write through it.
#pragma once

#include "output/MetadadosPdf.h"

#include <QString>
#include <functional>

class QPdfWriter;

namespace kovan::gui {

// The message of a file that could not be written: "Não foi possível gravar o
// arquivo " + the file + (": " + motivo when there is one).
QString falhaGravacaoArquivo(const QString &arquivo, const QString &motivo);

// desenha draws on a writer of the given resolution and returns the pages it
// drew; none is a failure (the destination is left as it was). On failure
// erro, when given, gets falhaGravacaoArquivo's message.
bool gravaPdf(const QString &arquivo, const MetadadosPdf &m, int resolucao,
              const std::function<int(QPdfWriter &)> &desenha, QString *erro, int *paginas);

}  // namespace kovan::gui
