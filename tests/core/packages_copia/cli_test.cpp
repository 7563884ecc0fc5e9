// kovan-cli ler and gravar, run as the built program on a home made by
// kovan-cli init: one line per file, the summary and the exit status.
#include "AmbienteCopia.h"

#include "samples/GeradorAmostras.h"
#include "support/ProgramaCli.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kovan;

using Saida = test::SaidaCli;
using test::rodaCli;

TEST(CliCopia, LerEGravarComLinhaPorArquivoEStatus)
{
    if (test::serverMode())
        GTEST_SKIP() << "kovan-cli init always makes a local database";
    test::TempDir tmp;
    const QString home = tmp.file(QStringLiteral("casa"));
    ASSERT_EQ(rodaCli({QStringLiteral("init"), QStringLiteral("--home"), home}).codigo, 0);

    amostras::OpcoesAmostras op;
    op.instituicoes = 3;
    op.senha = true;
    const QStringList pacotes = amostras::geraAmostras(tmp.file(QStringLiteral("amostras")), op);
    ASSERT_EQ(pacotes.size(), 3);
    const QString ruim = tmp.file(QStringLiteral("ruim.dpc"));
    {
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nada");
    }

    const Saida s1 = rodaCli({QStringLiteral("ler"), QStringLiteral("--home"), home, pacotes[0], ruim, pacotes[1]});
    EXPECT_EQ(s1.codigo, 1) << s1.err.toStdString();
    QStringList linhas = s1.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4) << s1.out.toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QDir::toNativeSeparators(pacotes[0]) + QStringLiteral(": lida como nova PC (prestação ")));
    EXPECT_TRUE(linhas[1].startsWith(QDir::toNativeSeparators(ruim) + QStringLiteral(": falhou: "))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[2].contains(QStringLiteral(": lida como nova PC")));
    EXPECT_EQ(linhas[3], QStringLiteral("3 arquivo(s): 2 lido(s), 0 recusado(s), 1 com falha."));

    const Saida s2 = rodaCli({QStringLiteral("ler"), QStringLiteral("--home"), home, pacotes[0]});
    EXPECT_EQ(s2.codigo, 1);
    EXPECT_TRUE(s2.out.contains(QStringLiteral(": recusada: Apague a prestação de assinatura "))) << s2.out.toStdString();

    const Saida s3 = rodaCli({QStringLiteral("ler"), QStringLiteral("--home"), home, pacotes[2]});
    EXPECT_EQ(s3.codigo, 0) << s3.out.toStdString() << s3.err.toStdString();

    const QString destino = tmp.file(QStringLiteral("saida"));
    const Saida s4 = rodaCli({QStringLiteral("gravar"), QStringLiteral("--home"), home, QStringLiteral("--destino"), destino,
                           QStringLiteral("--prestacao"), QStringLiteral("1")});
    EXPECT_EQ(s4.codigo, 0) << s4.out.toStdString() << s4.err.toStdString();
    const QStringList gravados = QDir(destino).entryList({QStringLiteral("mpp*.dpc")}, QDir::Files);
    ASSERT_EQ(gravados.size(), 1);
    const Saida s5 = rodaCli({QStringLiteral("ler"), QStringLiteral("--home"), home, QDir(destino).filePath(gravados[0])});
    EXPECT_EQ(s5.codigo, 0);
    EXPECT_TRUE(s5.out.contains(QStringLiteral(": restaurada (prestação 1,"))) << s5.out.toStdString();

    EXPECT_EQ(rodaCli({QStringLiteral("gravar"), QStringLiteral("--home"), home, QStringLiteral("--destino"), destino}).codigo, 2);
    EXPECT_EQ(rodaCli({QStringLiteral("ler"), QStringLiteral("--home"), home}).codigo, 2);
    EXPECT_EQ(rodaCli({QStringLiteral("ler"), QStringLiteral("--home"), tmp.file(QStringLiteral("sem-casa")), pacotes[0]}).codigo, 1);
}

TEST(CliCopia, CasaCopiadaLeNoSeuProprioBanco)
{
    if (test::serverMode())
        GTEST_SKIP() << "kovan-cli init always makes a local database";
    test::TempDir tmp;
    const QString original = tmp.file(QStringLiteral("original")), copia = tmp.file(QStringLiteral("copia"));
    ASSERT_EQ(rodaCli({QStringLiteral("init"), QStringLiteral("--home"), original}).codigo, 0);
    amostras::OpcoesAmostras op;
    op.instituicoes = 2;
    op.senha = true;
    op.empregados = 1;
    const QStringList pacotes = amostras::geraAmostras(tmp.file(QStringLiteral("amostras")), op);
    ASSERT_EQ(pacotes.size(), 2);
    // The first use, then the whole home copied elsewhere (as to another machine).
    ASSERT_EQ(rodaCli({QStringLiteral("ler"), QStringLiteral("--home"), original, pacotes[0]}).codigo, 0);
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), original, copia});
    ASSERT_TRUE(cp.waitForFinished(60000));
    ASSERT_EQ(cp.exitCode(), 0);
    const Saida s = rodaCli({QStringLiteral("ler"), QStringLiteral("--home"), copia, pacotes[1]});
    ASSERT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();

    auto prestacoes = [](const QString &home) {
        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        auto att = db::Attachment::open(p);
        return att->scalar(QStringLiteral("select count(*) from PRESTACOES")).toInt();
    };
    EXPECT_EQ(prestacoes(original), 1);
    EXPECT_EQ(prestacoes(copia), 2);
    QFile cfg(QDir(copia).filePath(QStringLiteral("Kovan.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    EXPECT_FALSE(cfg.readAll().contains(QFile::encodeName(original))) << "the home's file names no other folder";
}
