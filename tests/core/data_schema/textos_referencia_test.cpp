// Calculated texts of the reference lists and password hashes, without a database.
#include "data/DadosPlanos.h"
#include "data/Usuarios.h"

#include <gtest/gtest.h>

using kovan::DadosPlanos;

// The cases show the activity code's layout depending on the base year. "01112" reads "01.11-2" in
// 1995 and 2003. In 2004 and 2005, "01113" becomes "0.11.13" and seven digits gain "-0/1". From
// 2006 on there are no points: "0111301" in 2007 gives "0111-3/01". Shorter codes such as "011" or
// "01" get only the separators their digits reach.
TEST(TextosReferencia, ActivityCodeFormatsByYear)
{
    // One formatting case: raw digits, base year and the expected text, all ASCII and so read with
    // fromLatin1.
    struct Caso { const char *codigo; int exercicio; const char *esperado; };
    const Caso casos[] = {
        {"01112", 2003, "01.11-2"},
        {"01112", 1995, "01.11-2"},
        {"011", 2003, "01.1"},
        {"01", 2003, "01"},
        {"01113", 2004, "0.11.13"},
        {"0111301", 2005, "0.11.13-0/1"},
        {"011130", 2004, "0.11.13-0"},
        {"01113", 2006, "0111-3"},
        {"0111301", 2007, "0111-3/01"},
        {"0111", 2010, "0111"},
        {"", 2010, ""},
    };
    // The streamed code and year name the failing case, since all cases share one assertion.
    for (const Caso &c : casos)
        EXPECT_EQ(DadosPlanos::codigoCnae(QString::fromLatin1(c.codigo), c.exercicio), QString::fromLatin1(c.esperado))
            << c.codigo << " / " << c.exercicio;
}

TEST(TextosReferencia, IndentedNames)
{
    // An area code of " 010 " puts six blanks before the name.
    EXPECT_EQ(DadosPlanos::nomeDeslocadoArea(QStringLiteral(" 010 "), QStringLiteral("Saúde")),
              QStringLiteral("      Saúde"));
    // A null area code gives the name with no indent.
    EXPECT_EQ(DadosPlanos::nomeDeslocadoArea(QString(), QStringLiteral("Raiz")), QStringLiteral("Raiz"));
    // The two cases fit an indent of two blanks per account level: level 2 gives four and level 0
    // none.
    EXPECT_EQ(DadosPlanos::nomeDeslocadoConta(2, QStringLiteral("Caixa")), QStringLiteral("    Caixa"));
    EXPECT_EQ(DadosPlanos::nomeDeslocadoConta(0, QStringLiteral("Ativo")), QStringLiteral("Ativo"));
}

TEST(TextosReferencia, PasswordHashesAreSaltedAndVerified)
{
    using namespace kovan::usuarios;
    // Two hashes of the same password; the assertions below need them to differ.
    const QString a = hashSenha(QStringLiteral("segredo"));
    const QString b = hashSenha(QStringLiteral("segredo"));
    EXPECT_NE(a, b);                                      // salted
    EXPECT_FALSE(a.contains(QStringLiteral("segredo")));
    // A hash must never exceed 128 characters.
    EXPECT_LE(a.size(), 128);                             // fits Usuarios.SENHA
    // Each case has a stored text, a typed password and whether confereSenha accepts it.
    struct Caso { QString armazenada, digitada; bool aceita; };
    const Caso casos[] = {
        {a, QStringLiteral("segredo"), true},
        {a, QStringLiteral("Segredo"), false},
        {a, QStringLiteral("segredo "), false},
        {a, QString(), false},
        {hashSenha(QStringLiteral("çãé")), QStringLiteral("çãé"), true},
        // Legacy plain-text rows compare exactly.
        {QStringLiteral("abc"), QStringLiteral("abc"), true},
        {QStringLiteral("abc"), QStringLiteral("ABC"), false},
        {QStringLiteral("abc "), QStringLiteral("abc"), false},
        // A ten-character legacy password that looks like the hash prefix stays plain text.
        {QStringLiteral("$argon2id$"), QStringLiteral("$argon2id$"), true},
        {QString(), QString(), true},
    };
    // The stored and typed texts are streamed so a failing row can be identified.
    for (const Caso &c : casos)
        EXPECT_EQ(confereSenha(c.armazenada, c.digitada), c.aceita)
            << c.armazenada.toStdString() << " / " << c.digitada.toStdString();
}
