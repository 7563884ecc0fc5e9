// The statement sections: one form over the statement engine, configured by
// the section's description (code ranges, mode, extra columns, addition).
// Read-only grid with the analysis columns and the per-cell look, the
// composition panel of oversized generic accounts, the calculator on a double
// click, and the additions of the volunteering and DIRF sections.
#pragma once

#include "data/dataset/DataSet.h"
#include "finance/ComposicaoConta.h"
#include "finance/Demonstrativo.h"
#include "finance/EstiloDemonstrativo.h"
#include "output/DocumentoRelatorio.h"
#include "workspace/TCustomKovanChildForm.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;
class QTableWidget;
class QToolButton;

namespace kovan::gui {
class GradeDados;
}

namespace kovan::ws {

class TCustomDemonstrativos : public TCustomKovanChildForm {
    Q_OBJECT
public:
    TCustomDemonstrativos(const financas::SecaoDemonstrativo &secao, QWidget *parent = nullptr);
    ~TCustomDemonstrativos() override;

    void AbrirSecao(int IdPrestacao) override;
    // The composition panel closes and the grid empties.
    void RecolherSecao() override;
    // Rows of accounts with a note are shown in italics again after a note is written.
    void NotasAlteradas() override;

    const financas::SecaoDemonstrativo &secao() const { return m_secao; }
    const financas::Demonstrativo &demonstrativo() const { return m_demo; }
    // The look of a cell of the statement grid.
    virtual financas::EstiloCelula estilo(int linha, const QString &campo) const;
    // The composition shown in the panel (empty when hidden).
    const financas::Composicao &composicao() const { return m_composicao; }
    // The index line's code field of this section, blanks included (the key of its notes).
    QString campoCodigoIndice() const;
    // The printout of the statement as shown.
    virtual DocumentoRelatorio documento() const;
    // The base name of the spreadsheet export: title, the open PC's year, the institution.
    QString nomeExportacao() const;

    std::unique_ptr<DataSet> qDemonstrativos;
    gui::GradeDados *RxDBGrid1;
    QToolButton *Imprimir;
    QAction *Exportar_para_o_Excel;
    // The composition panel.
    QWidget *PainelNotasExpl;
    QLabel *lbAvisoNotas, *lbContaNotas, *lbValorNotas, *lbTotalNotas;
    QTableWidget *tOutros;
    QPushButton *BitBtn1;

public Q_SLOTS:
    void RxDBGrid1CellClick(const QModelIndex &indice);
    // Double click: the calculator with the cell's value.
    void RxDBGrid1DblClick(const QModelIndex &indice);
    void BitBtn1Click();
    void ImprimirClick();
    void Exportar_para_o_ExcelClick();

protected:
    // The statement of the open PC over the ranges; a form over another source
    // of rows (the indicators across years) gives its own.
    virtual financas::Demonstrativo leDemonstrativo(const SelecaoPrestacao &sel,
                                                    const QList<financas::FaixaContas> &faixas);
    // A sentence closing the printout (the DIRF answer).
    virtual QString textoFinalImpressao() const { return QString(); }
    // Reads the statement again for the open PC over the given ranges.
    void carrega(const QList<financas::FaixaContas> &faixas);
    // Room above the grid for a section's question.
    QWidget *areaSuperior() const { return m_superior; }
    // The grid's rows are read from the dataset row.
    financas::DadosLinhaEstilo dadosLinha(int linha) const;
    virtual bool colunaAtualUm() const { return false; }

private:
    void mostraComposicao(int linha);
    void marcaNotas();

    financas::SecaoDemonstrativo m_secao;
    financas::Demonstrativo m_demo;
    financas::Composicao m_composicao;
    QWidget *m_superior;
    QString m_textoNotas;
    std::vector<bool> m_temNota;
};

// 6.4: the volunteering question and the three pages of ranges.
class TscfVoluntariado : public TCustomDemonstrativos {
    Q_OBJECT
public:
    explicit TscfVoluntariado(QWidget *parent = nullptr);
    void AbrirSecao(int IdPrestacao) override;
    QComboBox *cbTemVoluntarios;
    QTabBar *Paginas;

private:
    void aplicaResposta();
};

// D.4: the DIRF question and the number of employees.
class TscfDIPJDIRF : public TCustomDemonstrativos {
    Q_OBJECT
public:
    explicit TscfDIPJDIRF(QWidget *parent = nullptr);
    ~TscfDIPJDIRF() override;
    void AbrirSecao(int IdPrestacao) override;
    QComboBox *cbTemDIRF;
    std::unique_ptr<DataSet> qEmpregados;
    gui::GradeDados *RxDBGrid2;

protected:
    bool colunaAtualUm() const override;
    QString textoFinalImpressao() const override;

private:
    void aplicaResposta();
};

// Registers the 16 statement forms by class name.
void registraSecoesDemonstrativos();

}  // namespace kovan::ws
