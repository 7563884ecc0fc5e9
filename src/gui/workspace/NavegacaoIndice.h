// The PC index on screen and the navigation between sections: the tree built
// from the index lines, the section form of the selected entry placed in the
// section area, the opening of a PC when its tab is chosen, the leaving step
// and the rebuild that keeps a section on screen.
#pragma once

#include "workspace/DadosTabelas.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QAction;

namespace kovan::ws {

class TCustomKovanChildForm;

// The four index images: heading, section, and their selected forms.
QIcon iconeIndice(int imagem, int imagemSelecionada);
QPixmap imagemIndice(int i);

class NavegacaoIndice : public QObject {
    Q_OBJECT
public:
    // tree: tvIndiceKovan; site: FrameSite; dono: the main window (owner of the section forms).
    NavegacaoIndice(QTreeWidget *tree, QWidget *site, QWidget *dono);
    ~NavegacaoIndice() override;

    QStringList strIndiceSource;

    void MontaIndice();
    QString CampoIndice(const QString &texto, int n) const;
    // Shows the entry's section in site; throws std::runtime_error "Frame não encontrado".
    void AbreSecao(const QString &texto, QWidget *site);
    void ReconstroiIndice(const QString &legenda);

    // The tab "Instituições": the institutions panel in the section area.
    void MostraInstituicoes();
    // The tab "Abrir a prestação": opens the PC (progress window, data module,
    // index with its first entry selected and every top entry collapsed).
    void AbrePrestacao(DadosTabelas &dados, const SelecaoPrestacao &sel);

    TCustomKovanChildForm *secaoAtual() const;
    QTreeWidget *arvore() const { return m_tree; }
    QWidget *site() const { return m_site; }
    QTreeWidgetItem *item(const QString &texto) const;  // first entry with that text, in tree order

    // The main window's shared actions "Salvar alterações" and "Cancelar alterações".
    QAction *acaoSalvar = nullptr;
    QAction *acaoCancelar = nullptr;
    // The leaving step; false refuses the move. Default: repaint, save, drop the actions' handlers.
    std::function<bool()> passoSaida;

protected:
    // Mouse on the tree: a press selects the entry under the pointer at once and
    // the rest of that click (moves, release, double click) is consumed, so the
    // branches folding after the selection never move it to another entry.
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void selecaoMudou(QTreeWidgetItem *atual, QTreeWidgetItem *anterior);
    void expandeUnico(QTreeWidgetItem *atual);
    bool passoSaidaPadrao();

    QTreeWidget *m_tree;
    QPointer<QWidget> m_site;
    QPointer<QWidget> m_dono;
    bool m_revertendo = false;
    bool m_cliqueEmCurso = false;  // a left press taken by eventFilter, until its release
};

}  // namespace kovan::ws
