// An extract kept on the institution row (the prosecutor's extract of the
// purpose, or of the management bodies): a formatted text with a bar that
// posts or cancels; leaving the text posts a pending edit.
#pragma once

#include "data/dataset/DataSet.h"

#include <QWidget>

class QTextEdit;
class QToolButton;

namespace kovan::gui {

class PainelExtrato : public QWidget {
    Q_OBJECT
public:
    // coluna: EXTRATOFINALIDADE or EXTRATOGESTAO of Instituicoes.
    PainelExtrato(const QString &titulo, const QString &coluna, QWidget *parent = nullptr);
    // Reads the extract of the institution.
    void abre(db::Attachment &att, int idInstituicao);
    bool grava();
    void cancela();

    DataSet qExtrato;
    QTextEdit *texto;
    QToolButton *btGravar;
    QToolButton *btCancelar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostra();
    QString m_coluna;
    bool m_mostrando = false;
};

}  // namespace kovan::gui
