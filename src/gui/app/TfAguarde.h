// The shared progress window "Aguarde...": a bar, the percentage, a free text,
// a small animation and "Parar", which sets the shared stop flag. Long loops
// call MostraAguarde, MaximoAguarde, Avanca (100 / n per row for n rows) and
// FechaAguarde; Avanca lets the interface process pending events.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kovan {

class AnimacaoAguarde;

class TfAguarde : public QDialog {
    Q_OBJECT
public:
    explicit TfAguarde(QWidget *parent = nullptr);

    // Back to the start: percentage 0, last step 1.0, text "0", maximum 100,
    // position 0, "Parar" visible and enabled. Runs whenever the window is shown.
    void Inicia();
    // Adds passo to the percentage, shows it, moves the bar and processes events.
    void Avanca(double passo);
    // The bar's maximum, fraction dropped.
    void DefineMaximo(double maximo);

    double percentual() const { return m_percentual; }
    double ultimoPasso() const { return m_ultimoPasso; }

    QProgressBar *Barra;
    QLabel *Percentual;
    QLabel *Texto;
    AnimacaoAguarde *Animacao;
    QPushButton *Parar;

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;  // Esc and the title bar ask to stop, never hide the window

private:
    void paraSolicitado();

    double m_percentual = 0;
    double m_ultimoPasso = 1.0;
};

// The shared window, created on first use and reused.
TfAguarde *fAguarde();
// Shows the shared window non-modally (created when needed); showing resets it.
void MostraAguarde();
void MaximoAguarde(double maximo);
// Clears the stop flag and closes the window.
void FechaAguarde();

}  // namespace kovan
