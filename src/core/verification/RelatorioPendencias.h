// The printout of the check's result list: A4 portrait, the standard header
// with the title "Pendências encontradas na prestação de contas", one line
// per row (place, item, message, kind) in the list's order, the institution's
// name in the footer; document and PDF title "Pendências", author and subject
// "Kovan". Described here, drawn by the report kit.
#pragma once

#include "output/DocumentoRelatorio.h"
#include "verification/Pendencias.h"

namespace kovan::verificacao {

// cabecalho: the configured state's lines and arms (cabecalhoPadrao); lines
// left empty get the design's texts.
DocumentoRelatorio relatorioPendencias(const ListaPendencias &lista, CabecalhoRelatorio cabecalho,
                                       const QString &nomeEntidade);

}  // namespace kovan::verificacao
