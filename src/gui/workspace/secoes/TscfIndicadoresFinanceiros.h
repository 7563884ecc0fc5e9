// Section A.1 "Estatísticas e cálculos": the indicator list of the open PC with
// the area's statistics, marking, the bar chart of the selected indicator, the
// formatted description, the calculations of the menu "Cálculos" and the
// export of the descriptions.
#pragma once

#include "finance/IndicadoresFinanceiros.h"
#include "output/DocumentoRelatorio.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QColor>
#include <QFont>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTextEdit;
class QToolButton;

namespace kovan {
class DataSet;
}
namespace kovan::gui {
class GradeDados;
class GraficoIndicador;
}

namespace kovan::ws {

// How a row of the list looks, by its trimmed code's length: chapters navy
// with bold white text, sub-headings light grey and bold, indicators regular;
// in numeric columns a zero is written in the background colour and a
// negative value in red.
struct AparenciaIndicador {
    QColor fundo;   // invalid: the grid's own
    QColor texto;   // invalid: the grid's own
    bool negrito = false;
};
AparenciaIndicador aparenciaIndicador(const QString &codigo, const QVariant &valorNumerico, bool colunaNumerica);

class TscfIndicadoresFinanceiros : public TCustomKovanChildForm {
    Q_OBJECT
public:
    explicit TscfIndicadoresFinanceiros(QWidget *parent = nullptr);
    ~TscfIndicadoresFinanceiros() override;
    void AbrirSecao(int IdPrestacao) override;

    QToolButton *btImprimir;
    QCheckBox *cbMarcados;
    QLabel *lbArea;
    QToolButton *btCalculos;
    QMenu *menuCalculos;
    QAction *acCalculadora, *acIndicadores, *acIndicadoresArea, *acEstatisticas, *acInstituicoes;
    gui::GraficoIndicador *grafico;
    gui::GradeDados *rxDBGrid1;
    QMenu *popupGrade;
    QAction *acExportarWord;
    QGroupBox *gbDescricao;
    QTextEdit *Descricao;

    // The list as shown, in order.
    std::vector<LinhaIndicador> linhasDaLista() const;
    // The printout of the list as shown (A4 landscape).
    DocumentoRelatorio documentoDaLista() const;
    // The description text of a row of the list (what the description box shows, as plain text).
    QString textoDescricao(int linha) const;

public Q_SLOTS:
    void rxDBGrid1DblClick();
    void cbMarcadosClick();
    void IndicadoresClick();
    void IndicadoresAreaClick();
    void EstatisticasClick();
    void InstituicoesClick();
    void ExportarWordClick();
    void ImprimirClick();

private:
    void calcula(bool todaArea);
    void linhaMudou();
    void reabreLista();
    DataSet *lista() const;
    int m_observador = 0;
};

}  // namespace kovan::ws
