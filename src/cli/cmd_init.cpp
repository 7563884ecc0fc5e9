// kovan-cli init: creates the home folder's Kovan.cfg (when missing) and the
// local database dados/Kovan.gdb with the whole schema and the reference data.
// An existing database is never touched.
#include "CliCommand.h"

#include "app/Configuracao.h"
#include "data/CriaBanco.h"
#include "data/referencia/CargaReferencia.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Writes the default Kovan.cfg of the home folder when there is none. A home
// made by init uses its local database, so its file names no server.
bool garanteConfiguracao(const QString &home, QString *erro)
{
    const QString caminho = QDir(home).filePath(QString::fromLatin1(kovan::kNomeArquivoConfiguracao));
    if (QFileInfo::exists(caminho))
        return true;
    kovan::ArquivoConfiguracao arquivo;
    arquivo.defineLinhas(kovan::linhasPadraoConfiguracao());
    arquivo.escreve(kovan::chave::ServerName, QString());
    if (!arquivo.salva(caminho)) {
        *erro = QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(caminho));
        return false;
    }
    return true;
}

int executaInit(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    if (!args.isEmpty()) {
        err << "Argumento inesperado: " << args.first() << "\nUso: kovan-cli init [--home DIR]\n";
        return 2;
    }
    if (!QDir().mkpath(home)) {
        err << "Não foi possível criar a pasta " << QDir::toNativeSeparators(home) << ".\n";
        return 1;
    }
    const QString banco = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
    if (QFileInfo::exists(banco)) {
        err << "O banco de dados " << QDir::toNativeSeparators(banco) << " já existe; nada foi alterado.\n";
        return 1;
    }
    QString erroCfg;
    if (!garanteConfiguracao(home, &erroCfg)) {
        err << erroCfg << "\n";
        return 1;
    }
    const auto carga = [](kovan::db::Attachment &att) { kovan::referencia::carregaReferencias(att); };
    const auto r = kovan::criaBanco(banco, carga, [&](const QString &etapa) {
        out << etapa << "\n";
        out.flush();
    });
    if (!r.ok) {
        err << r.erro << "\n";
        return 1;
    }
    out << "Banco de dados criado: " << QDir::toNativeSeparators(banco) << "\n";
    return 0;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("init"), QStringLiteral("init [--home DIR]"),
                  QStringLiteral("Cria Kovan.cfg e o banco de dados local com as tabelas de referência"),
                  [](const QStringList &args) { return executaInit(args); });
