// kovan-cli base, run as the built program on a home made by kovan-cli init.
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kovan;
using test::rodaCli;

// Runs kovan-cli base end to end on one home: argument errors, gravar, a restore refused by
// existing keys, apagar with and without --sim, restaurar, backup, and restaurar-backup refused
// while the database is open, then accepted.
TEST(CliBase, GravarApagarRestaurarEBackup)
{
    if (test::serverMode())
        GTEST_SKIP() << "kovan-cli init always makes a local database";
    test::TempDir tmp;
    const QString home = tmp.file(QStringLiteral("casa"));
    // Every later call depends on the home made by init.
    ASSERT_EQ(rodaCli({"init", "--home", home}).codigo, 0);
    const QString destino = tmp.file(QStringLiteral("copias"));
    QDir().mkpath(destino);

    // Each call must exit with 2: no subcommand, an unknown subcommand, an unknown group, gravar
    // without --destino, restaurar without a copy file, and backup without --saida.
    for (const QStringList &args : {QStringList{"base"}, QStringList{"base", "xyz", "--home", home},
                                    QStringList{"base", "gravar", "--home", home, "--grupos", "nada", "--destino", destino},
                                    QStringList{"base", "gravar", "--home", home, "--grupos", "consultas"},
                                    QStringList{"base", "restaurar", "--home", home, "--grupos", "consultas"},
                                    QStringList{"base", "backup", "--home", home}})
        EXPECT_EQ(rodaCli(args).codigo, 2) << args.join(' ').toStdString();

    const auto g = rodaCli({"base", "gravar", "--home", home, "--grupos", "consultas,planos", "--destino", destino});
    ASSERT_EQ(g.codigo, 0) << g.err.toStdString();
    // Exactly one file matching "Base de Dados *.dpc" is expected in the destination.
    const QStringList copias = QDir(destino).entryList({"Base de Dados *.dpc"}, QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    const QString copia = QDir(destino).filePath(copias[0]);
    EXPECT_TRUE(g.out.contains(QStringLiteral("OPCOESAREAS: "))) << g.out.toStdString();

    // The rows are still there: their keys refuse the restore.
    const auto r1 = rodaCli({"base", "restaurar", "--home", home, copia, "--grupos", "consultas"});
    // A restore that fails on data exits with 1 rather than 2. Its message names the table and row
    // 1.
    EXPECT_EQ(r1.codigo, 1);
    EXPECT_TRUE(r1.err.contains(QStringLiteral("Erro ao restaurar a tabela OPCOESAREAS, linha 1"))) << r1.err.toStdString();

    // Without --sim, apagar exits 0 and prints the tables with their counts. This output is kept
    // to compare at the end.
    const auto lista = rodaCli({"base", "apagar", "--home", home, "--grupos", "consultas"});
    EXPECT_EQ(lista.codigo, 0);
    EXPECT_TRUE(lista.out.contains(QStringLiteral("OPCOES: "))) << lista.out.toStdString();
    // With --sim and instituicoes among the groups, the refusal goes to stderr, the exit code
    // stays 0 and INSTITUICOES is not listed.
    const auto a = rodaCli({"base", "apagar", "--home", home, "--grupos", "instituicoes,consultas", "--sim"});
    EXPECT_EQ(a.codigo, 0) << a.out.toStdString() << a.err.toStdString();
    EXPECT_TRUE(a.err.contains(QStringLiteral("Você não pode utilizar este recursos para excluir as Instituições.")));
    EXPECT_FALSE(a.out.contains(QStringLiteral("INSTITUICOES")));

    // With the consultas tables now empty, the same copy restores cleanly.
    const auto r2 = rodaCli({"base", "restaurar", "--home", home, copia, "--grupos", "consultas"});
    EXPECT_EQ(r2.codigo, 0) << r2.err.toStdString();
    EXPECT_TRUE(r2.out.contains(QStringLiteral("Restauração concluída: ")));

    const QString fbk = tmp.file(QStringLiteral("kovan.fbk"));
    // The backup goes to the --saida file, which must be non-empty.
    const auto b = rodaCli({"base", "backup", "--home", home, "--saida", fbk});
    EXPECT_EQ(b.codigo, 0) << b.err.toStdString();
    EXPECT_GT(QFileInfo(fbk).size(), 0);
    {
        // While another program has the database open it is not replaced.
        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        // This Attachment holds the home's Kovan.gdb open until the block ends. restaurar-backup
        // must exit 1 and say "em uso" meanwhile.
        auto aberta = db::Attachment::open(p);
        const auto emUso = rodaCli({"base", "restaurar-backup", "--home", home, fbk});
        EXPECT_EQ(emUso.codigo, 1);
        EXPECT_TRUE(emUso.err.contains(QStringLiteral("em uso"))) << emUso.err.toStdString();
    }
    const auto rb = rodaCli({"base", "restaurar-backup", "--home", home, fbk});
    EXPECT_EQ(rb.codigo, 0) << rb.err.toStdString();
    // The listing after restoring the backup must equal the first listing, showing the consultas
    // counts came back to the same values.
    const auto depois = rodaCli({"base", "apagar", "--home", home, "--grupos", "consultas"});
    EXPECT_EQ(depois.out, lista.out);
}
