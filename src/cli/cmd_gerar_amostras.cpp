// kovan-cli gerar-amostras: writes sample PC packages (developer command).
#include "CliCommand.h"

#include "packages/ArquivoZip.h"
#include "packages/paradox/CampoParadox.h"
#include "samples/GeradorAmostras.h"
#include "samples/IndicesAmostra.h"

#include <QTextStream>

namespace {

// Gathers every option and flag into OpcoesAmostras and range-checks the numbers. It then writes
// either only the index copy or the sample packages, printing one path per line.
int gerarAmostras(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    kovan::amostras::OpcoesAmostras o;
    const QString destino = kovan::cli::takeOption(args, QStringLiteral("destino"));
    const QString instituicoes = kovan::cli::takeOption(args, QStringLiteral("instituicoes"));
    const QString anos = kovan::cli::takeOption(args, QStringLiteral("anos"));
    const QString semente = kovan::cli::takeOption(args, QStringLiteral("semente"));
    const QString primeira = kovan::cli::takeOption(args, QStringLiteral("primeira"));
    const QString linhasListas = kovan::cli::takeOption(args, QStringLiteral("linhas-listas"));
    o.senha = kovan::cli::takeFlag(args, QStringLiteral("senha"));
    // --sem-instituicoes turns comInstituicoes off. --retificadora-fiel also switches retificadora
    // on.
    o.comInstituicoes = !kovan::cli::takeFlag(args, QStringLiteral("sem-instituicoes"));
    o.retificadoraFiel = kovan::cli::takeFlag(args, QStringLiteral("retificadora-fiel"));
    o.retificadora = kovan::cli::takeFlag(args, QStringLiteral("retificadora")) || o.retificadoraFiel;
    o.demonstrativos = kovan::cli::takeFlag(args, QStringLiteral("demonstrativos"));
    o.limpa = kovan::cli::takeFlag(args, QStringLiteral("limpa"));
    const bool indices = kovan::cli::takeFlag(args, QStringLiteral("indices"));
    // Every option and flag has already been taken out of args, so anything left, or a missing
    // --destino, prints the usage and gives status 2.
    if (destino.isEmpty() || !args.isEmpty()) {
        err << "Uso: kovan-cli gerar-amostras --destino PASTA [--instituicoes N] [--anos A1,A2] [--senha] "
               "[--sem-instituicoes] [--retificadora | --retificadora-fiel] [--limpa] [--primeira K] [--semente S] [--linhas-listas N] [--demonstrativos]\n"
               "       kovan-cli gerar-amostras --destino PASTA --indices\n";
        return 2;
    }
    // ok starts true so that options left out pass the checks below untouched.
    bool ok = true;
    if (!instituicoes.isEmpty()) {
        o.instituicoes = instituicoes.toInt(&ok);
        if (!ok || o.instituicoes < 1 || o.instituicoes > 6) {
            err << "Número de instituições inválido (de 1 a 6).\n";
            return 2;
        }
    }
    if (!anos.isEmpty()) {
        // --anos replaces the default year list. Empty parts are skipped and each part is trimmed,
        // so "2020,,2021" gives [2020, 2021]. Any year outside 1990 to 2100 gives status 2.
        o.anos.clear();
        for (const QString &a : anos.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int ano = a.trimmed().toInt(&ok);
            if (!ok || ano < 1990 || ano > 2100) {
                err << "Ano inválido: " << a << "\n";
                return 2;
            }
            o.anos << ano;
        }
    }
    if (!primeira.isEmpty()) {
        // --primeira is 1-based and stored 0-based, and the block it starts must fit within six
        // institutions. For example, with 2 institutions, --primeira 5 gives 4 (4 + 2 = 6,
        // accepted), while --primeira 6 gives 5 (5 + 2 = 7, rejected).
        o.primeira = primeira.toInt(&ok) - 1;
        if (!ok || o.primeira < 0 || o.primeira + o.instituicoes > 6) {
            err << "Primeira instituição inválida (as instituições fictícias são 6).\n";
            return 2;
        }
    }
    // toUInt is not checked, so text that does not parse gives a seed of 0.
    if (!semente.isEmpty())
        o.semente = semente.toUInt();
    if (!linhasListas.isEmpty()) {
        o.linhasListas = linhasListas.toInt(&ok);
        if (!ok || o.linhasListas < 1 || o.linhasListas > 100000) {
            err << "Número de linhas por lista inválido (de 1 a 100000).\n";
            return 2;
        }
    }
    try {
        // With --indices, only --destino matters. The other options are parsed and validated but
        // not used.
        if (indices) {
            // Only the whole-database copy with the sample correction index.
            out << kovan::amostras::geraCopiaIndices(destino) << "\n";
            return 0;
        }
        for (const QString &f : kovan::amostras::geraAmostras(destino, o))
            out << f << "\n";
    } catch (const kovan::pdx::Erro &e) {
        err << e.mensagem() << "\n" << e.detalhe() << "\n";
        return 1;
    } catch (const kovan::pacote::ErroZip &e) {
        err << e.mensagem() << "\n" << e.detalhe() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("gerar-amostras"),
                  QStringLiteral("gerar-amostras --destino PASTA [--instituicoes N] [--anos A1,A2] [--senha] "
                                 "[--sem-instituicoes] [--retificadora | --retificadora-fiel] [--limpa] [--primeira K] [--semente S] "
                                 "[--linhas-listas N] [--demonstrativos] | --destino PASTA --indices"),
                  QStringLiteral("Grava pacotes de prestação de contas de exemplo (desenvolvimento)"),
                  [](const QStringList &args) { return gerarAmostras(args); });
