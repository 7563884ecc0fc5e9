// The printout of section 0.1: "Relatório de verificação dos dados informados
// e pendências sobre o preenchimento" with the institution's identification
// and the notes' outline.
#pragma once

#include "data/Database.h"
#include "output/DocumentoRelatorio.h"
#include "verification/ObservacoesVerificacao.h"

namespace kovan::verificacao {

// The identification lines of a PC: the institution's name, its address
// (street, number, complement), its city (town - state - CEP),
// "Prestação de Contas do ano-base " + year and "Id Prestação:" + signature.
QStringList identificacaoPrestacao(db::Attachment &att, int idPrestacao);

DocumentoRelatorio documentoVerificacao(db::Attachment &att, int idPrestacao, const QList<ParagrafoNota> &notas);

}  // namespace kovan::verificacao
