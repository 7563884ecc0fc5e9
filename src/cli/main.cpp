// kovan-cli: entry point. Dispatches to the registered commands.
#include "CliCommand.h"
#include "app/InteracaoTerminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace kovan::cli {

// A function-local static is built on first use, so it exists whichever file's static
// initialisation reaches it first.
std::map<QString, Command> &commandTable()
{
    static std::map<QString, Command> table;
    return table;
}

}  // namespace kovan::cli

static void printUsage(QTextStream &out)
{
    out << "Uso: kovan-cli COMANDO [opções]\n\nComandos:\n";
    // std::map iterates in key order, so commands are listed sorted by name, with each usage
    // padded to 60 characters.
    for (const auto &[name, cmd] : kovan::cli::commandTable())
        out << "  " << cmd.usage.leftJustified(60) << " " << cmd.summary << "\n";
}

int main(int argc, char **argv)
{
    // Commands that draw need fonts and paint devices: a GUI application,
    // offscreen unless a platform was chosen. Only they pay for it.
    const auto &table = kovan::cli::commandTable();
    // The command is looked up in argv before any application object exists, because its desenha
    // flag decides which application class to build.
    const auto escolhido = argc > 1 ? table.find(QString::fromLocal8Bit(argv[1])) : table.end();
    std::unique_ptr<QCoreApplication> app;
    if (escolhido != table.end() && escolhido->second.desenha) {
        // The offscreen platform is set only when QT_QPA_PLATFORM is empty, so a platform the user
        // chose is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kovan-cli"));
    kovan::instalaInteracao(&kovan::interacaoTerminal());
    // mid(1) drops the program name, leaving the command word first.
    QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("ajuda")) {
        printUsage(out);
        // Running with no arguments prints the usage as an error (status 2). Asking for help
        // prints it with status 0.
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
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
