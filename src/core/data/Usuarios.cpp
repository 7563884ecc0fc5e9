// Password hashing (libsodium, Argon2id) and the login check against Usuarios.
#include "data/Usuarios.h"

#include "data/Database.h"

#include <sodium.h>
#include <stdexcept>

namespace kovan::usuarios {

namespace {

const char kPrefixoHash[] = "$argon2id$";
constexpr int kMaxSenhaAntiga = 10;  // width of SENHA before passwords were hashed

void iniciaSodium()
{
    // The static local runs sodium_init once per process; its result is remembered, so after a
    // failure every later call throws again.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString mensagemLoginInvalido()
{
    return QStringLiteral("Usuário não cadastrado ou senha inválida.");
}

QString hashSenha(const QString &senha)
{
    iniciaSodium();
    const QByteArray plain = senha.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The interactive limits keep hashing fast enough for a login; the output string carries its
    // salt and parameters, so confereSenha needs nothing else to verify it.
    if (crypto_pwhash_str(out, plain.constData(), quint64(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // The encoded hash is plain ASCII, so Latin-1 conversion loses nothing.
    return QString::fromLatin1(out);
}

bool ehHash(const QString &armazenada)
{
    // Both tests are needed: a legacy plain password of at most 10 characters that happens to
    // begin with the prefix is still compared as plain text.
    return armazenada.size() > kMaxSenhaAntiga && armazenada.startsWith(QLatin1String(kPrefixoHash));
}

bool confereSenha(const QString &armazenada, const QString &digitada)
{
    if (!ehHash(armazenada))
        return armazenada == digitada;
    iniciaSodium();
    // Read back as Latin-1 to match how hashSenha stored it.
    const QByteArray hash = armazenada.toLatin1();
    const QByteArray plain = digitada.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
}

ResultadoLogin verificaLogin(db::Attachment &att, const QString &login, const QString &senha)
{
    ResultadoLogin r;
    const auto linhas = att.query(QStringLiteral("Select * from usuarios order by idUsuario"));
    // An empty table admits anyone: accepted, but with no id, login, name or access level.
    if (linhas.empty()) {
        r.aceito = true;
        r.tabelaVazia = true;
        return r;
    }
    for (const db::Row &linha : linhas) {
        // Exact comparison, so "Ana" and "ana " are different logins.
        if (linha.value(QStringLiteral("LOGIN")).toString() != login)
            continue;
        const QString armazenada = linha.value(QStringLiteral("SENHA")).toString();
        // The first row with this login decides; a wrong password returns a rejection without
        // looking at any later row with the same login.
        if (!confereSenha(armazenada, senha))
            return r;
        r.aceito = true;
        r.idUsuario = linha.value(QStringLiteral("IDUSUARIO"));
        r.login = linha.value(QStringLiteral("LOGIN")).toString();
        r.nome = linha.value(QStringLiteral("NOME")).toString();
        r.nivelAcesso = linha.value(QStringLiteral("NIVELACESSO")).toInt();
        r.administrador = r.nivelAcesso == kNivelAdministrador;
        // A legacy plain password that just matched is replaced by its hash, so the next login
        // takes the hash path.
        if (!ehHash(armazenada)) {
            defineSenha(att, r.idUsuario, senha);
            r.senhaRegravada = true;
        }
        return r;
    }
    return r;
}

QVariant adicionaUsuario(db::Attachment &att, const QString &login, const QString &nome,
                         const QString &senha, int nivelAcesso)
{
    att.execute(QStringLiteral("insert into usuarios (LOGIN, NOME, SENHA, NIVELACESSO) "
                               "values (:LOGIN, :NOME, :SENHA, :NIVELACESSO)"),
                {{QStringLiteral("LOGIN"), login},
                 {QStringLiteral("NOME"), nome},
                 {QStringLiteral("SENHA"), hashSenha(senha)},
                 {QStringLiteral("NIVELACESSO"), nivelAcesso}});
    // The new IDUSUARIO is read back as the largest id carrying this login.
    return att.scalar(QStringLiteral("select max(IDUSUARIO) from usuarios where LOGIN = :LOGIN"),
                      {{QStringLiteral("LOGIN"), login}});
}

void defineSenha(db::Attachment &att, const QVariant &idUsuario, const QString &senha)
{
    att.execute(QStringLiteral("update usuarios set SENHA = :SENHA where IDUSUARIO = :IDUSUARIO"),
                {{QStringLiteral("SENHA"), hashSenha(senha)}, {QStringLiteral("IDUSUARIO"), idUsuario}});
}

}  // namespace kovan::usuarios
