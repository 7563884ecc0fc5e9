// Saved queries in the database: reading Opcoes rows with their areas and
// accounts, saving a query row, changing its parent, reading the district
// and capital facts the selection needs, and building the statement of the
// institution list.
#pragma once

#include "queries/ArvoreConsultas.h"
#include "queries/MontaSelecao.h"
#include "queries/OpcaoConsulta.h"

#include <optional>
#include <vector>

namespace kovan::db {
class Attachment;
class Row;
}

namespace kovan {

// The saved queries in the list's order (GRUPO, ORDEMEXIBICAO, IDOPCAO), without
// their areas and accounts. Throws db::Error.
std::vector<OpcaoConsulta> leConsultas(db::Attachment &att);

// One query with its areas and accounts, or nothing when the id is unknown. Throws db::Error.
std::optional<OpcaoConsulta> leConsulta(db::Attachment &att, int idOpcao);

// What the tree shows of each query.
std::vector<ItemConsulta> itensArvore(const std::vector<OpcaoConsulta> &consultas);

// A query row read from a result row.
OpcaoConsulta consultaDaLinha(const db::Row &linha);

// Writes a query row (the save rules applied first): an update of every column
// when a row with its IDOPCAO exists, else an insert; a query whose IDOPCAO is
// 0 or less takes the smallest free id first. Returns the IDOPCAO written.
// Throws db::Error.
int gravaConsulta(db::Attachment &att, OpcaoConsulta &opcao);

// Stores a new parent for a query (a drop in the tree). Throws db::Error.
void gravaGrupo(db::Attachment &att, int idOpcao, int grupo);

// The ids in use, for the smallest free id. Throws db::Error.
std::vector<int> idsConsultas(db::Attachment &att);

// The district and capital facts of the selection, read for the current state
// and district of the reference data. Throws db::Error.
ContextoSelecao leContexto(db::Attachment &att, const QString &idUFEstado, int ano,
                           const QString &idUFAtual, int idComarcaAtual);

// The first lines of the main window's institution list: its column list and
// "FROM Instituicoes i".
QStringList cabecalhoInstituicoes();

// The whole statement of the institution list for a query, as one text (its
// lines joined by line breaks).
QString textoSelecao(const QStringList &linhas);

}  // namespace kovan
