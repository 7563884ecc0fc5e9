// Item model of the check's result list for the grid of TfPendencias: the
// four columns under their titles, rows in the list's order, text black on
// "Erro" rows and blue on every other row. Follows the list as rows are added.
#pragma once

#include "verification/Pendencias.h"

#include <QAbstractTableModel>

namespace kovan::gui {

class ModeloPendencias : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloPendencias(verificacao::ListaPendencias &lista, QObject *parent = nullptr);
    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    verificacao::ListaPendencias &m_lista;
};

}  // namespace kovan::gui
