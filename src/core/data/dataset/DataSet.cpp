// The program's dataset (see DataSet.h).
#include "data/dataset/DataSet.h"

#include "data/dataset/FormatoCampo.h"

#include <algorithm>
#include <stdexcept>

namespace kovan {
namespace {

bool textoCombina(const QVariant &valor, const QVariant &procurado, const OpcoesLocaliza &op)
{
    // Without options the comparison is exact; semCaixa ignores case and parcial matches a prefix,
    // so "sil" with both finds "Silva".
    if (!op.semCaixa && !op.parcial)
        return valoresIguais(valor, procurado);
    // A null or invalid value on either side falls back to valoresIguais, so a partial search
    // never treats null as empty text.
    if (valor.isNull() || !valor.isValid() || procurado.isNull() || !procurado.isValid())
        return valoresIguais(valor, procurado);
    const Qt::CaseSensitivity cs = op.semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString t = textoValor(valor), p = textoValor(procurado);
    return op.parcial ? t.startsWith(p, cs) : t.compare(p, cs) == 0;
}

}  // namespace

QVariant Registro::valor(const QString &campo) const
{
    const int i = m_ds.indiceCampo(campo);
    // A row shorter than the field list (on-demand fields not yet read) yields an invalid QVariant
    // instead of reading past its end.
    if (i < 0 || size_t(i) >= m_valores.size())
        return QVariant();
    return m_valores[size_t(i)];
}

DataSet::DataSet(QString nome, db::Attachment *att) : m_nome(std::move(nome)), m_att(att) {}

DataSet::~DataSet() = default;

void DataSet::setAttachment(db::Attachment *att)
{
    // The prepared statements belong to the previous attachment, so all four are dropped.
    m_att = att;
    m_stInsercao.reset();
    m_stAlteracao.reset();
    m_stExclusao.reset();
    m_stSobDemanda.reset();
}

void DataSet::setSql(const QString &sql) { m_sql = sql; }
void DataSet::setSqlInsercao(const QString &sql) { m_sqlInsercao = sql; }
void DataSet::setSqlAlteracao(const QString &sql) { m_sqlAlteracao = sql; }
void DataSet::setSqlExclusao(const QString &sql) { m_sqlExclusao = sql; }

void DataSet::defineAtualizacao(const QString &tabela, const QString &chave, const QStringList &colunas)
{
    QStringList sets, params;
    for (const QString &c : colunas) {
        sets << c + QStringLiteral(" = :") + c;
        params << QStringLiteral(":") + c;
    }
    // For table T, key ID and columns A, B this gives "update T set A = :A, B = :B where ID =
    // :OLD_ID", "insert into T (A, B) values (:A, :B)" and "delete from T where ID = :OLD_ID",
    // overwriting any earlier setSql* text.
    m_sqlAlteracao = QStringLiteral("update %1 set %2 where %3 = :OLD_%3").arg(tabela, sets.join(QStringLiteral(", ")), chave);
    m_sqlInsercao = QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(tabela, colunas.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    m_sqlExclusao = QStringLiteral("delete from %1 where %2 = :OLD_%2").arg(tabela, chave);
}

void DataSet::setConsultaChaveNova(const QString &campo, const QString &sql)
{
    m_campoChaveNova = campo.toUpper();
    m_sqlChaveNova = sql;
}

void DataSet::setParametro(const QString &nome, const QVariant &valor)
{
    // Names are kept upper case without a leading colon, so ":id" and "ID" name the same
    // parameter.
    QString n = nome.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    m_parametros[n] = valor;
}

QVariant DataSet::parametro(const QString &nome) const
{
    QString n = nome.toUpper();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    return m_parametros.value(n);
}

// --- fields

void DataSet::defineCampo(const Campo &campo)
{
    Campo c = campo;
    c.nome = c.nome.toUpper();
    for (Campo &d : m_declarados) {
        // Declaring a name again, in any case, replaces the earlier declaration where it stands
        // and keeps its position.
        if (d.nome == c.nome) {
            d = c;
            return;
        }
    }
    m_declarados.push_back(c);
}

void DataSet::defineCalculado(const Campo &campo, Calculo calculo)
{
    Campo c = campo;
    c.calculado = true;
    defineCampo(c);
    // Keyed by the upper-case name, which is how calculaLinha looks the calculation up from the
    // field.
    m_calculos.insert(c.nome.toUpper(), std::move(calculo));
}

void DataSet::defineLookup(const Campo &campo, const QString &campoChave, DataSet *fonte, const QString &campoFonte,
                           const QString &campoResultado)
{
    const QString nome = campo.nome.toUpper();
    m_lookups.insert(nome, Lookup{campoChave.toUpper(), fonte, campoFonte.toUpper(), campoResultado.toUpper()});
    // For each row, finds the first row of fonte whose campoFonte equals this row's campoChave and
    // returns its campoResultado; empty when fonte is null, closed or has no match.
    defineCalculado(campo, [fonte, campoChave, campoFonte, campoResultado](const Registro &r) -> QVariant {
        if (!fonte || !fonte->ativo())
            return QVariant();
        const int l = fonte->procura(campoFonte, r.valor(campoChave));
        return l < 0 ? QVariant() : fonte->valor(l, campoResultado);
    });
}

Campo *DataSet::campo(const QString &nome)
{
    // Fields built by the last open come first; a declared field not among them is returned as its
    // declaration, so changes to it take effect at the next open.
    const int i = indiceCampo(nome);
    if (i >= 0)
        return &m_campos[size_t(i)];
    for (Campo &d : m_declarados)
        if (d.nome == nome.toUpper())
            return &d;
    return nullptr;
}

int DataSet::indiceCampo(const QString &nome) const { return m_indiceCampos.value(nome.toUpper(), -1); }

int DataSet::posicaoRenomeada(const QString &nome) const
{
    const int c = indiceCampo(nome);
    // For a field renamed because its column name repeated, its 1-based column in the statement,
    // else 0: columns ID, NOME, ID give ID_1 at position 3.
    return c >= 0 && m_renomeados.contains(m_campos[size_t(c)].nome) ? m_colunaDoCampo[size_t(c)] + 1 : 0;
}

QStringList DataSet::nomesCampos() const
{
    QStringList r;
    for (const Campo &c : m_campos)
        r << c.nome;
    return r;
}

std::vector<int> DataSet::camposVisiveis() const
{
    std::vector<int> r;
    std::vector<bool> usado(m_campos.size(), false);
    // Fields named in m_ordemExibicao come first, skipping unknown, hidden or repeated names; the
    // remaining visible fields follow in field order.
    for (const QString &n : m_ordemExibicao) {
        const int i = indiceCampo(n);
        if (i >= 0 && m_campos[size_t(i)].visivel && !usado[size_t(i)]) {
            r.push_back(i);
            usado[size_t(i)] = true;
        }
    }
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].visivel && !usado[i])
            r.push_back(int(i));
    return r;
}

void DataSet::montaCampos(const QStringList &colunas)
{
    // Rebuilds the fields in this order: statement columns, declared stored fields the statement
    // lacks, calculated fields, then (with a statement) the fields read on demand; m_tamanhoLinha
    // covers all but the last group.
    m_campos.clear();
    m_indiceCampos.clear();
    m_colunaDoCampo.clear();
    m_renomeados.clear();
    auto declarado = [this](const QString &nome) -> const Campo * {
        for (const Campo &d : m_declarados)
            if (d.nome == nome)
                return &d;
        return nullptr;
    };
    auto acrescenta = [this](const Campo &c, int coluna) {
        m_indiceCampos.insert(c.nome, int(m_campos.size()));
        m_campos.push_back(c);
        m_colunaDoCampo.push_back(coluna);
    };
    // Columns of the statement, in order; a repeated name gets "_1", "_2", ...
    for (int i = 0; i < colunas.size(); ++i) {
        QString nome = colunas[i].toUpper();
        // Columns ID, NOME, ID become ID, NOME, ID_1; a third ID becomes ID_2.
        if (m_indiceCampos.contains(nome)) {
            int n = 1;
            while (m_indiceCampos.contains(nome + QLatin1Char('_') + QString::number(n)))
                ++n;
            nome += QLatin1Char('_') + QString::number(n);
            m_renomeados.insert(nome);
        }
        Campo c;
        // A declaration of the same name supplies caption, formats and kind, but a calculated one
        // never takes over a statement column; an undeclared column gets the default visibility.
        if (const Campo *d = declarado(nome); d && !d->calculado)
            c = *d;
        else
            c.visivel = m_visivelPadrao;
        c.nome = nome;
        acrescenta(c, i);
    }
    const bool comSql = !m_sql.trimmed().isEmpty();
    auto sobDemanda = [&](const QString &nome) {
        // Fields read on demand only count when there is a statement; an in-memory table holds all
        // its declared fields in every row.
        return comSql && std::any_of(m_camposSobDemanda.begin(), m_camposSobDemanda.end(),
                                     [&](const Campo &d) { return d.nome == nome; });
    };
    // Declared stored fields the statement lacks (in-memory tables: all of them).
    for (const Campo &d : m_declarados)
        if (!d.calculado && !m_indiceCampos.contains(d.nome) && !sobDemanda(d.nome))
            acrescenta(d, -1);
    for (const Campo &d : m_declarados)
        if (d.calculado && !m_indiceCampos.contains(d.nome))
            acrescenta(d, -1);
    // Last, the fields read on demand that the statement lacks: a row holds
    // them only once they were read (rows are m_tamanhoLinha values long until then).
    m_tamanhoLinha = m_campos.size();
    // Declared stored fields still missing here are the ones listed for on-demand reading; they
    // and any undeclared on-demand fields go after m_tamanhoLinha.
    if (comSql) {
        for (const Campo &d : m_declarados)
            if (!d.calculado && !m_indiceCampos.contains(d.nome))
                acrescenta(d, -1);
        for (const Campo &d : m_camposSobDemanda)
            if (!m_indiceCampos.contains(d.nome))
                acrescenta(d, -1);
    }
    // Flags each on-demand field (1) that rows lack until completed; m_temPendentes says whether
    // there is any.
    m_pendentes.assign(m_campos.size(), 0);
    for (size_t i = m_tamanhoLinha; i < m_campos.size(); ++i)
        m_pendentes[i] = 1;
    m_temPendentes = m_campos.size() > m_tamanhoLinha;
}

void DataSet::calculaLinha(std::vector<QVariant> &valores) const
{
    if (m_calculos.isEmpty())
        return;
    // Grown to m_tamanhoLinha so the calculations can read any field before the on-demand part.
    if (valores.size() < m_tamanhoLinha)
        valores.resize(m_tamanhoLinha);
    // Calculated fields are evaluated left to right in place, so a calculation sees new values of
    // calculated fields to its left and old ones to its right.
    for (size_t i = 0; i < m_tamanhoLinha; ++i) {
        if (!m_campos[i].calculado)
            continue;
        const auto it = m_calculos.constFind(m_campos[i].nome);
        if (it == m_calculos.constEnd())
            continue;
        try {
            // Registro wraps the row being computed, so r.valor reads this row, not the current
            // one.
            valores[i] = it.value()(Registro(*this, valores));
        } catch (const std::exception &) {
            valores[i] = QVariant();  // a calculation that fails leaves its field empty
        }
    }
}

void DataSet::recalcula()
{
    if (!ativo())
        return;
    for (auto &l : m_linhas)
        calculaLinha(l);
    if (editando())
        calculaLinha(m_buffer);
    // Calculated values may have changed, so the procura indices built from them are invalidated.
    invalidaIndices();
    notifica(Evento::Reiniciado);
}

// --- open and close

void DataSet::carregaLinhas(std::vector<std::vector<QVariant>> linhas)
{
    // Replaces every row of an open dataset; each row is padded or cut to the full field count and
    // marked complete, so no on-demand read happens for them.
    if (!ativo())
        throw std::logic_error("conjunto de dados fechado: " + m_nome.toStdString());
    // A pending edit is discarded, not saved.
    if (editando())
        cancela();
    for (auto &l : linhas) {
        l.resize(m_campos.size());
        calculaLinha(l);
    }
    m_linhas = std::move(linhas);
    m_completas.assign(m_linhas.size(), 1);
    invalidaIndices();
    m_linha = m_linhas.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_linhas.empty();
    m_modificado = false;
    notifica(Evento::Reiniciado);
    if (m_ganchos.depoisRolar)
        m_ganchos.depoisRolar(*this);
}

void DataSet::abre()
{
    if (ativo())
        return;
    // Runs before anything is read, so the hook can still change SQL, parameters or declarations.
    if (m_ganchos.antesAbrir)
        m_ganchos.antesAbrir(*this);
    // Each fetched row goes straight into its place among the fields (one copy
    // of the rows, never two).
    m_linhas.clear();
    if (!m_sql.trimmed().isEmpty()) {
        if (!m_att)
            throw db::Error(QStringLiteral("Conjunto de dados sem conexão: ") + m_nome);
        std::unique_ptr<db::Statement> proprio;
        db::Statement &st = m_att->comando(m_sql, nullptr, proprio);
        // Every parameter the statement names is bound; one never given to setParametro is bound
        // as an invalid QVariant.
        for (const QString &p : st.parameterNames())
            st.bind(p, m_parametros.value(p));
        st.execute(m_tr);
        // The fields are built after execute because the column names come from the executed
        // statement.
        montaCampos(st.columnNames());
        try {
            while (st.fetch()) {
                std::vector<QVariant> v(m_tamanhoLinha);
                // Only the first m_tamanhoLinha fields are filled; a field with no column (-1)
                // stays invalid until calculated.
                for (size_t c = 0; c < m_tamanhoLinha; ++c)
                    if (m_colunaDoCampo[c] >= 0)
                        v[c] = st.value(m_colunaDoCampo[c]);
                m_linhas.push_back(std::move(v));
            }
        } catch (...) {
            // A failed fetch leaves no partial rows, and since the state is still Inativo the
            // dataset stays closed.
            m_linhas.clear();
            throw;
        }
        st.close();
    } else {
        // Without SQL the dataset is an in-memory table of its declared fields and starts with no
        // rows.
        montaCampos(QStringList());
    }
    // Kinds not declared are taken from the first value that is not null.
    for (size_t c = 0; c < m_campos.size(); ++c) {
        // Only statement columns take a kind from the data; a column that is null in every row
        // becomes Texto, and fields without a column keep their declared kind.
        if (m_campos[c].tipo != TipoCampo::Desconhecido || m_colunaDoCampo[c] < 0)
            continue;
        for (const auto &l : m_linhas) {
            const QVariant &v = l[c];
            if (v.isValid() && !v.isNull()) {
                m_campos[c].tipo = tipoDoValor(v);
                break;
            }
        }
        if (m_campos[c].tipo == TipoCampo::Desconhecido)
            m_campos[c].tipo = TipoCampo::Texto;
    }
    m_estado = Estado::Navegando;
    m_modificado = false;
    // With on-demand fields every row starts incomplete (0); otherwise every row is complete (1).
    m_completas.assign(m_linhas.size(), m_temPendentes ? 0 : 1);
    for (auto &l : m_linhas)
        calculaLinha(l);
    invalidaIndices();
    m_linha = m_linhas.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_linhas.empty();
    // Observers get Reiniciado, then EstadoAlterado, before the depoisAbrir and depoisRolar hooks
    // run.
    notifica(Evento::Reiniciado);
    notifica(Evento::EstadoAlterado);
    if (m_ganchos.depoisAbrir)
        m_ganchos.depoisAbrir(*this);
    if (m_ganchos.depoisRolar)
        m_ganchos.depoisRolar(*this);
}

void DataSet::fecha()
{
    if (!ativo())
        return;
    // The hook still sees the dataset open with its rows.
    if (m_ganchos.antesFechar)
        m_ganchos.antesFechar(*this);
    // Fields and declarations survive closing; only rows, edit buffers, flags and position are
    // dropped.
    m_estado = Estado::Inativo;
    m_linhas.clear();
    m_completas.clear();
    m_buffer.clear();
    m_original.clear();
    m_modificado = false;
    m_linha = -1;
    m_eof = m_bof = true;
    invalidaIndices();
    notifica(Evento::Reiniciado);
    notifica(Evento::EstadoAlterado);
}

void DataSet::reabre()
{
    fecha();
    abre();
}

void DataSet::atualiza(const QString &campoChave)
{
    const int posicao = m_linha;
    // Tries to return to the same record after reopening: by the key field's value when campoChave
    // is given, else by row number clamped to the last row, so row 7 of a dataset that reopens
    // with 5 rows lands on row 4.
    const QVariant chave = (!campoChave.isEmpty() && m_linha >= 0) ? valor(campoChave) : QVariant();
    // Suspended so observers get a single Reiniciado and LinhaAtual at the end instead of every
    // event of the reopen and the move.
    suspendeExibicao();
    try {
        reabre();
        const bool achou = !campoChave.isEmpty() && chave.isValid() && localiza(campoChave, chave);
        if (!achou && posicao >= 0 && !m_linhas.empty())
            vaiPara(std::min(posicao, quantidade() - 1));
    } catch (...) {
        // The suspension is undone on failure too, so an error cannot leave observers silenced.
        retomaExibicao();
        throw;
    }
    retomaExibicao();
}

// --- walking

void DataSet::notifica(Evento e, int linha)
{
    // While suspended, events are dropped, not queued; retomaExibicao sends one Reiniciado and
    // LinhaAtual instead.
    if (m_suspensao > 0)
        return;
    const Notificacao n{e, linha};
    const auto copia = m_observadores;  // an observer may remove itself
    for (const auto &o : copia)
        o.second(n);
}

void DataSet::mudaEstado(Estado e)
{
    if (m_estado == e)
        return;
    m_estado = e;
    notifica(Evento::EstadoAlterado);
}

void DataSet::verificaNavegacao()
{
    if (!ativo())
        throw std::logic_error("conjunto de dados fechado: " + m_nome.toStdString());
    // Leaving an edited row saves it when a value changed and discards it otherwise, so any
    // navigation can throw from grava.
    if (editando()) {
        if (m_modificado)
            grava();
        else
            cancela();
    }
}

void DataSet::moveParaLinha(int linha, bool forcaGancho)
{
    const bool mudou = linha != m_linha;
    m_linha = linha;
    // The LinhaAtual event and the depoisRolar hook fire only on an actual move, unless
    // forcaGancho is set.
    if (mudou || forcaGancho) {
        notifica(Evento::LinhaAtual, m_linha);
        if (m_ganchos.depoisRolar)
            m_ganchos.depoisRolar(*this);
    }
}

void DataSet::primeiro()
{
    verificaNavegacao();
    // On an empty dataset the row becomes -1 and both bof and eof are true.
    moveParaLinha(m_linhas.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_linhas.empty();
}

void DataSet::ultimo()
{
    verificaNavegacao();
    // quantidade() - 1 is -1 on an empty dataset, which leaves no current row.
    moveParaLinha(quantidade() - 1);
    m_eof = true;
    m_bof = m_linhas.empty();
}

void DataSet::proximo()
{
    verificaNavegacao();
    // At the last row the cursor stays put and only eof is set.
    if (m_linha + 1 >= quantidade()) {
        m_eof = true;
        return;
    }
    m_bof = false;
    m_eof = false;
    moveParaLinha(m_linha + 1);
}

void DataSet::anterior()
{
    verificaNavegacao();
    if (m_linha <= 0) {
        m_bof = true;
        return;
    }
    m_bof = false;
    m_eof = false;
    moveParaLinha(m_linha - 1);
}

void DataSet::vaiPara(int linha)
{
    verificaNavegacao();
    // Unlike localiza, an absent row throws std::out_of_range instead of returning false.
    if (linha < 0 || linha >= quantidade())
        throw std::out_of_range("linha inexistente em " + m_nome.toStdString());
    m_bof = m_eof = false;
    moveParaLinha(linha);
}

bool DataSet::localiza(const QString &campo, const QVariant &valor, OpcoesLocaliza op)
{
    return localiza(QStringList{campo}, QVariantList{valor}, op);
}

bool DataSet::localiza(const QStringList &campos, const QVariantList &valores, OpcoesLocaliza op)
{
    verificaNavegacao();
    std::vector<int> indices;
    for (const QString &c : campos) {
        const int i = indiceCampo(c);
        if (i < 0)
            throw std::logic_error("campo inexistente: " + c.toStdString());
        indices.push_back(i);
        // A searched field read on demand is first completed on every row, so the comparison sees
        // read values.
        if (pendente(i))
            for (int l = 0; l < quantidade(); ++l)
                completaLinha(l);
    }
    // A linear scan: the first row where every listed field matches wins; with fewer values than
    // fields, the missing ones compare as an invalid QVariant.
    for (int l = 0; l < quantidade(); ++l) {
        bool ok = true;
        for (size_t k = 0; k < indices.size() && ok; ++k)
            ok = textoCombina(valorGuardado(l, indices[k]), valores.value(int(k)), op);
        if (ok) {
            m_bof = m_eof = false;
            moveParaLinha(l);
            return true;
        }
    }
    return false;
}

int DataSet::procura(const QString &campo, const QVariant &valor) const
{
    const int c = indiceCampo(campo);
    // Unlike localiza, procura leaves the cursor and any pending edit alone and returns -1 for an
    // unknown field or a closed dataset.
    if (c < 0 || !ativo())
        return -1;
    if (pendente(c))
        for (int l = 0; l < quantidade(); ++l)
            completaParaLeitura(l, c);
    // A hash index per field is built on first use and reused until invalidated.
    auto it = m_indices.find(c);
    if (it == m_indices.end()) {
        QMultiHash<QString, int> indice;
        for (int l = quantidade() - 1; l >= 0; --l)
            indice.insert(chaveValor(valorGuardado(l, c)), l);
        it = m_indices.insert(c, indice);
    }
    int melhor = -1;
    const QString chave = chaveValor(valor);
    // Rows with the same chaveValor are only candidates; each is confirmed with valoresIguais and
    // the lowest matching row is returned.
    for (auto i = it->constFind(chave); i != it->constEnd() && i.key() == chave; ++i) {
        const int l = i.value();
        if ((melhor < 0 || l < melhor) && valoresIguais(valorGuardado(l, c), valor))
            melhor = l;
    }
    return melhor;
}

// --- values

std::vector<QVariant> &DataSet::linhaAtiva()
{
    // During an edit the buffer stands for the current row, so reads and writes go to it rather
    // than the stored row.
    if (editando())
        return m_buffer;
    if (m_linha < 0)
        throw std::logic_error("nenhum registro atual em " + m_nome.toStdString());
    return m_linhas[size_t(m_linha)];
}

// Shares the non-const lookup, including its throw when there is no current row.
const std::vector<QVariant> &DataSet::linhaAtiva() const { return const_cast<DataSet *>(this)->linhaAtiva(); }

QVariant DataSet::valor(const QString &campo) const
{
    const int c = indiceCampo(campo);
    if (c < 0 || !ativo() || (m_linha < 0 && !editando()))
        return QVariant();
    // An on-demand field is read into the current row before its value is taken.
    completaParaLeitura(m_linha, c);
    const std::vector<QVariant> &l = linhaAtiva();
    return size_t(c) < l.size() ? l[size_t(c)] : QVariant();
}

QVariant DataSet::valor(int linha, int campo) const
{
    if (linha < 0 || linha >= quantidade() || campo < 0 || campo >= quantidadeCampos())
        return QVariant();
    // The row being edited is read from the buffer, so unsaved changes show.
    if (editando() && linha == m_linha)
        return m_buffer[size_t(campo)];
    completaParaLeitura(linha, campo);
    return valorGuardado(linha, campo);
}

QVariant DataSet::valor(int linha, const QString &campo) const { return valor(linha, indiceCampo(campo)); }

QVariant DataSet::valorOriginal(const QString &campo) const
{
    const int c = indiceCampo(campo);
    if (c < 0 || !ativo())
        return QVariant();
    // While editing, the value from before the edit; otherwise simply the current value.
    if (editando())
        return size_t(c) < m_original.size() ? m_original[size_t(c)] : QVariant();
    return valor(campo);
}

QString DataSet::texto(const QString &campo) const
{
    const int c = indiceCampo(campo);
    return c < 0 ? QString() : textoExibicao(valor(campo), m_campos[size_t(c)]);
}

QString DataSet::texto(int linha, int campo) const
{
    if (campo < 0 || campo >= quantidadeCampos())
        return QString();
    return textoExibicao(valor(linha, campo), m_campos[size_t(campo)]);
}

const std::vector<QVariant> &DataSet::valoresLinha(int linha) const
{
    if (editando() && linha == m_linha)
        return m_buffer;
    // A failure to complete the row is swallowed and the row is returned as it stands; an
    // out-of-range row throws from at().
    if (m_temPendentes && linha >= 0 && linha < quantidade()) {
        try {
            completaLinha(linha);
        } catch (const std::exception &) {
        }
    }
    return m_linhas.at(size_t(linha));
}

void DataSet::setValor(const QString &campo, const QVariant &valor)
{
    const int c = indiceCampo(campo);
    if (c < 0)
        throw std::logic_error("campo inexistente em " + m_nome.toStdString() + ": " + campo.toStdString());
    // Calculated fields reject writes; any other write starts an edit when none is under way.
    if (m_campos[size_t(c)].calculado)
        throw std::logic_error("campo calculado não pode ser alterado: " + campo.toStdString());
    if (!editando())
        edita();
    m_buffer[size_t(c)] = valor;
    m_modificado = true;
    if (m_ganchos.aoAlterarCampo)
        m_ganchos.aoAlterarCampo(*this, m_campos[size_t(c)].nome);
    // Recalculated after the aoAlterarCampo hook, so values the hook set are included.
    calculaLinha(m_buffer);
    notifica(Evento::LinhaAlterada, m_linha);
}

// --- observers

int DataSet::adicionaObservador(Observador obs)
{
    // Ids only increase and are never reused, so a removed id cannot match a later observer.
    const int id = m_proximoObservador++;
    m_observadores.emplace_back(id, std::move(obs));
    return id;
}

void DataSet::removeObservador(int id)
{
    for (auto it = m_observadores.begin(); it != m_observadores.end(); ++it) {
        if (it->first == id) {
            // An unknown id is ignored.
            m_observadores.erase(it);
            return;
        }
    }
}

// Calls nest: each suspendeExibicao needs its own retomaExibicao.
void DataSet::suspendeExibicao() { ++m_suspensao; }

void DataSet::retomaExibicao()
{
    // An unmatched call is ignored; the call that ends the suspension sends Reiniciado then
    // LinhaAtual so observers catch up on what they missed.
    if (m_suspensao > 0 && --m_suspensao == 0) {
        notifica(Evento::Reiniciado);
        notifica(Evento::LinhaAtual, m_linha);
    }
}

}  // namespace kovan
