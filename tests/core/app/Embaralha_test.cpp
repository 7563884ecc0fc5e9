// Credential scrambling: shape of the scrambled text, round trips, and texts that are not scrambled.
#include "app/Embaralha.h"

#include <gtest/gtest.h>

using namespace kovan;

namespace {
const QString k1 = QString::fromLatin1(kChaveEmbaralha);
const QString t1 = QString::fromLatin1(kTextoEmbaralha1);
const QString t2 = QString::fromLatin1(kTextoEmbaralha2);
}  // namespace

TEST(Embaralha, ConstantesTemOsTamanhosCombinados)
{
    EXPECT_EQ(k1.size(), 7);
    EXPECT_EQ(t1.size(), 18);
    EXPECT_EQ(t2.size(), 18);
    for (QChar c : k1)
        EXPECT_TRUE(c.isLetter());
    for (QChar c : t1 + t2)
        EXPECT_FALSE(c.isLetter());
}

TEST(Embaralha, NomeDeCincoLetras)
{
    const QString e = Embaralha(QStringLiteral("ADMIN"), k1, t1);
    // 18 groups of 3 digits, then the tail 5 + 7 + 18 + code('M') + code('7').
    ASSERT_EQ(e.left(54).size(), 54);
    for (QChar c : e.left(54))
        ASSERT_TRUE(c.isDigit());
    EXPECT_EQ(e.mid(54), QString::number(5 + 7 + 18 + 'M' + '7'));
    // First group: 'A' + 'M' + '7'; sixth group: plain past its end (0) + 'b' + t1[5].
    EXPECT_EQ(e.left(3).toInt(), 'A' + 'M' + '7');
    EXPECT_EQ(e.mid(15, 3).toInt(), 0 + 'b' + '!');
    EXPECT_EQ(Desembaralha(e, k1, t1), QStringLiteral("ADMIN"));
}

TEST(Embaralha, IdaEVolta)
{
    struct Caso { QString texto, chave1, chave2, volta; };
    const Caso casos[] = {
        {"SYSDBA", k1, t1, "SYSDBA"},
        {"lanternox", "SYSDBA", t2, "lanternox"},
        {"senhaçãoÉ€", "SYSDBA", t2, "senhaçãoÉ€"},                 // Windows-1252 codes above 127
        {"abcdefghijklmnopqrstuvwxyz", "SYSDBA", t2, "abcdefghijklmnopqr"},  // cut to 18 characters
        {"x", "K", "1", "x"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Desembaralha(Embaralha(c.texto, c.chave1, c.chave2), c.chave1, c.chave2), c.volta)
            << c.texto.toStdString();
}

TEST(Embaralha, TextosQueNaoForamEmbaralhados)
{
    struct Caso { QString texto, chave1; };
    const Caso casos[] = {
        {"lanternox", "SYSDBA"},          // the plain value of a first run
        {"", "SYSDBA"},
        {"123", "SYSDBA"},
        {QString(54, u'1'), "SYSDBA"},    // no tail
        {QString(54, u'1') + "x9", "SYSDBA"},  // tail not a number
        {Embaralha("SYSDBA", k1, t1), ""},     // empty key
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Desembaralha(c.texto, c.chave1, t2), QString()) << c.texto.toStdString();
    EXPECT_EQ(Embaralha("", k1, t1), QString());
    EXPECT_EQ(Embaralha("abc", "", t1), QString());
}

TEST(Embaralha, GrupoDefeituosoEhPulado)
{
    QString e = Embaralha(QStringLiteral("ABC"), k1, t1);
    e.replace(3, 3, QStringLiteral("x!?"));  // second group damaged
    EXPECT_EQ(Desembaralha(e, k1, t1), QStringLiteral("AC"));
}
