// The grid of a list section: a read-only grid over the list's dataset whose
// columns are the section's grid columns (titles, formats), with the popup
// command "Exportar para o Excel" that hands the dataset to the spreadsheet
// export under the name the section gives.
#pragma once

#include "widgets/GradeDados.h"
#include "workspace/DescricaoSecoes.h"

#include <QList>
#include <functional>

class QMenu;
class QAction;

namespace kovan::gui {

class GradeLista : public GradeDados {
    Q_OBJECT
public:
    // Shows the grid columns of the description (configuraColunas); the
    // dataset's display settings are put back when the grid goes, so a shared
    // dataset stays as the other readers know it.
    GradeLista(DataSet *ds, const QList<secoes::CampoSecao> &colunas, bool comExportacao, QWidget *parent = nullptr);
    ~GradeLista() override;

    // The base file name of the export (asked when the command runs).
    std::function<QString()> nomeExportacao;
    QMenu *PopupMenuGrid = nullptr;
    QAction *exportarExcel = nullptr;
    void exporta();

    // The spreadsheet export (replaceable; tests look at what would be exported).
    using Exportador = std::function<void(const QString &nomeBase, DataSet &ds, QWidget *parent)>;
    static void defineExportador(Exportador e);

    // Applies the grid columns to a dataset's fields (before or after it is opened).
    static void configuraColunas(DataSet &ds, const QList<secoes::CampoSecao> &colunas);

private:
    struct Salvo {
        QString nome, titulo, formato;
        bool visivel;
    };
    QList<Salvo> m_salvos;
    DataSet *m_ds;
};

}  // namespace kovan::gui
