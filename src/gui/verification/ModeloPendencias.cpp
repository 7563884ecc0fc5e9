// Item model of the check's result list (see ModeloPendencias.h).
#include "verification/ModeloPendencias.h"

#include <QBrush>

namespace kovan::gui {

// The list is held by reference, so it must outlive the model, and its aoAdicionar and aoLimpar
// callbacks are overwritten here, so any callbacks the list had before are lost.
ModeloPendencias::ModeloPendencias(verificacao::ListaPendencias &lista, QObject *parent)
    : QAbstractTableModel(parent), m_lista(lista)
{
    m_lista.aoAdicionar = [this](const verificacao::Pendencia &) {
        // The callback runs after the row is already in the list. With quantidade() at 5 after an
        // add, the new row is 4, and begin and end are called back to back to announce it.
        const int n = m_lista.quantidade() - 1;
        beginInsertRows({}, n, n);
        endInsertRows();
    };
    // Clearing the list invalidates every row at once, so views get a full reset instead of a
    // removal range.
    m_lista.aoLimpar = [this] {
        beginResetModel();
        endResetModel();
    };
}

int ModeloPendencias::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : m_lista.quantidade(); }

int ModeloPendencias::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : 4; }

QVariant ModeloPendencias::data(const QModelIndex &i, int papel) const
{
    // Rejects rows past the end, in case a view asks for a row the list no longer has.
    if (!i.isValid() || i.row() >= m_lista.quantidade())
        return {};
    const verificacao::Pendencia &p = m_lista.linhas()[size_t(i.row())];
    if (papel == Qt::DisplayRole) {
        switch (i.column()) {
        case 0: return p.Tipo;
        case 1: return p.Campo;
        case 2: return p.Mensagem;
        case 3: return p.Problema;
        default: return {};
        }
    }
    // The colour depends only on erro(), so all four cells of a row share it: black for error
    // rows, blue for the rest.
    if (papel == Qt::ForegroundRole)
        return QBrush(p.erro() ? Qt::black : Qt::blue);
    return {};
}

QVariant ModeloPendencias::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    // The fourth column's title is a single space, so its header shows no text but still has a
    // label.
    static const char *const titulos[] = {"Local do erro", "Campo", "Mensagem", " "};
    return secao >= 0 && secao < 4 ? QString::fromUtf8(titulos[secao]) : QVariant();
}

}  // namespace kovan::gui
