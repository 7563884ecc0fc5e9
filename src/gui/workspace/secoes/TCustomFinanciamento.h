// The list sections: a yes/no question, the current row's detail fields, the
// list as a grid (popup "Exportar para o Excel") and the totals bar, all
// described as data (DescricaoListas). The lawsuit members move a row to the
// other lawsuit list; the imports tick "Isenta" for a tax of -1.
// TscfMantenedores is the plain list of maintainers (no detail, no export).
#pragma once

#include "workspace/secoes/FormularioSecao.h"

class QCheckBox;
class QPushButton;

namespace kovan::gui {
class GradeLista;
class BarraTotais;
}  // namespace kovan::gui

namespace kovan::ws {

class TCustomFinanciamento : public FormularioSecao {
    Q_OBJECT
public:
    explicit TCustomFinanciamento(const secoes::DescricaoSecao &descricao, QWidget *parent = nullptr);
    ~TCustomFinanciamento() override;

    bool TemAlteracoes() override;
    void AbrirSecao(int IdPrestacao) override;

    // The sums of the totals bar, computed again from the list's rows.
    void recalculaTotais();
    // Whether the grid and the detail are shown now.
    bool listaVisivel() const;
    // The file name the export is given.
    QString nomeExportacao() const;
    // The lawsuit transfer (false and the database's message when it failed).
    bool transfere();

    gui::GradeLista *DBGrid1 = nullptr;
    gui::BarraTotais *pTotal = nullptr;
    QPushButton *btTransfere = nullptr;  // lawsuits only
    QCheckBox *cbIsenta = nullptr;       // imports only

protected:
    void aposRegras() override;

private:
    int m_observador = -1;
};

class TscfMantenedores : public TCustomFinanciamento {
    Q_OBJECT
public:
    explicit TscfMantenedores(QWidget *parent = nullptr);
};

// Registers every list section by its class.
void registraSecoesLista();

}  // namespace kovan::ws
