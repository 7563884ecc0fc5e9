// The indicators compared across years (index entry A.2): every row of the
// indicator plan with the value stored for the open PC and, through the
// statements' choice of preceding PCs, the values stored for the two preceding
// years. Rows are matched across years by the plan's code, so an indicator
// without a value this year still shows its history. Also the look of its
// cells and its printout.
#pragma once

#include "finance/Demonstrativo.h"
#include "finance/EstiloDemonstrativo.h"
#include "finance/RelatorioDemonstrativo.h"

namespace kovan::financas {

// The section's description: class, index code, title, mode 2 (preceding years only).
const SecaoDemonstrativo &secaoIndicadoresComparados();

// The rows of a PC: one per plan row in code order. idConta and sequencia hold
// the plan's code, nivel the plan's MULTIPLICADOR, valor the stored value
// (null when the PC has none). Throws db::Error.
Extrato leIndicadoresComparados(db::Attachment &att, int idPrestacao);

// The indent of a name by the length of the stored row's trimmed code:
// none for 0 or 1 character, 2 one space, 3 three, longer five.
QString recuoIndicador(const QString &codigoGuardado);

// The statement of the open PC. A row without a stored value this year is not indented.
Demonstrativo abreIndicadoresComparados(db::Attachment &att, const SelecaoPrestacao &sel);

// The look of a cell by the trimmed plan code (an empty code counts as two
// characters): two characters grey background with bold white text, three
// bold; a negative value in the value column is red.
EstiloCelula estiloIndicadorComparado(const QString &sequencia, const QVariant &valor, const QString &campo);

// The printout: the name and three columns headed by the open PC's year and
// the two years before it; "0,00" is left blank; plan level 0 bold white on
// grey, level 1 bold.
TabelaRelatorio tabelaIndicadoresComparados(const Demonstrativo &d);
DocumentoRelatorio documentoIndicadoresComparados(const Demonstrativo &d, const DadosRelatorioDemonstrativo &dados);

}  // namespace kovan::financas
