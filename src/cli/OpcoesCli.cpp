// The option helpers shared by the kovan-cli commands (see CliCommand.h).
#include "CliCommand.h"

#include <QDir>

namespace kovan::cli {

// Scans for the first "--name VALUE" or "--name=VALUE". For ["--home", "/x", "a"] it returns "/x"
// and leaves ["a"]. A bare "--name" in last position has no value, so it is neither taken nor
// removed. "--name=" gives an empty value, which looks the same as absent.
QString takeOption(QStringList &args, const QString &name)
{
    const QString flag = QStringLiteral("--") + name;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == flag && i + 1 < args.size()) {
            QString v = args[i + 1];
            // Both the flag and its value are removed, so the rest of args holds only what other
            // options did not take.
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
    // Every occurrence is removed; the result is true when at least one was there.
    return args.removeAll(QStringLiteral("--") + name) > 0;
}

QString takeHome(QStringList &args)
{
    QString home = takeOption(args, QStringLiteral("home"));
    if (home.isEmpty())
        home = qEnvironmentVariable("KOVAN_HOME");
    if (home.isEmpty())
        home = QDir::currentPath();
    // A relative folder, from any of the three sources, is resolved against the working folder.
    return QDir(home).absolutePath();
}

bool idPrestacaoValido(const QString &texto, int *id, QTextStream &err, const char *uso)
{
    bool ok = false;
    *id = texto.trimmed().toInt(&ok);
    if (!texto.isEmpty() && ok && *id > 0)
        return true;
    err << (texto.isEmpty() ? QStringLiteral("Informe a prestação de contas (--prestacao ID).")
                            : QStringLiteral("Prestação de contas inválida: %1.").arg(texto))
        << "\n" << uso;
    return false;
}

bool semArgumentosSobrando(const QStringList &args, QTextStream &err, const char *uso)
{
    if (args.isEmpty())
        return true;
    // Only the first leftover argument is reported.
    err << "Argumento inesperado: " << args.first() << "\n" << uso;
    return false;
}

}  // namespace kovan::cli
