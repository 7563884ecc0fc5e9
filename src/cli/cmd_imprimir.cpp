// kovan-cli imprimir: writes the data printout of one PC ("Relatório de
// informações digitadas para conferência") to a PDF, every item of the
// printable index or the items named by their index codes.
#include "CliCommand.h"
#include "ComandoPrestacao.h"
#include "SaidaPdf.h"
#include "SaidaTabular.h"

#include "app/Configuracao.h"
#include "data/DadosPlanos.h"
#include "output/ImpressaoDados.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"

#include <QTextStream>

namespace {

const char *const kUso = "Uso: kovan-cli imprimir [--home DIR] --prestacao ID --saida ARQUIVO.pdf [--itens CODIGO,...]\n";

// Validates the PC id and the PDF path, opens the PC's data, marks the requested items in the
// print index and writes the resulting document to the PDF.
int executaImprimir(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString prestacaoTexto = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    const QString saida = kovan::cli::takeOption(args, QStringLiteral("saida"));
    const QString itens = kovan::cli::takeOption(args, QStringLiteral("itens"));
    if (!kovan::cli::semArgumentosSobrando(args, err, kUso))
        return 2;
    if (prestacaoTexto.isEmpty() || saida.isEmpty()) {
        err << "Informe a prestação de contas e o arquivo de saída.\n" << kUso;
        return 2;
    }
    bool ok = false;
    const int idPrestacao = prestacaoTexto.trimmed().toInt(&ok);
    // The id must be a positive integer; "0" or "abc" give status 2.
    if (!ok || idPrestacao <= 0) {
        err << "Prestação de contas inválida: " << prestacaoTexto << ". Informe o número (Id) da prestação.\n" << kUso;
        return 2;
    }
    if (!kovan::cli::saidaPdfValida(saida, err, kUso))
        return 2;
    return kovan::cli::executaNaPrestacao(
        home, idPrestacao, err, QStringLiteral("Não foi possível imprimir a prestação de contas"),
        [&](kovan::db::Attachment &att, const kovan::SelecaoPrestacao &sel) {
        kovan::DadosPlanos planos(att);
        kovan::DadosTabelas dados(att, &planos);
        // The PC's data must be open before the document is built from dados.
        dados.AbrirPrestacao(sel);

        namespace imp = kovan::impressao;
        // The tree is built from the printable index lines under the current conditions, so the
        // valid item codes depend on the PC.
        imp::ArvoreImpressao arvore(imp::linhasIndiceImpressao(imp::condicoesAtuais()));
        if (itens.trimmed().isEmpty()) {
            // Without --itens (or with only blanks), node 0 is marked, which stands for the whole
            // index.
            arvore.marca(0);
        } else {
            // Codes are comma-separated, and empty parts are skipped. porCodigo gives a negative
            // value for an unknown code, which ends the command with status 2 before any PDF is
            // written.
            for (const QString &codigo : itens.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const int no = arvore.porCodigo(codigo);
                if (no < 0) {
                    err << "Item não encontrado no índice de impressão desta prestação: " << codigo.trimmed() << "\n";
                    return 2;
                }
                arvore.marca(no);
            }
        }
        // The header, state abbreviation and state id all come from the configuration for the
        // home's state.
        imp::ContextoImpressao ctx;
        ctx.cabecalho = kovan::cabecalhoPadrao(att, kovan::configuracoes().IdUFEstado);
        ctx.siglaEstado = kovan::configuracoes().Estado;
        ctx.idUFEstado = kovan::configuracoes().IdUFEstado;
        const kovan::DocumentoRelatorio doc = imp::documentoImpressao(dados, arvore, ctx);
        // The PDF writer's result becomes the command's status.
        return kovan::cli::gravaPdfCli(doc, saida, out, err);
    });
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("imprimir"),
                  QStringLiteral("imprimir [--home DIR] --prestacao ID --saida ARQUIVO.pdf [--itens CODIGO,...]"),
                  QStringLiteral("Grava em PDF os dados de uma prestação de contas para conferência"),
                  [](const QStringList &args) { return executaImprimir(args); }, true);
