// Tables of rule cases: each case changes the clean PC with a few statements
// and lists exactly the rows the check must then give, in order.
#pragma once

#include "PcLimpo.h"

#include <gtest/gtest.h>
#include <vector>

namespace kovan::test {

struct Caso {
    const char *nome;
    QStringList sql;
    std::vector<verificacao::Pendencia> esperadas;
};

inline verificacao::Pendencia P(const char *tipo, const char *campo, const char *mensagem, const char *problema)
{
    return {QString::fromUtf8(tipo), QString::fromUtf8(campo), QString::fromUtf8(mensagem), QString::fromUtf8(problema)};
}

// "UPDATE tabela SET ... WHERE IdPrestacao = :p"
inline QString U(const char *tabela, const char *atribuicoes)
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE IdPrestacao = :p").arg(QLatin1String(tabela), QString::fromUtf8(atribuicoes));
}
inline QString D(const char *tabela)
{
    return QStringLiteral("DELETE FROM %1 WHERE IdPrestacao = :p").arg(QLatin1String(tabela));
}
// An account of the PC with a value.
inline QString conta(const char *codigo, const char *valor)
{
    return QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) VALUES ('%1', :p, %2)")
        .arg(QLatin1String(codigo), QLatin1String(valor));
}
inline QString valorConta(const char *codigo, const char *valor)
{
    return QStringLiteral("UPDATE ContasDemonstrativos SET Valor = %2 WHERE IdPrestacao = :p AND IdConta = '%1'")
        .arg(QLatin1String(codigo), QLatin1String(valor));
}
inline QString apagaConta(const char *codigo)
{
    return QStringLiteral("DELETE FROM ContasDemonstrativos WHERE IdPrestacao = :p AND IdConta = '%1'").arg(QLatin1String(codigo));
}
inline QStringList mais(QStringList a, const QStringList &b)
{
    a += b;
    return a;
}

// The tests of the catalogues: the clean PC is read once per test suite.
class RegrasTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { s_pc = new PcLimpo(); }
    static void TearDownTestSuite()
    {
        delete s_pc;
        s_pc = nullptr;
    }
    static PcLimpo *s_pc;
};

// The PC of the running suite.
PcLimpo &pcLimpo();

inline void rodaCasos(const std::vector<Caso> &casos)
{
    PcLimpo &pc = pcLimpo();
    ASSERT_TRUE(pc.verifica({}).empty());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(pc.verifica(c.sql), c.esperadas);
    }
}

}  // namespace kovan::test
