// The screen-note dialog ("Observações"): the current note of a screen with its
// title, its text and the check box that stops it from showing by itself.
#pragma once

#include "data/dataset/DataSet.h"

#include <QDialog>

class QLineEdit;
class QTextEdit;
class QCheckBox;
class QPushButton;

namespace kovan::ws {

class TfObsKovan : public QDialog {
    Q_OBJECT
public:
    explicit TfObsKovan(db::Attachment &att, QWidget *parent = nullptr);

    // The notes of a screen (its title text): closes, sets Tela, opens; errors leave it closed.
    void abreTela(const QString &tela);
    // The title is read-only, and the note's text with it.
    void setTituloSomenteLeitura(bool s);
    // Fills the controls from the current note.
    void mostraAtual();

    DataSet qObs;
    QLineEdit *dbTitulo;
    QTextEdit *dbObs;
    QCheckBox *cbNaoExibir;
    QPushButton *btOk;

    db::Attachment *attachment() const { return m_att; }

public Q_SLOTS:
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    db::Attachment *m_att;
    bool m_preenchendo = false;
};

// The dialog of the run, created on first use on the open-PC module's connection
// (nullptr when there is none).
TfObsKovan *fObsKovan();
// Destroys the dialog of the run (before its connection goes).
void descartaObsKovan();

}  // namespace kovan::ws
