// The option helpers shared by the kovan-cli commands (see CliCommand.h).
#include "CliCommand.h"

#include <QDir>

namespace kovan::cli {

QString takeOption(QStringList &args, const QString &name)
{
    const QString flag = QStringLiteral("--") + name;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == flag && i + 1 < args.size()) {
            QString v = args[i + 1];
            args.remove(i, 2);
            return v;
        }
        if (args[i].startsWith(flag + QLatin1Char('='))) {
            QString v = args[i].mid(flag.size() + 1);
            args.removeAt(i);
            return v;
        }
    }
    return {};
}

bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(QStringLiteral("--") + name) > 0;
}

QString takeHome(QStringList &args)
{
    QString home = takeOption(args, QStringLiteral("home"));
    if (home.isEmpty())
        home = qEnvironmentVariable("KOVAN_HOME");
    if (home.isEmpty())
        home = QDir::currentPath();
    return QDir(home).absolutePath();
}

}  // namespace kovan::cli
