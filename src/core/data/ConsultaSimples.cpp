// Read-only, re-openable query results.
#include "data/ConsultaSimples.h"

namespace kovan {

// Holds a statement, the rows its last run returned and a current row index that is -1 exactly
// when there are no rows. abre replaces the rows wholesale, fecha empties them, and navigation and
// lookup only use the rows kept in memory.
void ConsultaSimples::abre(db::Attachment &att, const db::Params &params)
{
    fecha();
    m_linhas = att.query(m_sql, params);
    m_aberta = true;
    m_atual = m_linhas.empty() ? -1 : 0;
}

void ConsultaSimples::fecha()
{
    m_linhas.clear();
    m_atual = -1;
    m_aberta = false;
}

void ConsultaSimples::vaiPara(int i)
{
    if (m_linhas.empty()) {
        m_atual = -1;
        return;
    }
    m_atual = qBound(0, i, quantidade() - 1);
}

QVariant ConsultaSimples::valor(const QString &coluna) const
{
    if (m_atual < 0)
        return {};
    return m_linhas[size_t(m_atual)].value(coluna);
}

int ConsultaSimples::procura(const QString &coluna, const QVariant &v) const
{
    // Compared as text, so the integer 5 and the text "5" match.
    const QString alvo = v.toString();
    for (int i = 0; i < quantidade(); ++i)
        if (m_linhas[size_t(i)].value(coluna).toString() == alvo)
            return i;
    return -1;
}

}  // namespace kovan
