// The fourteen groups of tables that database maintenance works on (one check
// box each in the maintenance window, one short word each on the command
// line), and the table list built from a choice of groups.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kovan::admin {

enum class Operacao { Gravar = 0, Restaurar = 1, Apagar = 2 };

struct GrupoTabelas {
    QString caixa;       // check box name: "cbInstituicao", ...
    QString nome;        // command-line word: "instituicoes", ...
    QString titulo;      // caption: "Tabela de instituições", ...
    QStringList tabelas; // in list order
};

// The groups in window order.
const std::vector<GrupoTabelas> &gruposTabelas();
// The group with that command-line word or box name (case-insensitive), or nullptr.
const GrupoTabelas *grupoTabelas(const QString &nome);
// True for the institutions group, which "Apagar" refuses.
bool ehGrupoInstituicoes(const GrupoTabelas &g);

// The table list of the chosen groups, in window order (duplicates and, for
// Apagar, INSTITUICOES left out).
QStringList tabelasDosGrupos(const std::vector<const GrupoTabelas *> &grupos, Operacao op);

// Parses "instituicoes,usuarios" or "todos". False with a Portuguese text in
// *erro for an unknown word or an empty list.
bool leGrupos(const QString &texto, std::vector<const GrupoTabelas *> &grupos, QString *erro);

// "Você não pode utilizar este recursos para excluir as Instituições. "
QString mensagemInstituicoesApagar();

}  // namespace kovan::admin
