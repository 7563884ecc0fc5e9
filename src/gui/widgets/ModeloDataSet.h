// The one item model over a DataSet that every grid of the program uses: the
// visible fields as columns (captions, display formats, edit masks), the
// dataset's rows, per-row text colours and per-cell styles (colours, bold,
// italic) through callbacks, row marking for
// multiple selection, and in-place editing that the dataset holds until posted.
#pragma once

#include "data/dataset/DataSet.h"
#include "data/dataset/FormatoCampo.h"  // aplicaMascara, shared with the views over a model

#include <QAbstractTableModel>
#include <QColor>
#include <QSet>
#include <functional>
#include <vector>

namespace kovan::gui {

class ModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDataSet(DataSet *ds, QObject *parent = nullptr);
    ~ModeloDataSet() override;

    DataSet *dataSet() const { return m_ds; }
    // The field shown in a column, or nullptr.
    const Campo *campoDaColuna(int coluna) const;
    int colunaDoCampo(const QString &nome) const;  // -1 when not shown

    // Read-only models refuse edits (the default); editable ones write into the
    // dataset's edit buffer (posting is the dataset's grava()).
    void setEditavel(bool editavel) { m_editavel = editavel; }
    bool editavel() const { return m_editavel; }

    // Text colour of a row (invalid colour: the grid's normal colour).
    using CorLinha = std::function<QColor(const DataSet &ds, int linha)>;
    void setCorTexto(CorLinha cor) { m_cor = std::move(cor); }

    // Look of one cell, from a function of the row and the field: text
    // colour and background (invalid: the grid's own), bold and italic.
    // Statements, check results and other grids colour their cells this way.
    struct EstiloCelula {
        QColor texto, fundo;
        bool negrito = false, italico = false;
    };
    using EstiloCelulaFn = std::function<EstiloCelula(const DataSet &ds, int linha, const Campo &campo)>;
    void setEstiloCelula(EstiloCelulaFn estilo);

    // Row marking: while on, rows can be marked and unmarked (multiple selection).
    void setMarcacao(bool ligada);
    bool marcacao() const { return m_marcacao; }
    void marca(int linha, bool marcada);
    void alternaMarca(int linha);
    bool marcada(int linha) const { return m_marcadas.contains(linha); }
    void limpaMarcas();
    QList<int> marcadas() const;  // ascending

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // The dataset's current row moved (also after a re-read).
    void linhaAtualMudou(int linha);
    void marcasMudaram();

private:
    void ouve(const DataSet::Notificacao &n);
    void remonta();

    DataSet *m_ds;
    int m_observador = 0;
    std::vector<int> m_colunas;  // field indexes
    int m_linhas = 0;
    bool m_editavel = false;
    bool m_marcacao = false;
    QSet<int> m_marcadas;
    CorLinha m_cor;
    EstiloCelulaFn m_estilo;
};

}  // namespace kovan::gui
