// kovan-cli ler: reads PC packages into the home's database with the rules of
// "Ler diversas PC's" (no questions), showing the progress on a terminal, then
// one line per file and a summary. Exit status 0 only when every file was read.
#include "AbreCasa.h"
#include "CliCommand.h"

#include "packages/copia/ResumoCopia.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

using kovan::pacote::Desfecho;

int executaLer(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    for (const QString &a : args) {
        if (a.startsWith(QLatin1String("--"))) {
            err << "Opção desconhecida: " << a << "\nUso: kovan-cli ler [--home DIR] ARQUIVO...\n";
            return 2;
        }
    }
    if (args.isEmpty()) {
        err << "Uso: kovan-cli ler [--home DIR] ARQUIVO...\n";
        return 2;
    }
    QStringList arquivos;
    for (const QString &a : args)
        arquivos << QFileInfo(a).absoluteFilePath();

    auto sessao = kovan::cli::abreSessaoCopia(home);
    if (!sessao)
        return 1;  // abreSessaoCopia has said why
    // The first file's folder becomes UltimoDir, as the open dialog leaves it (a failure is ignored).
    kovan::gravaUltimoDir(QDir::toNativeSeparators(QFileInfo(arquivos.first()).absolutePath() + QLatin1Char('/')));
    std::vector<kovan::pacote::ResultadoArquivo> resultados;
    {
        kovan::pacote::DadosCopia copia(*sessao->dados, sessao->configCopia());
        resultados = copia.copiaPrestacoes(kovan::pacote::ModoCopia::LeDiversasPrestacoes, arquivos, QString());
    }

    int lidos = 0;
    for (const auto &r : resultados) {
        out << QDir::toNativeSeparators(r.arquivo) << ": " << kovan::pacote::textoDesfecho(r.desfecho);
        if (r.lida()) {
            ++lidos;
            out << " (prestação " << r.idPrestacao << ", assinatura " << r.assinatura << ", " << r.linhas << " linhas)";
        } else {
            out << ": " << r.motivo;
        }
        out << "\n";
    }
    for (int i = int(resultados.size()); i < int(arquivos.size()); ++i)
        out << QDir::toNativeSeparators(arquivos[i]) << ": não lido (leitura interrompida)\n";
    out << kovan::pacote::resumeCopia(resultados, true, int(arquivos.size())).linhaContagem << "\n";
    return lidos == int(arquivos.size()) ? 0 : 1;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("ler"), QStringLiteral("ler [--home DIR] ARQUIVO..."),
                  QStringLiteral("Lê pacotes de prestação de contas (.dpc) para o banco de dados"),
                  [](const QStringList &args) { return executaLer(args); });
