// Command table of kovan-cli. Each command lives in its own cmd_*.cpp file and
// registers itself with a static KOVAN_CLI_COMMAND(...) line; main.cpp dispatches.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <map>

namespace kovan::cli {

// A command receives its own arguments (without the program and command names)
// and returns the process exit status.
using CommandFn = std::function<int(const QStringList &args)>;

struct Command {
    QString name;     // as typed: "init", "ler", ...
    QString usage;    // one line: "init [--home DIR]"
    QString summary;  // one line in Portuguese
    CommandFn run;
    // The command draws pages (PDF): it runs under a GUI application on the
    // offscreen platform; the others keep the lighter core application.
    bool desenha = false;
};

std::map<QString, Command> &commandTable();

struct CommandRegistrar {
    explicit CommandRegistrar(Command c) { commandTable()[c.name] = std::move(c); }
};

// Option helpers shared by the commands.
// Value of "--name VALUE" (or "--name=VALUE"); removes it from args. Empty when absent.
QString takeOption(QStringList &args, const QString &name);
// True when "--flag" is present; removes it from args.
bool takeFlag(QStringList &args, const QString &name);
// The home folder: --home DIR, else $KOVAN_HOME, else the working folder.
QString takeHome(QStringList &args);
// The PC id given with --prestacao: a positive number. Otherwise prints
// "Informe a prestação de contas (--prestacao ID)." or "Prestação de contas
// inválida: X." and the usage line to err and returns false.
bool idPrestacaoValido(const QString &texto, int *id, QTextStream &err, const char *uso);
// True when every argument was taken; otherwise prints "Argumento inesperado: X"
// and the usage line to err.
bool semArgumentosSobrando(const QStringList &args, QTextStream &err, const char *uso);

}  // namespace kovan::cli

#define KOVAN_CLI_CONCAT2(a, b) a##b
#define KOVAN_CLI_CONCAT(a, b) KOVAN_CLI_CONCAT2(a, b)
#define KOVAN_CLI_COMMAND(...) \
    static ::kovan::cli::CommandRegistrar KOVAN_CLI_CONCAT(kovanCliRegistrar_, __LINE__)(::kovan::cli::Command{__VA_ARGS__})
