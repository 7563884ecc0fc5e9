// The tree of saved queries (MontaArvoreConsultas) as a plain structure: one
// node per Opcoes row, children under the query named by GRUPO, rows whose
// parent is missing resolved from a pending list. Also re-parenting by a
// drop and the rules for new and saved query rows.
#pragma once

#include "queries/OpcaoConsulta.h"

#include <QString>
#include <optional>
#include <vector>

namespace kovan {

// What the tree needs of an Opcoes row.
struct ItemConsulta {
    int idOpcao = 0;
    int grupo = 0;
    int ordemExibicao = 0;
    QString descricao;
};

// Sorts rows in the order the query list reads them: GRUPO, ORDEMEXIBICAO, IDOPCAO.
void ordenaConsultas(std::vector<ItemConsulta> &itens);

class ArvoreConsultas {
public:
    struct No {
        int idOpcao = 0;
        int grupo = 0;
        QString descricao;       // trimmed DESCRICAO
        int pai = -1;            // index of the parent node, -1 at the top level
        std::vector<int> filhos; // indexes of the children, in display order
    };

    // Where a dragged query was dropped, relative to the node under the mouse.
    enum class Ponto { Item, Icone, Indentacao, Vazio, Outro };

    // Builds the tree walking the rows in the given order (the list's order).
    static ArvoreConsultas monta(const std::vector<ItemConsulta> &itens);

    const std::vector<No> &nos() const { return m_nos; }       // in the order added
    const std::vector<int> &raizes() const { return m_raizes; } // top-level nodes, in order
    int indice(int idOpcao) const;                              // first node with that id, or -1
    bool vazia() const { return m_nos.empty(); }

    // The text a node shows: DESCRICAO, trimmed when a base year is set.
    static QString texto(const QString &descricao, int ano);

    // A drop of the query idArrastado on the node of idAlvo (0: no node under
    // the mouse). Returns the GRUPO to store for the dragged query, or nothing
    // when the drop does nothing: a part of the node that takes no drop, a
    // missing query, the query itself or one of its descendants as target
    // (that would make a cycle). A drop on empty space with no node under the
    // mouse makes the query top-level (GRUPO 0). The node moves at once: as
    // the target's last child (item, icon), before the target (indentation),
    // or after the target's last sibling (empty space beside a node).
    std::optional<int> solta(int idArrastado, int idAlvo, Ponto ponto);

    // The tree as text, for diagnostics and tests: "1(2(3)) 4".
    QString contorno() const;

private:
    int adiciona(const ItemConsulta &item, int pai);
    bool descendeDe(int no, int ancestral) const;
    void desliga(int no);

    std::vector<No> m_nos;
    std::vector<int> m_raizes;
};

// The tree of the saved queries, from their rows in the list's order.
inline ArvoreConsultas MontaArvoreConsultas(const std::vector<ItemConsulta> &itens)
{
    return ArvoreConsultas::monta(itens);
}

// The smallest free query id: the least whole number from 1 up that no row uses.
int menorIdLivre(const std::vector<int> &idsExistentes);

// A new query row: the smallest free id, situation 8 (no situation
// condition), all states, all districts, any legal nature, ordered by name,
// not grouped, the default option lines.
OpcaoConsulta novaConsulta(const std::vector<int> &idsExistentes, const QString &usuario,
                           int grupo = 0);

// The rules applied before a query row is written: an empty IDUF becomes "1",
// an IDCOMARCA of 0 becomes 1.
void preparaGravacao(OpcaoConsulta &opcao);

}  // namespace kovan
