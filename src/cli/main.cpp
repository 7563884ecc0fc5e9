// kovan-cli: entry point. Dispatches to the registered commands.
#include "CliCommand.h"
#include "app/InteracaoTerminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>

namespace kovan::cli {

std::map<QString, Command> &commandTable()
{
    static std::map<QString, Command> table;
    return table;
}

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

static void printUsage(QTextStream &out)
{
    out << "Uso: kovan-cli COMANDO [opções]\n\nComandos:\n";
    for (const auto &[name, cmd] : kovan::cli::commandTable())
        out << "  " << cmd.usage.leftJustified(60) << " " << cmd.summary << "\n";
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kovan-cli"));
    kovan::instalaInteracao(&kovan::interacaoTerminal());
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("ajuda")) {
        printUsage(out);
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    auto &table = kovan::cli::commandTable();
    auto it = table.find(name);
    if (it == table.end()) {
        QTextStream err(stderr);
        err << "Comando desconhecido: " << name << "\n";
        err.flush();
        printUsage(out);
        return 2;
    }
    return it->second.run(args);
}
