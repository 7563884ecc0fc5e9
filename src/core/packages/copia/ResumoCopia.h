// The summary that ends a reading of several packages or a writing of PCs:
// how many files were read, refused, failed or not processed (reading), or
// written and failed (writing), followed by one line per file that was not
// read or written with its reason. The desktop shows it; the command line
// prints the same count line.
#pragma once

#include "packages/copia/DadosCopia.h"

#include <QString>
#include <vector>

namespace kovan::pacote {

struct ResumoCopia {
    int arquivos = 0;  // files asked for (reading) or PCs tried (writing)
    int lidos = 0, recusados = 0, falhas = 0, naoProcessados = 0, gravados = 0;
    QString linhaContagem;  // "3 arquivo(s): 2 lido(s), 1 recusado(s), 0 com falha." / "2 prestação(ões): 2 gravada(s)."
    QString texto;          // the count line and the problem lines
};

// leitura: results of modes 5 and 6 for arquivosPedidos files; otherwise of a writing.
ResumoCopia resumeCopia(const std::vector<ResultadoArquivo> &resultados, bool leitura, int arquivosPedidos = 0);

}  // namespace kovan::pacote
