// "Impressão de dados para conferência de digitação": the printable index of
// the open PC as a tree ticked with double clicks (ticked, partly ticked, not
// ticked), and "Imprimir", which saves or cancels the section's pending
// edits, reads the PC again and previews the document of the ticked parts.
#pragma once

#include "output/DocumentoRelatorio.h"
#include "output/IndiceImpressao.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kovan {
class DadosTabelas;
}
namespace kovan::ws {
class TCustomKovanChildForm;
}

namespace kovan::gui {

class TrDados : public QDialog {
    Q_OBJECT
public:
    // dados: the open PC's data module; secao: the section on screen (may be null).
    TrDados(DadosTabelas *dados, ws::TCustomKovanChildForm *secao, QWidget *parent = nullptr);

    // Rebuilds the printable index and the tree (first node selected and expanded).
    void FormCreate();
    // The double click on the selected node.
    void tvIndiceKovanDblClick();
    // "Imprimir": false when nothing is ticked (the hint is shown and the
    // window stays) or the PC could not be read.
    bool BitBtn1Click();

    const impressao::ArvoreImpressao &arvore() const { return m_arvore; }
    QTreeWidgetItem *item(int no) const;
    // The node of a code ("4.2.6"), -1 when the tree lacks it.
    int no(const QString &codigo) const { return m_arvore.porCodigo(codigo); }

    // Where the document goes; the print preview unless replaced (tests).
    std::function<void(const DocumentoRelatorio &)> saida;

    QTreeWidget *tvIndiceKovan = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *btCancelar = nullptr;

protected:
    // With no PC open (id 0 or less) the window closes; otherwise the
    // registration data, the other data and the other addresses are read again.
    void showEvent(QShowEvent *e) override;

private:
    void mostraEstados();

    DadosTabelas *m_dados;
    QPointer<ws::TCustomKovanChildForm> m_secao;
    impressao::ArvoreImpressao m_arvore{QStringList()};
    std::vector<QTreeWidgetItem *> m_itens;
};

}  // namespace kovan::gui
