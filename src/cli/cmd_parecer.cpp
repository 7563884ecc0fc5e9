// kovan-cli parecer: writes to a PDF the printed analysis of a PC (the letter
// of types 2 to 5, the short notes document of type 6) with the home's print
// texts and signatures, as "Imprimir" of the analysis section shows it.
#include "AbreCasa.h"
#include "CliCommand.h"
#include "SaidaPdf.h"
#include "SaidaTabular.h"

#include "data/Database.h"
#include "verification/Analises.h"
#include "verification/DocumentoAnalise.h"

#include <QTextStream>

namespace {

// Usage text appended to each usage error of this command.
const char *const kUso =
    "Uso: kovan-cli parecer [--home DIR] --prestacao ID --tipo 2..6 --saida ARQUIVO.pdf [--solicitante TEXTO]\n";

int executaParecer(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString prestacaoTexto = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    const QString tipoTexto = kovan::cli::takeOption(args, QStringLiteral("tipo"));
    const QString saida = kovan::cli::takeOption(args, QStringLiteral("saida"));
    const QString solicitante = kovan::cli::takeOption(args, QStringLiteral("solicitante"));
    if (!kovan::cli::semArgumentosSobrando(args, err, kUso))
        return 2;
    // --prestacao, --tipo and --saida are required, and all three are checked together before any
    // value is parsed.
    if (prestacaoTexto.isEmpty() || tipoTexto.isEmpty() || saida.isEmpty()) {
        err << "Informe a prestação de contas, o tipo do relatório e o arquivo de saída.\n" << kUso;
        return 2;
    }
    bool ok = false;
    const int idPrestacao = prestacaoTexto.trimmed().toInt(&ok);
    // The id must parse and be positive; "0" or "-3" is a usage error with status 2.
    if (!ok || idPrestacao <= 0) {
        err << "Prestação de contas inválida: " << prestacaoTexto << ".\n" << kUso;
        return 2;
    }
    const int tipo = tipoTexto.trimmed().toInt(&ok);
    // Only types 2 through 6 are accepted, the range the letter and notes documents cover.
    if (!ok || tipo < 2 || tipo > 6) {
        err << "Tipo de relatório inválido: " << tipoTexto << ". Informe um número de 2 a 6.\n" << kUso;
        return 2;
    }
    // saidaPdfValida writes its own message with the usage text when the output name is rejected.
    if (!kovan::cli::saidaPdfValida(saida, err, kUso))
        return 2;
    err.flush();

    kovan::Conexao conexao = kovan::cli::abreCasa(home);
    if (!conexao.ok())
        return 1;
    return kovan::cli::executaComTratamento(err, QStringLiteral("Não foi possível imprimir o relatório"), [&] {
        // A PC without an analysis of the requested type ends with status 1; the PC and type are
        // named in the message.
        const auto analise = kovan::analises::leAnalise(*conexao.att, idPrestacao, tipo);
        if (!analise) {
            err << "A prestação de contas " << idPrestacao << " não tem relatório do tipo " << tipo << ".\n";
            return 1;
        }
        // --solicitante is optional, so an empty text may reach the document builder.
        const kovan::DocumentoRelatorio doc = kovan::analises::documentoAnalise(*conexao.att, *analise, solicitante);
        // The status of writing the PDF is the command's exit status.
        return kovan::cli::gravaPdfCli(doc, saida, out, err);
    });
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("parecer"),
                  QStringLiteral("parecer [--home DIR] --prestacao ID --tipo 2..6 --saida ARQUIVO.pdf [--solicitante TEXTO]"),
                  QStringLiteral("Grava em PDF o relatório (parecer, observações ou notas) de uma prestação de contas"),
                  [](const QStringList &args) { return executaParecer(args); }, true);
