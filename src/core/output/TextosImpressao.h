// The texts the PC data printout shows instead of stored codes: answers,
// flags, classification, law type, form of founding, organisation type,
// dedication, opinions, risk, SPED, accounting method, the other main area
// and the titles of the account groups (statements and DIPJ).
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace kovan::impressao {

// The text of a column's stored value when the column has a table of its own
// (a code the table does not list prints as stored); nullopt otherwise.
// `linha` reads the other columns of the same row (the other main area
// depends on the main area's code).
std::optional<QString> textoCalculado(const QString &coluna, const QVariant &valor,
                                      const std::function<QVariant(const QString &)> &linha = {});

// The title of a group of statement accounts by the code's first two
// characters; empty when the group has no title.
QString tituloGrupoContas(const QString &prefixo);
// The title of a group of DIPJ accounts ("18", "19", "20"); empty otherwise.
QString tituloGrupoDipj(const QString &prefixo);

}  // namespace kovan::impressao
