// The saved-query side of the tab "Instituições": the header "Consultas", the
// tree of saved queries (MontaArvoreConsultas), the button "Exibir/atualizar"
// (ExibeInstituicoes) and the group " Ano-base " with its post/cancel
// navigator. Holding Ctrl while the tree has the focus lets a query be dragged
// onto another to become its child.
#pragma once

#include "queries/ArvoreConsultas.h"

#include <QTreeWidget>
#include <QWidget>
#include <functional>

class QGroupBox;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kovan::gui {

class ModuloDados;

// The tree: Ctrl turns dragging on, a drop re-parents the dragged query.
class ListaGrupos : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListaGrupos(QWidget *parent = nullptr);
    bool arrastando() const { return m_arrastando; }
    // A drop of the selected node at a point of the viewport (what a mouse drop does).
    void soltaEm(const QPoint &ponto);

signals:
    // idAlvo 0: no node under the mouse.
    void soltou(int idArrastado, int idAlvo, ArvoreConsultas::Ponto ponto);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void defineArrasto(bool ligado);
    bool m_arrastando = false;
};

class PainelConsultas : public QWidget {
    Q_OBJECT
public:
    explicit PainelConsultas(ModuloDados &modulo, QWidget *parent = nullptr);

    // Rebuilds the tree from the saved queries and selects the first node.
    void MontaArvoreConsultas();
    // Applies the selected query: reopens the institution list.
    void ExibeInstituicoes();
    // Selects the first node (after a new institution, a failed selection).
    void selecionaPrimeira();
    // Renames a saved query / deletes it (after confirming) and rebuilds the tree;
    // a failed save shows "Falha ao gravar a consulta. As alterações foram perdidas.".
    bool renomeia(int idOpcao, const QString &descricao);
    bool exclui(int idOpcao);
    void selecionaConsulta(int idOpcao);
    // The re-parenting of a drop (what the tree's drop calls).
    void reposiciona(int idArrastado, int idAlvo, ArvoreConsultas::Ponto ponto);

    const ArvoreConsultas &arvore() const { return m_arvore; }
    ListaGrupos *lista() const { return m_lista; }
    QToolButton *cabecalho() const { return m_cabecalho; }
    QPushButton *botaoExibir() const { return m_exibir; }
    QGroupBox *grupoAno() const { return m_grupoAno; }
    QWidget *painelAno() const { return m_painelAno; }
    QSpinBox *campoAno() const { return m_ano; }
    QToolButton *gravaAno() const { return m_gravaAno; }
    QToolButton *cancelaAno() const { return m_cancelaAno; }

    // What the main window does around a selection: before (institutions panel on
    // its first page, command panel and menu items enabled) and when the list is
    // not open yet (open the institutions panel).
    std::function<void()> antesDeExibir;
    std::function<void()> abrePainelInstituicoes;

signals:
    // The institution list was reopened (successfully or not).
    void instituicoesExibidas();
    void consultaSelecionada();

private:
    void noSelecionado(QTreeWidgetItem *item);
    void atualizaAno();
    void preencheNos();

    ModuloDados &m_modulo;
    ArvoreConsultas m_arvore;
    QToolButton *m_cabecalho;
    ListaGrupos *m_lista;
    QPushButton *m_exibir;
    QWidget *m_painelAno;
    QGroupBox *m_grupoAno;
    QSpinBox *m_ano;
    QToolButton *m_gravaAno, *m_cancelaAno;
    bool m_montando = false;
};

}  // namespace kovan::gui
