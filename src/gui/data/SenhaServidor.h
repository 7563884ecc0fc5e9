// TfSenhaServidor: the dialog that asks for the database server's login and
// password when the configured ones fail, and the connection's request for it.
#pragma once

#include "data/Conexao.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kovan::gui {

class TfSenhaServidor : public QDialog {
    Q_OBJECT
public:
    explicit TfSenhaServidor(QWidget *parent = nullptr);
    QLineEdit *login() const { return m_login; }
    QLineEdit *senha() const { return m_senha; }
    QPushButton *botaoOk() const { return m_ok; }
    QPushButton *botaoCancela() const { return m_cancela; }
    // Empties both fields (done before every showing).
    void limpa();

private:
    QLineEdit *m_login;
    QLineEdit *m_senha;
    QPushButton *m_ok;
    QPushButton *m_cancela;
};

// The connection's server login request answered with the dialog.
class CredenciaisDialogo : public PedidoCredenciais {
public:
    explicit CredenciaisDialogo(QWidget *parent = nullptr) : m_parent(parent) {}
    bool pede(QString &login, QString &senha) override;

private:
    QWidget *m_parent;
};

}  // namespace kovan::gui
