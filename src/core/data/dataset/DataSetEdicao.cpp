// The dataset's editing: the edit buffer, new rows, posting through the
// insert/update/delete statements, cancelling and deleting (see DataSet.h).
#include "data/dataset/DataSet.h"

#include <algorithm>
#include <stdexcept>

namespace kovan {

// Refuses a closed dataset or one with no current row, and does nothing while an edit or insert is
// already pending. The hooks run around taking the buffer, so an exception from antesEditar leaves
// the dataset browsing.
void DataSet::edita()
{
    if (!ativo())
        throw std::logic_error("conjunto de dados fechado: " + m_nome.toStdString());
    if (editando())
        return;
    if (m_linha < 0)
        throw std::logic_error("nenhum registro para editar em " + m_nome.toStdString());
    // Every column is written back: the ones read on demand are read (again) first,
    // so that the update writes what the table holds now, not what was shown earlier.
    if (m_temPendentes)
        m_completas[size_t(m_linha)] = 0;
    completaLinha(m_linha);
    // Runs after the columns read on demand are re-read, so the hook sees the row's current
    // values.
    if (m_ganchos.antesEditar)
        m_ganchos.antesEditar(*this);
    m_buffer = m_linhas[size_t(m_linha)];
    // A stored row may be shorter than the field list, since fields on demand come after the
    // others. Resizing gives every field of the open dataset a slot in the buffer.
    m_buffer.resize(m_campos.size());
    // This snapshot supplies the ":OLD_" parameters when grava applies the update.
    m_original = m_buffer;
    m_modificado = false;
    mudaEstado(Estado::Editando);
    if (m_ganchos.depoisEditar)
        m_ganchos.depoisEditar(*this);
}

void DataSet::novaLinha(bool noFim)
{
    verificaNavegacao();
    // Picks where the new row goes. Appending to 5 rows gives 5. Otherwise it is the current row,
    // or 0 when the dataset is empty and m_linha is -1.
    const int posicao = noFim ? quantidade() : std::max(m_linha, 0);
    if (m_ganchos.antesInserir)
        m_ganchos.antesInserir(*this);
    m_buffer.assign(m_campos.size(), QVariant());
    m_original = m_buffer;
    // A placeholder row is stored at once, so observers and row indexes see it while it is edited.
    // cancela erases it again.
    m_linhas.insert(m_linhas.begin() + posicao, m_buffer);
    m_completas.insert(m_completas.begin() + posicao, 1);  // a new row has every value in its buffer
    invalidaIndices();
    m_linha = posicao;
    m_bof = m_eof = false;
    // The state is set directly rather than through mudaEstado, so observers hear LinhaInserida,
    // then EstadoAlterado, then LinhaAtual, in that order.
    m_estado = Estado::Inserindo;
    notifica(Evento::LinhaInserida, posicao);
    notifica(Evento::EstadoAlterado);
    notifica(Evento::LinhaAtual, posicao);
    if (m_ganchos.aoNovoRegistro)
        m_ganchos.aoNovoRegistro(*this);
    // Calculated fields are computed after aoNovoRegistro, so they see the defaults it assigned.
    calculaLinha(m_buffer);
    m_modificado = false;  // defaults alone do not make the row worth saving
    if (m_ganchos.depoisInserir)
        m_ganchos.depoisInserir(*this);
    if (m_ganchos.depoisRolar)
        m_ganchos.depoisRolar(*this);
}

void DataSet::insere()
{
    if (!ativo())
        throw std::logic_error("conjunto de dados fechado: " + m_nome.toStdString());
    novaLinha(false);
}

void DataSet::acrescenta()
{
    if (!ativo())
        throw std::logic_error("conjunto de dados fechado: " + m_nome.toStdString());
    novaLinha(true);
}

// An empty statement makes this a no-op, so a dataset without that statement does not write. The
// prepared statement is reused until the text changes.
void DataSet::executaAtualizacao(const QString &sql, std::unique_ptr<db::Statement> &preparado, QString &preparadoSql,
                                 const std::vector<QVariant> &novos, const std::vector<QVariant> &antigos)
{
    if (sql.trimmed().isEmpty())
        return;
    if (!m_att)
        throw db::Error(QStringLiteral("Conjunto de dados sem conexão: ") + m_nome);
    if (!preparado || preparadoSql != sql) {
        preparado = std::make_unique<db::Statement>(*m_att, sql);
        preparadoSql = sql;
    }
    db::Statement &st = *preparado;
    st.clearBindings();
    for (const QString &p : st.parameterNames()) {
        QVariant v;
        int c = -1;
        // ":OLD_X" takes field X from antigos and ":X" takes it from novos. Calculated fields and
        // unknown names fall through to the dataset's parameters. A field past the end of the
        // vector binds null.
        if (p.startsWith(QStringLiteral("OLD_")) && (c = indiceCampo(p.mid(4))) >= 0 && !m_campos[size_t(c)].calculado)
            v = size_t(c) < antigos.size() ? antigos[size_t(c)] : QVariant();
        else if ((c = indiceCampo(p)) >= 0 && !m_campos[size_t(c)].calculado)
            v = size_t(c) < novos.size() ? novos[size_t(c)] : QVariant();
        else
            v = m_parametros.value(p);
        st.bind(p, v);
    }
    // Runs inside m_tr when one is set; otherwise the statement commits on its own.
    st.execute(m_tr);
}

// If antesGravar cancels, or the statement throws db::Error, the buffer and the editing state are
// left untouched.
bool DataSet::grava()
{
    if (!editando())
        return true;
    try {
        if (m_ganchos.antesGravar)
            m_ganchos.antesGravar(*this);
    } catch (const Cancelado &) {
        return false;
    }
    const bool inserindo = m_estado == Estado::Inserindo;
    if (inserindo) {
        // For a new row m_original is all null, so any ":OLD_" parameters bind null.
        executaAtualizacao(m_sqlInsercao, m_stInsercao, m_prepInsercao, m_buffer, m_original);
        // The row is in the database now: a failure to learn its id must not leave
        // the insert pending (a second post would insert it again).
        if (!m_sqlChaveNova.isEmpty() && indiceCampo(m_campoChaveNova) >= 0 && m_att) {
            try {
                std::unique_ptr<db::Statement> proprio;
                db::Statement &st = m_att->comando(m_sqlChaveNova, nullptr, proprio);
                for (const QString &p : st.parameterNames()) {
                    const int c = indiceCampo(p);
                    // Parameters named after fields take the buffer's values; any other parameter
                    // takes the dataset's value.
                    st.bind(p, c >= 0 ? m_buffer[size_t(c)] : m_parametros.value(p));
                }
                st.execute(m_tr);
                // Only the first value of the first row is used. With no row, the key field keeps
                // whatever the buffer held.
                if (st.fetch())
                    m_buffer[size_t(indiceCampo(m_campoChaveNova))] = st.value(0);
                st.close();
            } catch (const db::Error &) {
            }
        }
    } else {
        executaAtualizacao(m_sqlAlteracao, m_stAlteracao, m_prepAlteracao, m_buffer, m_original);
    }
    // Recomputed so calculated fields reflect a key that was just assigned.
    calculaLinha(m_buffer);
    m_linhas[size_t(m_linha)] = m_buffer;
    m_buffer.clear();
    m_original.clear();
    m_modificado = false;
    // Values changed, so the value indexes used by procura are rebuilt on demand.
    invalidaIndices();
    mudaEstado(Estado::Navegando);
    notifica(Evento::LinhaAlterada, m_linha);
    if (m_ganchos.depoisGravar)
        m_ganchos.depoisGravar(*this);
    return true;
}

void DataSet::cancela()
{
    if (!editando())
        return;
    if (m_ganchos.antesCancelar)
        m_ganchos.antesCancelar(*this);
    const bool inserindo = m_estado == Estado::Inserindo;
    m_buffer.clear();
    m_original.clear();
    m_modificado = false;
    mudaEstado(Estado::Navegando);
    // Cancelling an insert removes its placeholder. After appending to 3 rows, cancelling removes
    // index 3, and the current row becomes min(3, 2) = 2.
    if (inserindo) {
        const int l = m_linha;
        m_linhas.erase(m_linhas.begin() + l);
        m_completas.erase(m_completas.begin() + l);
        invalidaIndices();
        notifica(Evento::LinhaRemovida, l);
        m_linha = m_linhas.empty() ? -1 : std::min(l, quantidade() - 1);
        m_eof = m_linhas.empty();
        m_bof = m_linhas.empty();
        notifica(Evento::LinhaAtual, m_linha);
    } else {
        notifica(Evento::LinhaAlterada, m_linha);
    }
    if (m_ganchos.depoisCancelar)
        m_ganchos.depoisCancelar(*this);
    // Only a cancelled insert moves the current row, so only then does depoisRolar run.
    if (inserindo && m_ganchos.depoisRolar)
        m_ganchos.depoisRolar(*this);
}

bool DataSet::exclui()
{
    if (!ativo())
        throw std::logic_error("conjunto de dados fechado: " + m_nome.toStdString());
    // Deleting a pending insert just discards it and counts as success.
    if (m_estado == Estado::Inserindo) {
        cancela();
        return true;
    }
    if (m_linha < 0)
        return false;
    // A pending edit is dropped, so the delete uses the stored values.
    if (m_estado == Estado::Editando)
        cancela();
    try {
        if (m_ganchos.antesExcluir)
            m_ganchos.antesExcluir(*this);
    } catch (const Cancelado &) {
        return false;
    }
    if (m_linha < 0)  // a hook may have emptied or re-read the dataset
        return false;
    const std::vector<QVariant> linha = m_linhas[size_t(m_linha)];
    // The row is copied above because it is erased below. Passing it as both new and old values
    // makes ":NAME" and ":OLD_NAME" bind the same stored values.
    executaAtualizacao(m_sqlExclusao, m_stExclusao, m_prepExclusao, linha, linha);
    const int l = m_linha;
    m_linhas.erase(m_linhas.begin() + l);
    m_completas.erase(m_completas.begin() + l);
    invalidaIndices();
    notifica(Evento::LinhaRemovida, l);
    if (m_ganchos.depoisExcluir)
        m_ganchos.depoisExcluir(*this);
    // A value that no target can equal, so moveParaLinha sees a change even when the new current
    // row is the same index l.
    m_linha = -2;
    moveParaLinha(m_linhas.empty() ? -1 : std::min(l, quantidade() - 1));
    // Deleting the last of 3 rows leaves 2 rows, with the current row at 1 and eof true because 2
    // >= 2.
    m_eof = m_linhas.empty() || l >= quantidade();
    m_bof = m_linhas.empty();
    return true;
}

}  // namespace kovan
