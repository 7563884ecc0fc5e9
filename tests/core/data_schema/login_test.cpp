// The login check against Usuarios on a real database: exact comparison of the
// login, hashed passwords, the administrator level and legacy plain-text rows.
#include "BancoComEsquema.h"
#include "data/DadosPlanos.h"
#include "data/Usuarios.h"

#include <gtest/gtest.h>

using namespace kovan;
using kovan::test::TestDatabase;

namespace {

// Inserts a user row directly with the stored password text as given, hashed or plain, and the
// given level. NOME is made from the login.
void insereLinha(db::Attachment &att, const QString &login, const QString &senhaArmazenada, int nivel)
{
    att.execute(QStringLiteral("insert into usuarios (LOGIN, NOME, SENHA, NIVELACESSO) values (:L, :N, :S, :V)"),
                {{QStringLiteral("L"), login}, {QStringLiteral("N"), QStringLiteral("Nome de ") + login},
                 {QStringLiteral("S"), senhaArmazenada}, {QStringLiteral("V"), nivel}});
}

TEST(Login, EmptyTableLetsAnyoneInWithoutAdministratorRights)
{
    // The usuarios table has no rows. Any login, even an empty one, is accepted, flagged
    // tabelaVazia and never made administrator.
    TestDatabase banco = test::bancoComEsquema();
    for (const auto &[login, senha] : {std::pair{QStringLiteral("qualquer"), QStringLiteral("x")},
                                       std::pair{QString(), QString()}}) {
        const auto r = usuarios::verificaLogin(banco.att(), login, senha);
        EXPECT_TRUE(r.aceito);
        EXPECT_TRUE(r.tabelaVazia);
        EXPECT_FALSE(r.administrador);
    }
}

TEST(Login, RulesOfTheCheck)
{
    TestDatabase banco = test::bancoComEsquema();
    db::Attachment &att = banco.att();
    // Levels used: 10, 1, 0 and 9. Only 10 makes an administrator.
    insereLinha(att, QStringLiteral("ana"), usuarios::hashSenha(QStringLiteral("s1")), 10);
    insereLinha(att, QStringLiteral("Bia"), usuarios::hashSenha(QStringLiteral("s2")), 1);
    // A second row with the same login and another password, inserted after the first. Only the
    // earlier row is checked, so "outra" is refused.
    insereLinha(att, QStringLiteral("ana"), usuarios::hashSenha(QStringLiteral("outra")), 10);  // later row, same login
    // The login is stored with a leading blank. Matching is exact, so only the blank-prefixed
    // login matches.
    insereLinha(att, QStringLiteral(" caio"), usuarios::hashSenha(QStringLiteral("s3")), 0);
    insereLinha(att, QStringLiteral("dida"), usuarios::hashSenha(QStringLiteral("s4")), 9);

    struct Caso { const char *login; const char *senha; bool aceito; bool admin; };
    const Caso casos[] = {
        {"ana", "s1", true, true},
        {"ana", "outra", false, false},   // the first row in IDUSUARIO order decides
        {"ANA", "s1", false, false},      // case counts
        {"Bia", "s2", true, false},       // level 1 is an ordinary user
        {"bia", "s2", false, false},
        {"Bia ", "s2", false, false},     // blanks count
        {" caio", "s3", true, false},
        {"caio", "s3", false, false},
        {"dida", "s4", true, false},      // only 10 is the administrator
        {"Bia", "S2", false, false},      // wrong password
        {"Bia", "", false, false},
        {"ninguem", "s1", false, false},
        {"", "", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.login) + "/" + c.senha);
        const auto r = usuarios::verificaLogin(att, QString::fromUtf8(c.login), QString::fromUtf8(c.senha));
        EXPECT_EQ(r.aceito, c.aceito);
        EXPECT_EQ(r.administrador, c.admin);
        // tabelaVazia stays false whenever the table has rows, whether the login is accepted or
        // not.
        EXPECT_FALSE(r.tabelaVazia);
        if (r.aceito) {
            // An accepted login is reported exactly as typed, which matches the stored text
            // because matching is exact.
            EXPECT_EQ(r.login, QString::fromUtf8(c.login));
        }
    }
    // No password is ever stored as typed.
    for (const db::Row &r : att.query(QStringLiteral("select SENHA from usuarios")))
        EXPECT_TRUE(usuarios::ehHash(r.at(0).toString()));
}

TEST(Login, LegacyPlainPasswordIsAcceptedOnceAndRehashed)
{
    TestDatabase banco = test::bancoComEsquema();
    db::Attachment &att = banco.att();
    // Two rows whose passwords are stored as plain text, the legacy form.
    insereLinha(att, QStringLiteral("velho"), QStringLiteral("abc123"), 10);
    insereLinha(att, QStringLiteral("outro"), QStringLiteral("zzz"), 1);

    // A wrong password changes nothing.
    EXPECT_FALSE(usuarios::verificaLogin(att, QStringLiteral("velho"), QStringLiteral("ABC123")).aceito);
    // A failed attempt leaves the plain text untouched.
    EXPECT_EQ(att.scalar(QStringLiteral("select SENHA from usuarios where LOGIN = 'velho'")).toString(),
              QStringLiteral("abc123"));

    // The correct plain password is accepted and replaced by a hash at once, which senhaRegravada
    // reports.
    const auto r = usuarios::verificaLogin(att, QStringLiteral("velho"), QStringLiteral("abc123"));
    EXPECT_TRUE(r.aceito);
    EXPECT_TRUE(r.administrador);
    EXPECT_TRUE(r.senhaRegravada);
    const QString armazenada = att.scalar(QStringLiteral("select SENHA from usuarios where LOGIN = 'velho'")).toString();
    EXPECT_TRUE(usuarios::ehHash(armazenada));
    // The new hash does not contain the plain password.
    EXPECT_FALSE(armazenada.contains(QStringLiteral("abc123")));
    // The other legacy row is left for its own user's next login.
    EXPECT_EQ(att.scalar(QStringLiteral("select SENHA from usuarios where LOGIN = 'outro'")).toString(),
              QStringLiteral("zzz"));

    // From now on the hash is checked.
    const auto depois = usuarios::verificaLogin(att, QStringLiteral("velho"), QStringLiteral("abc123"));
    EXPECT_TRUE(depois.aceito);
    EXPECT_FALSE(depois.senhaRegravada);
    // Typing the stored hash itself as the password is refused, so only the real password passes
    // the hash check.
    EXPECT_FALSE(usuarios::verificaLogin(att, QStringLiteral("velho"), armazenada).aceito);

    // A new password replaces the old one, hashed.
    usuarios::defineSenha(att, r.idUsuario, QStringLiteral("nova"));
    // After defineSenha on the row id returned by the login, the old password fails and the new
    // one works, still stored as a hash.
    EXPECT_FALSE(usuarios::verificaLogin(att, QStringLiteral("velho"), QStringLiteral("abc123")).aceito);
    EXPECT_TRUE(usuarios::verificaLogin(att, QStringLiteral("velho"), QStringLiteral("nova")).aceito);
    EXPECT_TRUE(usuarios::ehHash(att.scalar(QStringLiteral("select SENHA from usuarios where LOGIN = 'velho'")).toString()));
}

TEST(Login, RefusedLoginShowsTheMessageAndStillOpensTheLists)
{
    TestDatabase banco = test::bancoComEsquema();
    insereLinha(banco.att(), QStringLiteral("ana"), usuarios::hashSenha(QStringLiteral("s1")), 10);
    test::InteracaoGravada gravada;
    DadosPlanos planos(banco.att());
    // On a refused login, cria shows exactly one message and sets encerrarAplicacao. It still
    // opens the lists.
    const auto r = planos.cria(QStringLiteral("ana"), QStringLiteral("errada"));
    EXPECT_FALSE(r.aceito);
    EXPECT_FALSE(r.administrador);
    EXPECT_TRUE(planos.encerrarAplicacao());
    EXPECT_EQ(gravada.mensagens, QStringList{QStringLiteral("Usuário não cadastrado ou senha inválida.")});
    EXPECT_TRUE(planos.qUF.aberta());
    EXPECT_TRUE(planos.qTipoAnalise.aberta());

    // A new recorder for the second object, so its message list starts empty.
    test::InteracaoGravada outra;
    DadosPlanos certo(banco.att());
    EXPECT_TRUE(certo.cria(QStringLiteral("ana"), QStringLiteral("s1")).administrador);
    EXPECT_FALSE(certo.encerrarAplicacao());
    EXPECT_TRUE(outra.mensagens.isEmpty());
    // After an accepted login, the user list is on the logged-in user's row.
    EXPECT_EQ(certo.qUsuario.valor(QStringLiteral("LOGIN")).toString(), QStringLiteral("ana"));
}

}  // namespace
