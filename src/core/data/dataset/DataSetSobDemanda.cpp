// The dataset's on-demand columns: columns a list leaves out of its statement
// and reads for one row when that row's value is first asked for (see DataSet.h).
#include "data/dataset/DataSet.h"

namespace kovan {

void DataSet::defineSobDemanda(const QString &sqlLinha, const std::vector<Campo> &campos)
{
    m_sqlSobDemanda = sqlLinha;
    m_stSobDemanda.reset();
    m_camposSobDemanda.clear();
    for (Campo c : campos) {
        c.nome = c.nome.toUpper();
        c.calculado = false;
        m_camposSobDemanda.push_back(c);
    }
}

bool DataSet::sobDemanda(const QString &campo) const { return pendente(indiceCampo(campo)); }

const QVariant &DataSet::valorGuardado(int linha, int campo) const
{
    static const QVariant nulo;
    const std::vector<QVariant> &l = m_linhas[size_t(linha)];
    return size_t(campo) < l.size() ? l[size_t(campo)] : nulo;
}

bool DataSet::pendente(int campo) const
{
    return m_temPendentes && campo >= 0 && size_t(campo) < m_pendentes.size() && m_pendentes[size_t(campo)];
}

void DataSet::completaLinha(int linha) const
{
    if (!m_temPendentes || linha < 0 || size_t(linha) >= m_completas.size() || m_completas[size_t(linha)])
        return;
    if (!m_att)
        throw db::Error(QStringLiteral("Conjunto de dados sem conexão: ") + m_nome);
    if (!m_stSobDemanda)
        m_stSobDemanda = std::make_unique<db::Statement>(*m_att, m_sqlSobDemanda);
    db::Statement &st = *m_stSobDemanda;
    auto &valores = const_cast<std::vector<QVariant> &>(m_linhas[size_t(linha)]);
    st.clearBindings();
    for (const QString &p : st.parameterNames()) {
        const int c = indiceCampo(p);
        st.bind(p, c >= 0 && size_t(c) < valores.size() && !m_campos[size_t(c)].calculado ? valores[size_t(c)]
                                                                                           : m_parametros.value(p));
    }
    st.execute(m_tr);
    try {
        if (st.fetch()) {
            valores.resize(m_campos.size());
            const QStringList colunas = st.columnNames();
            for (int i = 0; i < colunas.size(); ++i) {
                const int c = indiceCampo(colunas[i]);
                if (pendente(c))
                    valores[size_t(c)] = st.value(i);
            }
        }
    } catch (...) {
        st.close();
        throw;
    }
    st.close();
    m_completas[size_t(linha)] = 1;
    // Calculated fields may read them; an index of procura() may hold their old nulls.
    const_cast<DataSet *>(this)->calculaLinha(valores);
    invalidaIndices();
}

void DataSet::completaParaLeitura(int linha, int campo) const
{
    if (!pendente(campo) || (editando() && linha == m_linha))
        return;
    try {
        completaLinha(linha);
    } catch (const std::exception &) {
        // read again on the next request; the value reads as empty meanwhile
    }
}

}  // namespace kovan
