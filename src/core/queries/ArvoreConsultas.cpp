// Building and reorganising the tree of saved queries.
#include "queries/ArvoreConsultas.h"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace kovan {

void ordenaConsultas(std::vector<ItemConsulta> &itens)
{
    // Rows that are equal in GRUPO, ORDEMEXIBICAO and IDOPCAO keep their input order.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemConsulta &a, const ItemConsulta &b) {
        return std::tie(a.grupo, a.ordemExibicao, a.idOpcao)
               < std::tie(b.grupo, b.ordemExibicao, b.idOpcao);
    });
}

// Appends a node whose index is its position in m_nos; pai must be an existing index, or negative
// for the top level.
int ArvoreConsultas::adiciona(const ItemConsulta &item, int pai)
{
    No no;
    no.idOpcao = item.idOpcao;
    no.grupo = item.grupo;
    no.descricao = item.descricao.trimmed();
    no.pai = pai;
    m_nos.push_back(no);
    const int indice = int(m_nos.size()) - 1;
    if (pai < 0)
        m_raizes.push_back(indice);
    else
        m_nos[size_t(pai)].filhos.push_back(indice);
    return indice;
}

int ArvoreConsultas::indice(int idOpcao) const
{
    // A linear scan, so with duplicate ids the earliest node added wins.
    for (size_t i = 0; i < m_nos.size(); ++i)
        if (m_nos[i].idOpcao == idOpcao)
            return int(i);
    return -1;
}

ArvoreConsultas ArvoreConsultas::monta(const std::vector<ItemConsulta> &itens)
{
    ArvoreConsultas arvore;
    std::vector<ItemConsulta> pendentes;
    for (const ItemConsulta &item : itens) {
        if (item.grupo == 0) {
            arvore.adiciona(item, -1);
            continue;
        }
        // The parent is looked up only among the nodes added so far, so a row listed before its
        // parent waits in pendentes.
        const int pai = arvore.indice(item.grupo);
        if (pai >= 0)
            arvore.adiciona(item, pai);
        else
            pendentes.push_back(item);
    }

    // Passes over the pending rows: attach those whose parent now exists;
    // when the last row tried found none, the first still pending goes to the
    // top level (this also breaks cycles and self-references).
    while (!pendentes.empty()) {
        // Every pass removes at least one row, either by attaching it or by forcing the front row
        // to the top level, so the loop ends. Example: rows 5 (GRUPO 6) and 6 (GRUPO 5) both fail,
        // 5 goes to the top level, and the next pass attaches 6 under it. A row forced to the top
        // keeps its nonzero GRUPO in No.grupo.
        bool ultimoSemPai = false;
        for (size_t i = 0; i < pendentes.size();) {
            const int pai = arvore.indice(pendentes[i].grupo);
            if (pai >= 0) {
                arvore.adiciona(pendentes[i], pai);
                pendentes.erase(pendentes.begin() + std::ptrdiff_t(i));
                ultimoSemPai = false;
            } else {
                ultimoSemPai = true;
                ++i;
            }
        }
        if (ultimoSemPai && !pendentes.empty()) {
            arvore.adiciona(pendentes.front(), -1);
            pendentes.erase(pendentes.begin());
        }
    }
    return arvore;
}

QString ArvoreConsultas::texto(const QString &descricao, int ano)
{
    // Without a base year the description is shown untrimmed, surrounding spaces included.
    return ano >= 1 ? descricao.trimmed() : descricao;
}

bool ArvoreConsultas::descendeDe(int no, int ancestral) const
{
    // Walks pai links upward starting at no itself, so a node counts as its own descendant, and
    // solta refuses a drop onto the dragged query.
    for (int p = no; p >= 0; p = m_nos[size_t(p)].pai)
        if (p == ancestral)
            return true;
    return false;
}

void ArvoreConsultas::desliga(int no)
{
    // Detaches only: pai becomes -1 but grupo is kept, and the caller must put the node into a
    // sibling list again.
    const int pai = m_nos[size_t(no)].pai;
    std::vector<int> &irmaos = pai < 0 ? m_raizes : m_nos[size_t(pai)].filhos;
    irmaos.erase(std::remove(irmaos.begin(), irmaos.end(), no), irmaos.end());
    m_nos[size_t(no)].pai = -1;
}

std::optional<int> ArvoreConsultas::solta(int idArrastado, int idAlvo, Ponto ponto)
{
    const int arrastado = indice(idArrastado);
    if (arrastado < 0 || ponto == Ponto::Outro)
        return std::nullopt;

    // With no node under the mouse, only a drop on empty space is accepted; a node already at the
    // top level moves to the end of the roots.
    if (idAlvo == 0) {
        if (ponto != Ponto::Vazio)
            return std::nullopt;
        desliga(arrastado);
        m_raizes.push_back(arrastado);
        m_nos[size_t(arrastado)].grupo = 0;
        return 0;
    }

    const int alvo = indice(idAlvo);
    if (alvo < 0 || descendeDe(alvo, arrastado))
        return std::nullopt;

    // Detaching happens before the target's sibling list is looked up, so when both share a parent
    // the insert position is found in the updated list. Example: roots 1 2 3, dropping 3 on 1 at
    // the indentation gives 3 1 2.
    desliga(arrastado);
    No &n = m_nos[size_t(arrastado)];
    n.grupo = idAlvo;
    const int paiAlvo = m_nos[size_t(alvo)].pai;
    std::vector<int> &irmaosAlvo = paiAlvo < 0 ? m_raizes : m_nos[size_t(paiAlvo)].filhos;
    switch (ponto) {
    case Ponto::Item:
    case Ponto::Icone:
        n.pai = alvo;
        m_nos[size_t(alvo)].filhos.push_back(arrastado);
        break;
    case Ponto::Indentacao:
        n.pai = paiAlvo;
        irmaosAlvo.insert(std::find(irmaosAlvo.begin(), irmaosAlvo.end(), alvo), arrastado);
        break;
    default:
        n.pai = paiAlvo;
        irmaosAlvo.push_back(arrastado);
        break;
    }
    return idAlvo;
}

QString ArvoreConsultas::contorno() const
{
    // Recursive through std::function: each node gives its id, followed by its children in
    // parentheses, separated by spaces.
    std::function<QString(int)> desenha = [&](int no) {
        QString t = QString::number(m_nos[size_t(no)].idOpcao);
        const auto &filhos = m_nos[size_t(no)].filhos;
        if (!filhos.empty()) {
            QStringList partes;
            for (int f : filhos)
                partes << desenha(f);
            t += QLatin1Char('(') + partes.join(QLatin1Char(' ')) + QLatin1Char(')');
        }
        return t;
    };
    QStringList partes;
    for (int r : m_raizes)
        partes << desenha(r);
    return partes.join(QLatin1Char(' '));
}

int menorIdLivre(const std::vector<int> &idsExistentes)
{
    // Example: ids 1, 2 and 4 give 3, an empty list gives 1, and ids of zero or below never block
    // anything.
    const std::set<int> usados(idsExistentes.begin(), idsExistentes.end());
    int id = 1;
    while (usados.count(id))
        ++id;
    return id;
}

OpcaoConsulta novaConsulta(const std::vector<int> &idsExistentes, const QString &usuario, int grupo)
{
    OpcaoConsulta o;
    o.idOpcao = menorIdLivre(idsExistentes);
    o.idPrestacao = 2;
    // The user name keeps at most its first 10 characters.
    o.usuario = usuario.left(10);
    o.idUF = QStringLiteral("1");
    o.idComarca = 1;
    o.situacao = 8;
    o.grupo = grupo;
    o.selecao = selecaoPadrao();
    o.classificacaoSociedade = 0;
    o.ordem = 1;
    o.agrupa = 2;
    return o;
}

void preparaGravacao(OpcaoConsulta &opcao)
{
    // A whitespace-only IDUF also counts as empty; any other value is left unchanged.
    if (opcao.idUF.trimmed().isEmpty())
        opcao.idUF = QStringLiteral("1");
    if (opcao.idComarca == 0)
        opcao.idComarca = 1;
}

}  // namespace kovan
