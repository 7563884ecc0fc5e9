// kovan-cli base: database maintenance. "gravar", "restaurar" and "apagar"
// work on groups of tables through the whole-database copy; "backup" and
// "restaurar-backup" make and restore a full backup through the engine's
// backup service.
#include "AbreCasa.h"
#include "CliCommand.h"

#include "admin/CopiaCompleta.h"
#include "admin/ErroManutencao.h"
#include "admin/ManutencaoBase.h"
#include "app/Configuracao.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

namespace admin = kovan::admin;

// Shown in full on any wrongly formed command line.
const char *const kUso =
    "Uso: kovan-cli base gravar [--home DIR] --destino PASTA --grupos G,...\n"
    "     kovan-cli base restaurar [--home DIR] ARQUIVO --grupos G,...\n"
    "     kovan-cli base apagar [--home DIR] --grupos G,... [--sim]\n"
    "     kovan-cli base backup [--home DIR] --saida ARQUIVO.fbk\n"
    "     kovan-cli base restaurar-backup [--home DIR] ARQUIVO.fbk\n"
    "Grupos: instituicoes, consultas, textos, recursos, observacoes, comarcas, planos, indices, ir,\n"
    "        usuarios, exportacao, acoes, rais, cadastro, ou todos.\n";

int uso()
{
    // Exit status 2 marks a usage error; failures after the command line is accepted give 1.
    QTextStream(stderr) << kUso;
    return 2;
}

admin::ContextoManutencao contexto(const QString &home)
{
    // The maintenance context: login from the loaded configuration's Usuario, network user from
    // $USER (empty when unset).
    admin::ContextoManutencao ctx;
    ctx.home = home;
    ctx.login = kovan::configuracoes().Usuario;
    ctx.usuarioRede = qEnvironmentVariable("USER");
    return ctx;
}

kovan::db::ConnectParams parametros(const kovan::Conexao &c)
{
    kovan::db::ConnectParams p;
    const kovan::Configuracoes &cfg = kovan::configuracoes();
    // A configured server name wins; otherwise the local path of DatabasePath is used. The
    // credentials come from the connection already opened, so the backup service logs in as that
    // connection did.
    p.database = cfg.ServerName.isEmpty() ? kovan::conexao::caminhoLocal(cfg.DatabasePath) : cfg.ServerName;
    p.user = c.usuario;
    p.password = c.senha;
    return p;
}

// Progress of the full backup on stderr, every 10%.
admin::ProgressoCopia progressoTerminal()
{
    // Shared so every copy of the callback remembers the last step printed.
    auto ultimo = std::make_shared<int>(-1);
    return [ultimo](qint64 feito, qint64 total) {
        if (total <= 0)
            return;
        // Rounded down to a 10% step: 37 of 100 gives 30; anything done beyond the total is capped
        // at 100. The first call prints, since the last step starts at -1.
        const int pc = int(std::min<qint64>(100, feito * 100 / total)) / 10 * 10;
        if (pc != *ultimo) {
            *ultimo = pc;
            QTextStream(stderr) << pc << "%\n";
        }
    };
}

int executaBase(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.isEmpty())
        return uso();
    // The action must be the first argument; the options may follow in any order.
    const QString acao = args.takeFirst();
    const QString home = kovan::cli::takeHome(args);
    const QString destino = kovan::cli::takeOption(args, QStringLiteral("destino"));
    const QString gruposTexto = kovan::cli::takeOption(args, QStringLiteral("grupos"));
    const QString saida = kovan::cli::takeOption(args, QStringLiteral("saida"));
    // Every option is taken before validation, so what remains in args is positional; an option
    // given to an action that does not use it is taken and ignored.
    const bool sim = kovan::cli::takeFlag(args, QStringLiteral("sim"));

    std::vector<const admin::GrupoTabelas *> grupos;
    const bool usaGrupos = acao == QLatin1String("gravar") || acao == QLatin1String("restaurar") || acao == QLatin1String("apagar");
    // Only the three group actions need --grupos; it is parsed before the home is opened.
    if (usaGrupos) {
        QString erro;
        if (gruposTexto.isEmpty())
            return uso();
        if (!admin::leGrupos(gruposTexto, grupos, &erro)) {
            err << erro << "\n";
            return uso();
        }
    }
    // Checks each action's argument shape; the last clause rejects an unknown action.
    if ((acao == QLatin1String("gravar") && (destino.isEmpty() || !args.isEmpty()))
        || (acao == QLatin1String("restaurar") && args.size() != 1)
        || (acao == QLatin1String("apagar") && !args.isEmpty())
        || (acao == QLatin1String("backup") && (saida.isEmpty() || !args.isEmpty()))
        || (acao == QLatin1String("restaurar-backup") && args.size() != 1)
        || (!usaGrupos && acao != QLatin1String("backup") && acao != QLatin1String("restaurar-backup")))
        return uso();

    // The home is opened only after the command line is accepted.
    kovan::Conexao conexao = kovan::cli::abreCasa(home);
    if (!conexao.ok())
        return 1;
    // The context's home is the configured database path, not the home folder.
    const admin::ContextoManutencao ctx = contexto(kovan::configuracoes().DatabasePath);
    kovan::db::Attachment &att = *conexao.att;
    try {
        if (acao == QLatin1String("gravar")) {
            const admin::ResultadoGravacao r = admin::gravaBase(att, grupos, QDir(destino).absolutePath(), ctx);
            for (const QString &l : admin::linhasResumo(r.linhas))
                out << l << "\n";
            out << "Cópia gravada em " << QDir::toNativeSeparators(r.arquivo) << " (" << r.total << " linhas).\n";
            return 0;
        }
        if (acao == QLatin1String("restaurar")) {
            const admin::ResultadoRestauracao r =
                admin::restauraBase(att, grupos, QFileInfo(args.first()).absoluteFilePath(), ctx);
            for (const QString &l : admin::linhasResumo(r.linhas))
                out << l << "\n";
            if (!r.ausentes.isEmpty())
                out << "Tabelas que a cópia não tem: " << r.ausentes.join(QStringLiteral(", ")) << "\n";
            out << "Restauração concluída: " << r.total << " linhas.\n";
            return 0;
        }
        if (acao == QLatin1String("apagar")) {
            const QStringList tabelas = admin::tabelasDosGrupos(grupos, admin::Operacao::Apagar);
            if (std::any_of(grupos.begin(), grupos.end(), [](const auto *g) { return admin::ehGrupoInstituicoes(*g); }))
                err << admin::mensagemInstituicoesApagar() << "\n";
            // Without --sim nothing is deleted: each table's row count is listed, and a negative
            // count marks a missing table.
            if (!sim) {
                out << "Seriam apagadas (use --sim para apagar):\n";
                for (const auto &[t, n] : admin::contaLinhas(att, tabelas))
                    out << t << ": " << (n < 0 ? QStringLiteral("não existe") : QStringLiteral("%1 linha(s)").arg(n)) << "\n";
                return 0;
            }
            const auto r = admin::apagaBase(att, grupos, ctx, false);
            out << admin::resumoApagar(*r) << "\n";
            // Extra warning whenever USUARIOS is among the tables deleted.
            if (tabelas.contains(QStringLiteral("USUARIOS")))
                out << "Sem usuários cadastrados, qualquer pessoa poderá entrar no Kovan até que um usuário seja incluído.\n";
            // The status follows the result's ok(), after its summary line has been printed.
            return r->ok() ? 0 : 1;
        }
        // Only the two full-backup actions reach this point; the group actions have all returned.
        const kovan::db::ConnectParams p = parametros(conexao);
        if (acao == QLatin1String("backup")) {
            const QString arquivo = QFileInfo(saida).absoluteFilePath();
            admin::fazBackup(p, arquivo, progressoTerminal());
            out << "Cópia completa gravada em " << QDir::toNativeSeparators(arquivo) << " ("
                << QFileInfo(arquivo).size() << " bytes).\n";
            return 0;
        }
        conexao.att.reset();  // the restore replaces the database: no connection may stay open
        // The backup file path is made absolute; the printed text is what restauraBackup returns.
        const QString restaurado = admin::restauraBackup(p, QFileInfo(args.first()).absoluteFilePath(), progressoTerminal());
        out << "Banco de dados restaurado da cópia completa: " << restaurado << "\n";
        return 0;
    } catch (const admin::ErroManutencao &e) {
        err << e.mensagem() << "\n";
    } catch (const kovan::db::Error &e) {
        err << "Erro: " << e.message() << "\n";
    }
    // Reached only after one of the caught errors has been printed.
    return 1;
}

}  // namespace

// A static registrar at namespace scope adds "base" to the command table before main runs; desenha
// is not given, so it stays false.
KOVAN_CLI_COMMAND(QStringLiteral("base"),
                  QStringLiteral("base gravar|restaurar|apagar|backup|restaurar-backup [--home DIR] ..."),
                  QStringLiteral("Manutenção da base de dados: cópia de grupos de tabelas, exclusão e cópia completa"),
                  [](const QStringList &args) { return executaBase(args); });
