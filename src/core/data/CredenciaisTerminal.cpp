// Terminal input of secrets (no echo) for kovan-cli.
#include "data/CredenciaisTerminal.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace kovan {

namespace {

// Reads lines from standard input for the terminal login. leLinhaBruta collects bytes up to a
// newline. leLinha and leSenha write their prompt to stderr and convert the bytes from the local
// 8-bit encoding, and leSenha turns echo off around the read. CredenciaisTerminal::pede asks for
// the login and then the password, and refuses at once when standard input is not a terminal.
bool leLinhaBruta(std::string &out)
{
    out.clear();
    int c;
    bool algo = false;
    while ((c = std::getchar()) != EOF) {
        algo = true;
        if (c == '\n')
            break;
        out.push_back(char(c));
    }
    // Drops a trailing carriage return, so a line ending in CRLF reads the same as one ending in
    // LF.
    if (!out.empty() && out.back() == '\r')
        out.pop_back();
    // True when anything was read, even a lone newline. False only at end of input with nothing
    // read.
    return algo;
}

}  // namespace

QString leLinha(const QString &prompt, bool *ok)
{
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::string s;
    const bool lido = leLinhaBruta(s);
    if (ok)
        *ok = lido;
    return QString::fromLocal8Bit(s.data(), qsizetype(s.size()));
}

QString leSenha(const QString &prompt, bool *ok)
{
    if (!isatty(STDIN_FILENO)) {
        std::string s;
        const bool lido = leLinhaBruta(s);
        if (ok)
            *ok = lido;
        return QString::fromLocal8Bit(s.data(), qsizetype(s.size()));
    }
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    termios antigo{};
    tcgetattr(STDIN_FILENO, &antigo);
    termios semEco = antigo;
    semEco.c_lflag &= ~tcflag_t(ECHO);
    // TCSAFLUSH also discards input typed before the change.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    std::string s;
    const bool lido = leLinhaBruta(s);
    // Echo is restored right after the read, before anything else can fail.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &antigo);
    std::fputs("\n", stderr);
    if (ok)
        *ok = lido;
    const QString r = QString::fromLocal8Bit(s.data(), qsizetype(s.size()));
    // Overwrites the local byte copy of the typed secret before it goes out of scope.
    std::fill(s.begin(), s.end(), '\0');
    return r;
}

bool CredenciaisTerminal::pede(QString &login, QString &senha)
{
    login.clear();
    senha.clear();
    if (!isatty(STDIN_FILENO))
        return false;
    std::fputs("Senha do Servidor de Banco de Dados\n", stderr);
    bool ok = false;
    login = leLinha(QStringLiteral("Digite um login do Servidor Interbase: "), &ok);
    if (!ok)
        return false;
    senha = leSenha(QStringLiteral("Digite a senha: "), &ok);
    return ok;
}

}  // namespace kovan
