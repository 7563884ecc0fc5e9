// kovan-cli demonstrativo, run as the built program: the refusals of bad
// arguments (usage errors) and of a PC the home does not have. What it prints
// for a real statement is checked against the window's grid in the desktop tests.
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace kovan;

namespace {

TEST(DemonstrativoCli, RecusasDeArgumentosEDePrestacao)
{
    test::TempDir tmp;
    const QString home = tmp.file(QStringLiteral("casa"));
    ASSERT_EQ(test::rodaCli({QStringLiteral("init"), QStringLiteral("--home"), home}).codigo, 0);
    struct Caso {
        QStringList args;
        int codigo;
        const char *mensagem;
    };
    const Caso casos[] = {
        {{"--secao", "3.1.1"}, 2, "Informe a prestação de contas"},
        {{"--prestacao", "abc", "--secao", "3.1.1"}, 2, "Prestação de contas inválida: abc."},
        {{"--prestacao", "1"}, 2, "Informe a seção"},
        {{"--prestacao", "1", "--secao", "3.2.1"}, 2, "Seção desconhecida: 3.2.1. Seções de demonstrativos: 3.1.1,"},
        {{"--prestacao", "1", "--secao", "3.1.1", "--formato", "xml"}, 2, "Formato inválido: xml."},
        {{"--prestacao", "1", "--secao", "3.1.1", "extra"}, 2, "Argumento inesperado: extra"},
        {{"--prestacao", "999", "--secao", "3.1.1."}, 1, "Prestação de contas 999 não encontrada."},
        {{"--prestacao", "999", "--secao", "d.4"}, 1, "Prestação de contas 999 não encontrada."},
    };
    for (const Caso &c : casos) {
        QStringList args = {QStringLiteral("demonstrativo"), QStringLiteral("--home"), home};
        args << c.args;
        const test::SaidaCli s = test::rodaCli(args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(u' ').toStdString() << "\n" << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
        EXPECT_TRUE(s.out.isEmpty()) << s.out.toStdString();
    }
}

}  // namespace
