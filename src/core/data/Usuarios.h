// Users of the program (table Usuarios): password hashing and the login check
// made when the reference data module is created.
//
// SENHA holds an Argon2id hash string (libsodium crypto_pwhash_str, salted),
// never the password. A row of an older database that still holds the plain
// password is accepted once by exact comparison and re-hashed at that login.
#pragma once

#include <QString>
#include <QVariant>

namespace kovan::db {
class Attachment;
}

namespace kovan::usuarios {

// Access level of the administrator ("Nível (10-Adm)").
constexpr int kNivelAdministrador = 10;

// The message shown when the login check fails; the application then ends.
QString mensagemLoginInvalido();

// A new salted hash of the password (encoded string, fits Usuarios.SENHA).
QString hashSenha(const QString &senha);
// True when the stored value is a hash made by hashSenha (a plain password of
// an older database is at most 10 characters long and is never taken for one).
bool ehHash(const QString &armazenada);
// True when the typed password matches the stored value (hash or legacy plain text).
bool confereSenha(const QString &armazenada, const QString &digitada);

struct ResultadoLogin {
    bool aceito = false;
    bool tabelaVazia = false;     // no user registered: anyone gets in, without admin rights
    bool administrador = false;   // NIVELACESSO of the row found is 10
    bool senhaRegravada = false;  // a legacy plain password was replaced by its hash
    QVariant idUsuario;           // IDUSUARIO of the row the check stopped on (invalid when none)
    QString login;                // LOGIN of that row
    QString nome;
    int nivelAcesso = 0;
};

// The login check: reads "Select * from usuarios order by idUsuario"; with rows,
// the first whose LOGIN equals the typed name exactly (case and blanks count)
// must hold the typed password. Throws db::Error on database failure.
ResultadoLogin verificaLogin(db::Attachment &att, const QString &login, const QString &senha);

// Adds a user with a hashed password; returns its IDUSUARIO. Throws db::Error.
QVariant adicionaUsuario(db::Attachment &att, const QString &login, const QString &nome,
                         const QString &senha, int nivelAcesso);

// Replaces a user's password by the hash of a new one (the users window and
// any other writer of SENHA go through here). Throws db::Error.
void defineSenha(db::Attachment &att, const QVariant &idUsuario, const QString &senha);

}  // namespace kovan::usuarios
