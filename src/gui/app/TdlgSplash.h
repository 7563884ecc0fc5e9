// The login dialog "Identificação" shown at every start: logo, product name
// and version above; user, password and state below with "Sair" and "Abrir".
// After "Abrir" the same dialog, without its lower panel, stays up as the
// loading screen until the main window is shown.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kovan {

class TdlgSplash : public QDialog {
    Q_OBJECT
public:
    explicit TdlgSplash(QWidget *parent = nullptr);

    // The folder whose database-engine temporary files "Abrir" deletes (DatabasePath).
    void definePastaBanco(const QString &pasta) { m_pastaBanco = pasta; }
    // True after "Sair" (or Esc): the login was cancelled.
    bool cancelado() const { return m_cancelado; }

    QWidget *LogoPromotor;
    QLabel *Titulo;
    QLabel *Versao;
    QFrame *PainelInferior;
    QLineEdit *UsuarioNome;
    QLineEdit *UsuarioSenha;
    QLineEdit *Estado;
    QLabel *AvisoEstado;  // shown while Estado holds the placeholder
    QPushButton *Sair;
    QPushButton *Abrir;

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void abre();

    QString m_pastaBanco;
    bool m_cancelado = false;
};

}  // namespace kovan
