// Grid over a DataSet (see GradeDados.h).
#include "widgets/GradeDados.h"

#include <QHeaderView>

namespace kovan::gui {

GradeDados::GradeDados(DataSet *ds, QWidget *parent) : QTableView(parent), m_modelo(new ModeloDataSet(ds, this))
{
    setModel(m_modelo);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    setAlternatingRowColors(false);
    setWordWrap(false);
    connect(m_modelo, &ModeloDataSet::linhaAtualMudou, this, &GradeDados::linhaDoDataSet);
    // A reset loses the view's current index, so widths are recomputed and the dataset's row is
    // selected again.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        ajustaLarguras();
        linhaDoDataSet(dataSet()->linha());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &) { linhaDaGrade(atual); });
    ajustaLarguras();
    linhaDoDataSet(ds->linha());
}

QString GradeDados::campoAtual() const
{
    // With no current cell, column -1 is asked for; a null field gives an empty name.
    const Campo *c = m_modelo->campoDaColuna(currentIndex().isValid() ? currentIndex().column() : -1);
    return c ? c->nome : QString();
}

void GradeDados::ajustaLarguras()
{
    // Declared widths win; otherwise the caption and the first rows' texts decide, within limits.
    const int largura = fontMetrics().averageCharWidth();
    // The content width below considers about 40 rows rather than all of them.
    horizontalHeader()->setResizeContentsPrecision(40);
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        const Campo *campo = m_modelo->campoDaColuna(c);
        if (campo->largura > 0) {
            // A declared width is in characters: 10 characters at an average of 7 px gives 82 px.
            setColumnWidth(c, campo->largura * largura + 12);
            continue;
        }
        const int titulo = fontMetrics().horizontalAdvance(campo->tituloOuNome().trimmed()) + 16;
        const int conteudo = m_modelo->rowCount() > 0 ? sizeHintForColumn(c) : 0;
        // At 7 px per character the width stays between 42 and 315 px: a 30 px caption over 400 px
        // contents gets 315.
        setColumnWidth(c, std::clamp(std::max(titulo, conteudo), 6 * largura, 45 * largura));
    }
}

void GradeDados::linhaDoDataSet(int linha)
{
    // The flag breaks the loop: setCurrentIndex fires currentChanged, which would call
    // linhaDaGrade and move the dataset again.
    if (m_sincronizando)
        return;
    m_sincronizando = true;
    if (linha >= 0 && linha < m_modelo->rowCount()) {
        const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
        // The current column is kept; with no current cell it is the first column.
        const QModelIndex idx = m_modelo->index(linha, std::max(coluna, 0));
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(idx);
    }
    m_sincronizando = false;
}

void GradeDados::linhaDaGrade(const QModelIndex &atual)
{
    if (m_sincronizando || !atual.isValid())
        return;
    DataSet *ds = dataSet();
    // Nothing to do on an inactive dataset or when it is already on that row.
    if (!ds->ativo() || ds->linha() == atual.row())
        return;
    m_sincronizando = true;
    try {
        ds->vaiPara(atual.row());
    } catch (const std::exception &) {
        // a refused post keeps the dataset where it was
    }
    m_sincronizando = false;
    // When the move was refused or ended elsewhere, the grid goes back to the dataset's actual
    // row.
    if (ds->linha() != atual.row())
        linhaDoDataSet(ds->linha());
}

}  // namespace kovan::gui
