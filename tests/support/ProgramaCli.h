// Runs the built kovan-cli with the given arguments and collects what it
// wrote and its exit status (-1 when it crashed or did not finish).
#pragma once

#include "support/CaminhosTeste.h"
#include <QProcess>
#include <QString>
#include <QStringList>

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

}  // namespace kovan::test
