// The generic item model over a DataSet (see ModeloDataSet.h).
#include "widgets/ModeloDataSet.h"

#include "data/dataset/FormatoCampo.h"

#include <QDateTime>
#include <QFont>
#include <algorithm>

namespace kovan::gui {

namespace {

// What an editor typed, converted to the field's kind. Throws nothing: a text
// that is not a number or a date is stored as null.
QVariant valorDigitado(const QVariant &v, const Campo &c)
{
    // An invalid value or a text of only spaces clears the field (null), whatever the field's
    // kind.
    if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QVariant();
    // Values that arrive already typed (from a check box or a typed editor) are stored as they
    // come; only text is converted.
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString t = v.toString().trimmed();
    switch (c.tipo) {
    case TipoCampo::Inteiro:
    case TipoCampo::Real:
        return numeroDigitado(t, c.tipo);
    case TipoCampo::Data: {
        // The formats go from the longest to the shortest, so a text with hours and minutes but no
        // seconds fails the first and is taken by the second, and a bare day/month/year falls
        // through to the third.
        for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
            const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
            if (d.isValid())
                return d;
        }
        // A text that matches none of the formats becomes null rather than an error.
        return QVariant();
    }
    default:
        return t;
    }
}

}  // namespace

// The observer is registered before the first remonta so that no notification between reading the
// shape and listening can be lost; the destructor removes it by the returned id, so the dataset
// must outlive the model.
ModeloDataSet::ModeloDataSet(DataSet *ds, QObject *parent) : QAbstractTableModel(parent), m_ds(ds)
{
    m_observador = m_ds->adicionaObservador([this](const DataSet::Notificacao &n) { ouve(n); });
    remonta();
}

ModeloDataSet::~ModeloDataSet() { m_ds->removeObservador(m_observador); }

// Column and row counts are taken only while the dataset is open; a closed dataset shows an empty
// grid with no columns.
void ModeloDataSet::remonta()
{
    m_colunas = m_ds->ativo() ? m_ds->camposVisiveis() : std::vector<int>{};
    m_linhas = m_ds->ativo() ? m_ds->quantidade() : 0;
    // Marks are row numbers: they mean nothing once the rows were re-read.
    m_marcadas.clear();
}

// Maps each dataset notification onto the matching model signal, so views never need to be told
// about the dataset directly.
void ModeloDataSet::ouve(const DataSet::Notificacao &n)
{
    switch (n.evento) {
    case DataSet::Evento::Reiniciado:
        beginResetModel();
        remonta();
        endResetModel();
        emit marcasMudaram();
        break;
    case DataSet::Evento::LinhaInserida: {
        // A position past the end is clamped to an append: with 5 rows and a notified position of
        // 9, the new row goes in at 5.
        const int l = std::clamp(n.linha, 0, m_linhas);
        beginInsertRows({}, l, l);
        ++m_linhas;
        QSet<int> novas;
        // Marks at or after the new row move down one: marks {1, 3} with an insert at 2 become {1,
        // 4}.
        for (int m : std::as_const(m_marcadas))
            novas.insert(m >= l ? m + 1 : m);
        m_marcadas = novas;
        endInsertRows();
        break;
    }
    case DataSet::Evento::LinhaRemovida: {
        // A position outside the rows the model knows is ignored rather than passed to
        // beginRemoveRows.
        if (n.linha < 0 || n.linha >= m_linhas)
            break;
        beginRemoveRows({}, n.linha, n.linha);
        --m_linhas;
        QSet<int> novas;
        // The removed row's mark is dropped and later marks move up: marks {1, 3, 4} with row 3
        // removed become {1, 3}.
        for (int m : std::as_const(m_marcadas))
            if (m != n.linha)
                novas.insert(m > n.linha ? m - 1 : m);
        m_marcadas = novas;
        endRemoveRows();
        break;
    }
    case DataSet::Evento::LinhaAlterada:
        // A changed row repaints every visible column, since any field in it may have changed.
        if (n.linha >= 0 && n.linha < m_linhas && !m_colunas.empty())
            emit dataChanged(index(n.linha, 0), index(n.linha, int(m_colunas.size()) - 1));
        break;
    case DataSet::Evento::LinhaAtual:
        emit linhaAtualMudou(n.linha);
        break;
    case DataSet::Evento::EstadoAlterado:
        break;
    }
}

// Maps a view column to the dataset's field through m_colunas, which holds only visible field
// indexes.
const Campo *ModeloDataSet::campoDaColuna(int coluna) const
{
    if (coluna < 0 || coluna >= int(m_colunas.size()))
        return nullptr;
    return &m_ds->campo(m_colunas[size_t(coluna)]);
}

int ModeloDataSet::colunaDoCampo(const QString &nome) const
{
    // A name the dataset knows but that is hidden, or an unknown name, finds nothing in m_colunas
    // and gives -1.
    const int c = m_ds->indiceCampo(nome);
    const auto it = std::find(m_colunas.begin(), m_colunas.end(), c);
    return it == m_colunas.end() ? -1 : int(it - m_colunas.begin());
}

void ModeloDataSet::setMarcacao(bool ligada)
{
    m_marcacao = ligada;
    // Turning marking on or off always drops the current marks.
    limpaMarcas();
}

void ModeloDataSet::marca(int linha, bool marcada)
{
    if (!m_marcacao || linha < 0 || linha >= m_linhas)
        return;
    // Re-marking an already marked row (or unmarking an unmarked one) emits nothing.
    if (marcada == m_marcadas.contains(linha))
        return;
    if (marcada)
        m_marcadas.insert(linha);
    else
        m_marcadas.remove(linha);
    if (!m_colunas.empty())
        emit dataChanged(index(linha, 0), index(linha, int(m_colunas.size()) - 1));
    emit marcasMudaram();
}

void ModeloDataSet::alternaMarca(int linha) { marca(linha, !marcada(linha)); }

void ModeloDataSet::limpaMarcas()
{
    if (m_marcadas.isEmpty())
        return;
    m_marcadas.clear();
    if (m_linhas > 0 && !m_colunas.empty())
        emit dataChanged(index(0, 0), index(m_linhas - 1, int(m_colunas.size()) - 1));
    emit marcasMudaram();
}

QList<int> ModeloDataSet::marcadas() const
{
    // The set has no order, so the rows are sorted before being returned.
    QList<int> r(m_marcadas.begin(), m_marcadas.end());
    std::sort(r.begin(), r.end());
    return r;
}

int ModeloDataSet::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_linhas; }

int ModeloDataSet::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_colunas.size()); }

void ModeloDataSet::setEstiloCelula(EstiloCelulaFn estilo)
{
    m_estilo = std::move(estilo);
    // Only the style roles are announced, so views repaint without re-reading text.
    if (m_linhas > 0 && !m_colunas.empty())
        emit dataChanged(index(0, 0), index(m_linhas - 1, int(m_colunas.size()) - 1),
                         {Qt::ForegroundRole, Qt::BackgroundRole, Qt::FontRole});
}

QVariant ModeloDataSet::data(const QModelIndex &index, int role) const
{
    const Campo *c = campoDaColuna(index.column());
    // Both the model's own count and the dataset's are checked, so a read arriving before a
    // row-count notification cannot reach past the dataset's rows.
    if (!c || index.row() < 0 || index.row() >= m_linhas || index.row() >= m_ds->quantidade())
        return QVariant();
    const int campo = m_colunas[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        const QString texto = m_ds->texto(index.row(), campo);
        return c->mascara.isEmpty() ? texto : aplicaMascara(c->mascara, texto);
    }
    case Qt::EditRole: {
        const QVariant v = m_ds->valor(index.row(), campo);
        // Real and date fields are edited as the dataset's formatted text, which valorDigitado
        // parses back on setData; a null value of the other kinds is given as an empty string so
        // the editor gets text.
        if (c->tipo == TipoCampo::Real || c->tipo == TipoCampo::Data)
            return m_ds->texto(index.row(), campo);
        return v.isNull() ? QVariant(QString()) : v;
    }
    case Qt::ForegroundRole:
        // The cell style's text colour wins over the per-row colour; each is used only when it
        // yields a valid colour.
        if (m_estilo) {
            const QColor cor = m_estilo(*m_ds, index.row(), *c).texto;
            if (cor.isValid())
                return cor;
        }
        if (m_cor) {
            const QColor cor = m_cor(*m_ds, index.row());
            if (cor.isValid())
                return cor;
        }
        return QVariant();
    case Qt::BackgroundRole:
        // A marked row's fixed background takes precedence over any cell style's background.
        if (m_marcadas.contains(index.row()))
            return QColor(0xC0, 0xD8, 0xF0);
        if (m_estilo) {
            const QColor fundo = m_estilo(*m_ds, index.row(), *c).fundo;
            if (fundo.isValid())
                return fundo;
        }
        return QVariant();
    case Qt::FontRole:
        if (m_estilo) {
            const EstiloCelula e = m_estilo(*m_ds, index.row(), *c);
            // A plain style (neither bold nor italic) returns no font, so the view keeps its own.
            if (e.negrito || e.italico) {
                QFont f;
                f.setBold(e.negrito);
                f.setItalic(e.italico);
                return f;
            }
        }
        return QVariant();
    case Qt::CheckStateRole:
        // The check box for marking shows only in the first column.
        if (m_marcacao && index.column() == 0)
            return m_marcadas.contains(index.row()) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        if (c->tipo == TipoCampo::Real || c->tipo == TipoCampo::Inteiro)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

bool ModeloDataSet::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const Campo *c = campoDaColuna(index.column());
    if (!c)
        return false;
    // Marking through the check box works even on a read-only model and always reports success.
    if (role == Qt::CheckStateRole && m_marcacao && index.column() == 0) {
        marca(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role != Qt::EditRole || !m_editavel || c->somenteLeitura || c->calculado)
        return false;
    // Edits go through the dataset's current row, so it is moved there first; if it still is not
    // on that row afterwards, the edit is dropped.
    if (m_ds->linha() != index.row())
        m_ds->vaiPara(index.row());
    if (m_ds->linha() != index.row())
        return false;
    QVariant v = valorDigitado(value, *c);
    // Masks are applied only to text, after conversion, so the stored value already has the mask's
    // form.
    if (!c->mascara.isEmpty() && v.typeId() == QMetaType::QString)
        v = aplicaMascara(c->mascara, v.toString());
    m_ds->setValor(c->nome, v);
    return true;
}

QVariant ModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const Campo *c = campoDaColuna(section);
    return c ? c->tituloOuNome() : QVariant();
}

Qt::ItemFlags ModeloDataSet::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const Campo *c = campoDaColuna(index.column());
    // The editable flag mirrors exactly the conditions setData checks, so views offer editors only
    // where the write would be accepted.
    if (c && m_editavel && !c->somenteLeitura && !c->calculado)
        f |= Qt::ItemIsEditable;
    if (m_marcacao && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace kovan::gui
