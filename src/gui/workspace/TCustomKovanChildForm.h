// The base of every section form: the header bar with the title and the notes,
// help and calculator buttons, the main dataset bound to the open PC, the five
// operations through which a section is opened, asked, saved, cancelled and
// closed, the screen notes and the command "Adicionar uma observação".
#pragma once

#include "workspace/EstadoNavegacao.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <functional>

class QLabel;
class QMenu;
class QAction;
class QToolButton;
class QVBoxLayout;

namespace kovan {
class DataSet;
}

namespace kovan::ws {

class TCustomKovanChildForm : public QFrame {
    Q_OBJECT
public:
    explicit TCustomKovanChildForm(QWidget *parent = nullptr);
    ~TCustomKovanChildForm() override;

    // --- the five operations
    virtual bool TemAlteracoes();
    virtual void AbrirSecao(int IdPrestacao);
    virtual void SalvarAlteracoes();
    virtual void CancelarAlteracoes();
    virtual void FecharSecao();
    // A form kept for the run (SecoesMantidas.h) is put back instead of being
    // destroyed: it does what its destruction would do and lets go of the PC,
    // so that nothing of it shows when it opens for the next one. Base: a
    // pending edit is cancelled.
    virtual void RecolherSecao();

    // The main dataset (MainDataSource); its state changes call CancelarAlteracoes.
    void setMainDataSet(DataSet *ds);
    DataSet *mainDataSet() const { return m_main; }
    // Further datasets whose state changes go to the same handler.
    void observaEstado(DataSet *ds);
    // Stops listening to every dataset: a subclass that owns datasets calls it
    // in its destructor, before they go.
    void soltaConjuntos();

    // Offers the note command on a control.
    void usaPopup(QWidget *controle);
    // Area below the header, for the section's own controls.
    QVBoxLayout *corpo() const { return m_corpo; }

    // --- the field-note path built by ObservacaoClick
    struct NoCaminho {
        QString texto;
        QString prefixo;
        int imagem = 0;
        QList<NoCaminho> filhos;
    };
    // The verification-note dialog, installed by whoever provides it: receives
    // the path (one chain from the top entry down to the field) and the key prefix.
    static std::function<void(const NoCaminho &raiz, const QString &prefixoChave)> &abreAnaliseVerificacao();
    // Builds the path for the field shown by the control; false when no PC is open.
    bool ObservacaoClick(QWidget *controle);
    const NoCaminho &caminhoCampo() const { return m_caminho; }
    const QString &prefixoChave() const { return m_prefixo; }
    // The notes were (possibly) changed: the section shows which fields carry
    // one (base: labels and check boxes with the note command in italics).
    virtual void NotasAlteradas();
    // The open PC's verification notes text (empty when it has none).
    static QString textoNotas();
    // The field text of a control, as the note command takes it.
    static QString textoDoCampo(QWidget *controle, bool &formaTexto);

    QFrame *Panel1;
    QLabel *lbCaption;
    QToolButton *btAjuda;
    QLabel *lbHelpJumpId;
    QToolButton *btObs;
    QMenu *PopupMenu;
    QAction *Observacao;
    QToolButton *Calcula;

public Q_SLOTS:
    void btObsClick();
    void CalculaClick();

protected:
    void MainDataSourceStateChange();

private:
    void abreNotas();

    DataSet *m_main = nullptr;
    QList<QPair<DataSet *, int>> m_observados;
    QVBoxLayout *m_corpo;
    QPointer<QWidget> m_controlePopup;
    QList<QPointer<QWidget>> m_comPopup;
    NoCaminho m_caminho;
    QString m_prefixo;
};

}  // namespace kovan::ws
