// "Relatório de informações digitadas para conferência": the open PC's data
// as typed, part by part in the order of the printable index, each part
// printed from the same section descriptions the section forms use (titles,
// labels, codes and the rules that show a group or field), with the
// printout's own texts for stored codes, the accounts grouped and indented by
// level, the members in their domestic or foreign layout and the human
// resources answers. Described here; the report kit draws it.
#pragma once

#include "output/DocumentoRelatorio.h"
#include "output/IndiceImpressao.h"

#include <QString>

namespace kovan {
class DadosTabelas;

namespace impressao {

struct ContextoImpressao {
    CabecalhoRelatorio cabecalho;  // the configured state's lines and coat of arms
    QString siglaEstado;           // "MG"
    QString idUFEstado;            // "31"
};

// The title of the document and of its pages.
inline const QString kTituloImpressao = QStringLiteral("Relatório de informações digitadas para conferência");

// The document of the ticked parts of the tree for the PC open in `dados`
// (AbrirPrestacao done). Reads reference names (states, municipalities)
// through the module's connection.
DocumentoRelatorio documentoImpressao(DadosTabelas &dados, const ArvoreImpressao &arvore, const ContextoImpressao &ctx);

}  // namespace impressao
}  // namespace kovan
