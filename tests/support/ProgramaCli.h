// Runs the built kovan-cli with the given arguments and collects what it
// wrote and its exit status (-1 when it crashed or did not finish); makes a
// home with it and reads its CSV output back.
#pragma once

#include "support/CaminhosTeste.h"

#include "app/ArquivoConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace kovan::test {

struct SaidaCli {
    int codigo = -1;
    QString out, err;
};

inline SaidaCli rodaCli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KOVAN_CLI_PATH), args);
    p.waitForStarted();
    p.closeWriteChannel();
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Compares a command's output with the file of its expected output; with
// KOVAN_ATUALIZA_ESPERADOS set, the file is first written anew from it.
inline void comparaComEsperado(const QString &saida, const QString &caminho)
{
    if (qEnvironmentVariableIsSet("KOVAN_ATUALIZA_ESPERADOS")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
        f.write(saida.toUtf8());
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    EXPECT_EQ(saida.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
}

// A home made by "kovan-cli init", for an office of the given state working
// on the given base year.
inline ::testing::AssertionResult criaCasaCli(const QString &home, const QString &estado, int exercicio)
{
    const SaidaCli init = rodaCli({QStringLiteral("init"), QStringLiteral("--home"), home});
    if (init.codigo != 0)
        return ::testing::AssertionFailure() << "init: " << init.err.toStdString();
    const QString cfg = QDir(home).filePath(QStringLiteral("Kovan.cfg"));
    ArquivoConfiguracao arquivo;
    if (!arquivo.carrega(cfg))
        return ::testing::AssertionFailure() << "Kovan.cfg ilegível";
    arquivo.escreve(QStringLiteral("Estado"), estado);
    arquivo.escreve(QStringLiteral("Exercicio"), QString::number(exercicio));
    if (!arquivo.salva(cfg))
        return ::testing::AssertionFailure() << "Kovan.cfg não gravado";
    return ::testing::AssertionSuccess();
}

// Rows of the CLI's ";"-separated output: quoted fields (quotes doubled
// inside) may hold ";" and line breaks; every line ends with a line break.
inline std::vector<QStringList> leCsv(const QString &texto)
{
    std::vector<QStringList> linhas;
    QStringList campos;
    QString campo;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (aspas) {
            if (c == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"')
                campo += c, ++i;
            else if (c == u'"')
                aspas = false;
            else
                campo += c;
        } else if (c == u'"') {
            aspas = true;
        } else if (c == u';') {
            campos << campo, campo.clear();
        } else if (c == u'\n') {
            campos << campo, campo.clear();
            linhas.push_back(campos), campos.clear();
        } else {
            campo += c;
        }
    }
    EXPECT_TRUE(campo.isEmpty() && campos.isEmpty() && !aspas) << "the last line must end with a line break";
    return linhas;
}

}  // namespace kovan::test
