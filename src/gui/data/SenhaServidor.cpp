// The server login dialog and its use by the connection.
#include "data/SenhaServidor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kovan::gui {

// Top to bottom: the login caption and field, the password caption and its masked field, then OK
// and Cancela pushed to the right by a stretch.
TfSenhaServidor::TfSenhaServidor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfSenhaServidor"));
    setWindowTitle(QStringLiteral("Senha do Servidor de Banco de Dados"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Digite um login do Servidor Interbase:"), this));
    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("edLogin"));
    layout->addWidget(m_login);
    layout->addWidget(new QLabel(QStringLiteral("Digite a senha:"), this));
    m_senha = new QLineEdit(this);
    m_senha->setObjectName(QStringLiteral("edSenha"));
    m_senha->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_senha);
    auto *botoes = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is what Enter in either field triggers.
    m_ok->setDefault(true);
    m_cancela = new QPushButton(QStringLiteral("Cancela"), this);
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(m_cancela);
    layout->addLayout(botoes);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancela, &QPushButton::clicked, this, &QDialog::reject);
}

void TfSenhaServidor::limpa()
{
    m_login->clear();
    m_senha->clear();
    // Focus goes to the login field, so typing starts there.
    m_login->setFocus();
}

// A new dialog is made for each request. Any result but Accepted, such as Cancela or closing the
// window, returns false and leaves login and senha untouched. On acceptance, both receive the
// typed text, which may be empty.
bool CredenciaisDialogo::pede(QString &login, QString &senha)
{
    TfSenhaServidor dlg(m_parent);
    dlg.limpa();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    login = dlg.login()->text();
    senha = dlg.senha()->text();
    return true;
}

}  // namespace kovan::gui
