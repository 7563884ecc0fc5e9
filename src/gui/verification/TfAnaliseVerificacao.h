// The verification-note dialog "Verificação de informações": the path from the
// PC index down to a field in a tree, the note of the selected level in a memo;
// OK writes the path's notes into the open PC's verification record.
#pragma once

#include "verification/ObservacoesVerificacao.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QDialog>
#include <QList>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kovan::gui {

class TfAnaliseVerificacao : public QDialog {
    Q_OBJECT
public:
    explicit TfAnaliseVerificacao(QWidget *parent = nullptr);

    // Fills the tree with the chain (top entry first), selects the field node
    // and takes the key prefix of the section's index entry.
    void preparaCaminho(const ws::TCustomKovanChildForm::NoCaminho &raiz, const QString &prefixo);

    // Reads the record and shows the selected node's note.
    void FormShow();
    // Saves the notes of the path; false when nothing was saved (the dialog stays).
    bool OkClick();

    const QList<verificacao::NoObservacao> &nos() const { return m_nos; }
    const QString &prefixo() const { return m_prefixo; }

    QTreeWidget *NomeCampo;
    QPlainTextEdit *reTexto;
    QPushButton *btOk, *btCancela;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void NomeCampoChange(QTreeWidgetItem *atual, QTreeWidgetItem *anterior);
    int indice(QTreeWidgetItem *it) const;

    QList<verificacao::NoObservacao> m_nos;
    QList<QTreeWidgetItem *> m_itens;
    QString m_prefixo;
    QString m_lido;     // the notes text as read when the dialog was shown
    int m_idAnalise = 0;
    bool m_carregando = false;
};

// The dialog of the run, created on first use.
TfAnaliseVerificacao *fAnaliseVerificacao();
// The field-note command's end: fills the dialog and shows it modally; true
// when the notes were saved.
bool abreAnaliseVerificacao(const ws::TCustomKovanChildForm::NoCaminho &raiz, const QString &prefixo);

}  // namespace kovan::gui
