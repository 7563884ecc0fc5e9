// The calculator window ("Calculadora"): an expression box, a result box and
// the buttons "&Calcula" and "&Fechar". Not modal.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kovan::ws {

class TfCalcula : public QDialog {
    Q_OBJECT
public:
    explicit TfCalcula(QWidget *parent = nullptr);
    QLineEdit *Expressao;
    QLineEdit *Resultado;
    QPushButton *btCalcula;
    QPushButton *btFechar;

public Q_SLOTS:
    void CalculaClick();
};

// The window of the run, created on first use.
TfCalcula *fCalcula();

}  // namespace kovan::ws
