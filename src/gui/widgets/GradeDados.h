// A grid over a DataSet through ModeloDataSet: the view's current row and the
// dataset's current row follow each other, column widths come from the
// fields' display widths.
#pragma once

#include "widgets/ModeloDataSet.h"

#include <QTableView>

namespace kovan::gui {

class GradeDados : public QTableView {
    Q_OBJECT
public:
    explicit GradeDados(DataSet *ds, QWidget *parent = nullptr);
    ModeloDataSet *modelo() const { return m_modelo; }
    DataSet *dataSet() const { return m_modelo->dataSet(); }
    // Field of the current column (empty when none).
    QString campoAtual() const;
    // Widths from the fields (characters), applied again after every re-read.
    void ajustaLarguras();

private:
    void linhaDoDataSet(int linha);
    void linhaDaGrade(const QModelIndex &atual);

    ModeloDataSet *m_modelo;
    bool m_sincronizando = false;
};

}  // namespace kovan::gui
