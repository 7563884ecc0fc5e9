// The shared yes/no question "Confirmação": "Não" comes first, takes the
// focus and answers Esc; only "Sim" confirms.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kovan {

class TfConfirma : public QDialog {
    Q_OBJECT
public:
    explicit TfConfirma(QWidget *parent = nullptr);
    void defineMensagem(const QString &mensagem);

    QLabel *Mensagem;
    QPushButton *Nao;
    QPushButton *Sim;

protected:
    void showEvent(QShowEvent *e) override;
};

// The shared dialog, created on first use and kept.
TfConfirma *fConfirma();
// Shows mensagem modally; true only for "Sim".
bool Confirma(const QString &mensagem);

}  // namespace kovan
