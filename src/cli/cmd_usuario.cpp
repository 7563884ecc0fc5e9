// kovan-cli usuario adicionar: adds a user of the program. The password is read
// from the terminal without echo (or from standard input), never from the
// arguments, and is stored hashed.
#include "CliCommand.h"

#include "app/Configuracao.h"
#include "data/CredenciaisTerminal.h"
#include "data/Database.h"
#include "data/Usuarios.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <unistd.h>

namespace {

// Upper bounds checked before any password prompt or database access, so an over-long login or
// name ends with status 2 and nothing is read or written.
constexpr int kMaxLogin = 10;
constexpr int kMaxNome = 60;

// Options are removed from args before validation, so only the login should remain. The steps run
// in a fixed order: validate, read the password, check for Kovan.cfg, connect, look for a
// duplicate login, then insert. The exit status is 2 for a usage error, 1 for any refusal or
// failure, and 0 when the user was added.
int adicionar(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString nome = kovan::cli::takeOption(args, QStringLiteral("nome"));
    const bool admin = kovan::cli::takeFlag(args, QStringLiteral("admin"));
    // After takeHome, takeOption and takeFlag exactly one word must be left. A leftover word
    // starting with "--" is an option that is not recognised, and it is reported as a usage error
    // rather than taken as the login.
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        err << "Uso: kovan-cli usuario adicionar LOGIN [--nome NOME] [--admin] [--home DIR]\n";
        return 2;
    }
    const QString login = args.first();
    // size() counts UTF-16 code units, so the limit of 10 is in QChar units, not bytes.
    if (login.isEmpty() || login.size() > kMaxLogin) {
        err << "O login deve ter de 1 a " << kMaxLogin << " caracteres.\n";
        return 2;
    }
    if (nome.size() > kMaxNome) {
        err << "O nome deve ter no máximo " << kMaxNome << " caracteres.\n";
        return 2;
    }
    bool ok = false;
    const QString senha = kovan::leSenha(QStringLiteral("Senha: "), &ok);
    // An empty password is refused even when the read itself succeeded.
    if (!ok || senha.isEmpty()) {
        err << "Senha vazia; nenhum usuário foi adicionado.\n";
        return 1;
    }
    // The confirmation is asked only on an interactive terminal, so a password piped on standard
    // input is read just once.
    if (isatty(STDIN_FILENO)) {
        const QString confirma = kovan::leSenha(QStringLiteral("Confirme a senha: "), &ok);
        if (!ok || confirma != senha) {
            err << "As senhas não conferem; nenhum usuário foi adicionado.\n";
            return 1;
        }
    }
    // This check runs before iniciaConfiguracao and the connection, so a wrong or missing --home
    // gets a message that points to kovan-cli init.
    if (!QFileInfo::exists(QDir(home).filePath(QString::fromLatin1(kovan::kNomeArquivoConfiguracao)))) {
        err << "Kovan.cfg não encontrado em " << QDir::toNativeSeparators(home)
            << ". Crie-o com kovan-cli init.\n";
        return 1;
    }
    kovan::iniciaConfiguracao(home);
    kovan::CredenciaisTerminal credenciais;
    kovan::Conexao conexao = kovan::conectaDados(credenciais);
    if (!conexao.ok())
        return 1;  // the connection has said why
    try {
        kovan::db::Attachment *att = conexao.att.get();
        // Any existing row with the same LOGIN stops the command with status 1 before the insert,
        // leaving the table unchanged.
        const QVariant existe = att->scalar(QStringLiteral("select count(*) from usuarios where LOGIN = :LOGIN"),
                                            {{QStringLiteral("LOGIN"), login}});
        if (existe.toInt() > 0) {
            err << "Já existe um usuário com o login " << login << "; nada foi alterado.\n";
            return 1;
        }
        // The level is kNivelAdministrador with --admin, and 1 otherwise; the returned id is only
        // printed.
        const QVariant id = kovan::usuarios::adicionaUsuario(
            *att, login, nome, senha, admin ? kovan::usuarios::kNivelAdministrador : 1);
        out << "Usuário " << login << " adicionado (id " << id.toString() << ")"
            << (admin ? ", administrador" : "") << ".\n";
    } catch (const kovan::db::Error &e) {
        // Database errors from both the duplicate check and the insert end up here.
        err << "Não foi possível adicionar o usuário: " << e.message() << "\n";
        return 1;
    }
    return 0;
}

// "adicionar" is the only subcommand. Anything else, including no words at all, prints the usage
// and returns 2.
int executaUsuario(QStringList args)
{
    if (!args.isEmpty() && args.first() == QLatin1String("adicionar")) {
        args.removeFirst();
        return adicionar(args);
    }
    QTextStream(stderr) << "Uso: kovan-cli usuario adicionar LOGIN [--nome NOME] [--admin] [--home DIR]\n";
    return 2;
}

}  // namespace

// Registers "usuario". The lambda passes a copy of the arguments, because executaUsuario takes its
// list by value and removes entries from it.
KOVAN_CLI_COMMAND(QStringLiteral("usuario"),
                  QStringLiteral("usuario adicionar LOGIN [--nome NOME] [--admin] [--home DIR]"),
                  QStringLiteral("Adiciona um usuário (a senha é lida do terminal ou da entrada padrão)"),
                  [](const QStringList &args) { return executaUsuario(args); });
