// The RAIS report ("RAIS - Relação Anual de Informações Sociais"): A4
// portrait, the standard header, then for every declaration of the PC its
// base year, "Relatório completo da Instituição", the establishment (name and
// CNPJ) and the framed block of each employee with the twelve months and the
// contractual salary; the date and "Página n de m" in the footer. Described
// here from the database (the section's lists are not moved), drawn by the
// report kit.
#pragma once

#include "data/Database.h"
#include "output/DocumentoRelatorio.h"

#include <vector>

namespace kovan::rais {

struct DeclaracaoRelatorio {
    db::Row declaracao;             // the DadosRAIS1 row
    std::vector<db::Row> empregados; // its employees as the stored list reads them (with CARGO)
};

// The PC's declarations by IdRAIS, each with its employees by name. Throws db::Error.
std::vector<DeclaracaoRelatorio> leDeclaracoes(db::Attachment &att, int idPrestacao);

// The rich text of one declaration (a page break before it unless it is the first).
QString htmlDeclaracao(const DeclaracaoRelatorio &d, bool primeira);

// The whole report; the header of the configured state (idUFEstado). Throws db::Error.
DocumentoRelatorio documentoRais(db::Attachment &att, int idPrestacao, const QString &idUFEstado);

}  // namespace kovan::rais
