// Section 6.1.1, "RAIS - Relação Anual de Informações Sociais": the PC's RAIS
// declarations, the employees of the selected one (the stored list, or the
// computed salary view after a double click, sorted by a column title), the
// yearly pay total of its CNPJ, the export, the note popup, the CPF look-up in
// the desktop's browser, the printed report and the deletion of a surplus
// declaration (the only write of the section).
// Also registers the human resources section (TscfRecursosHumanos).
#pragma once

#include "data/dataset/DataSet.h"
#include "output/DocumentoRelatorio.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QHash>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;

namespace kovan::gui {
class GradeDados;
}

namespace kovan::ws {

class TscfRAIS : public TCustomKovanChildForm {
    Q_OBJECT
public:
    explicit TscfRAIS(QWidget *parent = nullptr);
    ~TscfRAIS() override;

    void AbrirSecao(int IdPrestacao) override;
    void CancelarAlteracoes() override;

    // The dataset the employees grid shows now (qDadosRAIS2 or tDadosRAIS2).
    DataSet *conjuntoMostrado();
    bool visaoCalculadaMostrada() const;
    // The base name of the export of the shown list.
    QString nomeExportacao() const;
    // The footer's text after "Total de Remuneração: R$ ".
    QString textoTotal() const;

    // The report window (replaceable: tests look at what would be shown).
    using MostraRelatorio = std::function<void(const DocumentoRelatorio &doc, QWidget *parent)>;
    static void defineMostraRelatorio(MostraRelatorio f);

    std::unique_ptr<DataSet> qDadosRAIS1, qDadosRAIS2, qDadosCadastrais, tDadosRAIS2;
    QPushButton *Imprimir;
    QCheckBox *cbESocial;
    gui::GradeDados *DBGrid1;
    QPushButton *Exibir, *VerificaCPF, *ExcluirRAIS;
    QLabel *lbVinculos;
    QStackedWidget *pilhaEmpregados;
    gui::GradeDados *gridRais2;  // the stored list
    gui::GradeDados *gridRais3;  // the computed view
    QLabel *lbTotal;
    QMenu *PopupMenuRais2;
    QAction *Observacao2, *ExportarparaoMSExcel1;

public Q_SLOTS:
    void ExibirClick();
    void VerificaCPFClick();
    // False when the user said no or the deletion failed.
    bool ExcluirRAISClick();
    void ImprimirClick();
    void gridRais2DblClick();
    void gridRais2TitleClick(int coluna);
    void ExportarparaoMSExcel1Click();

private:
    void leEmpregados(bool forca);
    void mostraLista();
    void atualizaTotal();
    void atualizaExcluir();
    int m_idPrestacao = 0;
    QVariant m_idRaisAtual;
    QHash<QString, int> m_vinculos;
    double m_total = 0;
    bool m_temTotal = false;
};

// Registers TscfRAIS and TscfRecursosHumanos.
void registraSecoesRais();

}  // namespace kovan::ws
