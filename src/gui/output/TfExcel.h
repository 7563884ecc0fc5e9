// "Exportação para o MS Excel": the export window every list of the program
// uses. It asks for the folder, the file name and the kind of file
// (spreadsheet or ";"-separated text) and whether to open the spreadsheet
// afterwards; the writing itself is core's exportaDataSet.
#pragma once

#include "output/ExportaPlanilha.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kovan {
class DataSet;
}

namespace kovan::gui {

class TfExcel : public QDialog {
    Q_OBJECT
public:
    explicit TfExcel(QWidget *parent = nullptr);

    // Fills the window for a base name: the folder from UltimoDir, the name
    // base + " (dd-MM-yyyy).xlsx", "Excel" chosen.
    void prepara(const QString &base);
    // The file the export will write, from the folder and name fields.
    QString arquivoEscolhido() const;
    FormatoExportacao formato() const;
    // Writes the dataset to the chosen file and reports failures, an
    // interruption and warnings; opens the spreadsheet when asked to.
    ResultadoExportacao executa(const DataSet &ds);

    // How a saved spreadsheet is opened (the desktop's default program); tests replace it.
    std::function<bool(const QString &arquivo)> abreArquivo;

    QLineEdit *Drive;
    QLineEdit *NomeArquivo;
    QRadioButton *rbExcel, *rbCsv;
    QCheckBox *cbExibir;
    QPushButton *btExportar, *btCancelar;

private:
    void escolhePasta();
    void trocaTipo();
    void exportarClick();

    QButtonGroup *rgTipoExporta;
};

// The export window of the run: made at start under the main window (dono)
// and reused by every export; made on first use when the start did not.
TfExcel *fExcel(QWidget *dono = nullptr);

// ExportaDataSet: shows the export window of the run for the dataset and
// exports it (a window of its own, under parent, while that one is in use).
void ExportaDataSet(const QString &base, const DataSet &ds, QWidget *parent = nullptr);

}  // namespace kovan::gui
