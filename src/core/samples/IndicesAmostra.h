// A sample correction index for development and demonstrations: a
// whole-database copy ("Base de Dados ....dpc") holding one fictional index
// series (the tables Tabela and Correcao), to be restored into a home with the
// group "indices" so that the endowment section has an index to update by.
#pragma once

#include <QString>

namespace kovan::amostras {

// Kind of the correction tables the endowment section lists.
inline constexpr int kTipoIndiceCorrecao = 116;
// Number of the sample series in Correcao.
inline constexpr int kSerieIndiceAmostra = 1;

// Writes the copy into destino (created when missing) and returns its full
// path. Monthly values on the first day of each month from July 1994 to
// December 2024, growing 0.5% a month from 1.0. Throws pdx::Erro or ErroZip.
QString geraCopiaIndices(const QString &destino);

}  // namespace kovan::amostras
