// The result list of a consistency check (see Pendencias.h).
#include "verification/Pendencias.h"

#include <algorithm>

namespace kovan::verificacao {

// Appends rows cut to their column widths and calls the optional observer after each append or
// clear; temErro scans every row for the kind "Erro".
void ListaPendencias::AdicionarPendencia(const QString &tipo, const QString &campo, const QString &mensagem,
                                         const QString &problema)
{
    // left() keeps at most the column width, so a 70-character message is stored as its first 60
    // characters.
    m_linhas.push_back({tipo.left(kLarguraTipo), campo.left(kLarguraCampo), mensagem.left(kLarguraMensagem),
                        problema.left(kLarguraProblema)});
    if (aoAdicionar)
        aoAdicionar(m_linhas.back());
}

void ListaPendencias::limpa()
{
    m_linhas.clear();
    // The observer runs after the clear, so it sees an empty list.
    if (aoLimpar)
        aoLimpar();
}

bool ListaPendencias::temErro() const
{
    return std::any_of(m_linhas.begin(), m_linhas.end(), [](const Pendencia &p) { return p.erro(); });
}

}  // namespace kovan::verificacao
