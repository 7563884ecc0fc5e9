// The statements, column lists and field captions of the shared datasets of
// institutions, PCs, public resources, the log and the correction tables.
#pragma once

#include <QString>
#include <QStringList>

namespace kovan::definicoes {

// Stored columns of Instituicoes except the key, in table order.
QStringList colunasInstituicoes();
// Stored columns of Prestacoes except the key.
QStringList colunasPrestacoes();
// Columns of RecursosPublicos except the key.
QStringList colunasRecursos();

// The columns of Instituicoes the institution list selects: what it shows, sorts
// and groups by, what its situation texts, its scroll reaction and the package
// reader's look-ups need for every row. NOME and SIGLA come before the joined
// columns of the same names, which the list knows as NOME_1 and SIGLA_1. The
// other columns are read for one row when needed.
QStringList colunasListaInstituicoes();
// The whole row of one institution (parameter IDINSTITUICAO).
QString sqlLinhaInstituicao();
// First lines of the institution list's statement: the column list (those columns,
// then the joined ones the list shows or its area needs) and "FROM Instituicoes i".
QStringList inicioSelecaoInstituicoes();
// The joins, conditions and order that select every institution with its latest PC.
QStringList selecaoTodasInstituicoes();

QString sqlPrestacoes();
QString sqlRecursos();
QString sqlLog();
QString sqlLogCopia();
QString sqlLogEnvio();
QString sqlInsercaoLog();

// The content tables of a PC, deleted with it: the 26 of the content deletion script,
// in its order, then the other tables that hold rows of a PC.
QStringList tabelasConteudoPC();

}  // namespace kovan::definicoes
