// The users window "Usuários" ("Tabela de Usuários"): the users grid (login,
// name, access level), the login and password fields, a navigator and the
// help button. The password field follows the current row: it says whether the
// user has a password and sets a new one, stored as a salted hash when the row
// is posted; it never shows what is stored.
#pragma once

#include "data/dataset/DataSet.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kovan::gui {

class GradeDados;
class NavegadorRegistros;

class TfUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TfUsuario(db::Attachment &att, QWidget *parent = nullptr);
    ~TfUsuario() override;

    // Inserting a user: the empty row is posted at once, re-read and made current.
    void insereUsuario();
    DataSet &qUsuario() { return m_usuarios; }
    GradeDados *grade() const { return m_grade; }
    QLineEdit *login() const { return m_login; }
    QLineEdit *senha() const { return m_senha; }
    NavegadorRegistros *navegador() const { return m_navegador; }
    QPushButton *ajuda() const { return m_ajuda; }

protected:
    void done(int r) override;

private:
    void mostraSenhaAtual();

    DataSet m_usuarios;
    GradeDados *m_grade;
    QLineEdit *m_login, *m_senha;
    NavegadorRegistros *m_navegador;
    QPushButton *m_ajuda;
    int m_observador = 0;
};

}  // namespace kovan::gui
