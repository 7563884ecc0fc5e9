// What a statement typed in the query generator does, read token by token
// (literals, comments and parentheses respected): whether it is one reading
// statement, and which table it reads, for pasting rows into it.
#pragma once

#include <QString>
#include <QStringList>

namespace kovan {

// Why the statement may not run for reading, or empty when it is one SELECT.
// Anything else (changes, definitions, procedures, several statements) is refused.
QString recusaLeitura(const QString &sql);

// The table a statement reads: the name after its FROM (any case, outside
// literals, comments and sub-selects). Empty, with the reason in erro, when
// there is no FROM, the FROM reads a sub-select, or the statement reads more
// than one table (a list, a join or a union).
QString tabelaDaConsulta(const QString &sql, QString *erro = nullptr);

// True for a plain name of a table or column (letters, digits, "_" and "$",
// not starting with a digit): the only names put into a statement as such.
bool nomeSqlValido(const QString &nome);

}  // namespace kovan
