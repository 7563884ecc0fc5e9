// kovan-cli verificar: the consistency check of one PC (by id or signature)
// or of every PC a saved query selects for a base year. The rows are printed
// in the check's order as a table, CSV or JSON; with a saved query each row
// is prefixed by the PC's signature and a summary goes to standard error.
// Exit status: 0 no "Erro", 3 at least one "Erro", 1 a PC could not be found
// or read (or its check stopped), 2 usage error.
#include "AbreCasa.h"
#include "CliCommand.h"
#include "SaidaPendencias.h"

#include "app/Configuracao.h"
#include "data/DadosPlanos.h"
#include "verification/PrestacoesDaConsulta.h"
#include "verification/Verificacao.h"
#include "workspace/DadosTabelas.h"

#include <QTextStream>

namespace {

using namespace kovan::verificacao;
using kovan::cli::FormatoSaida;
using kovan::cli::LinhaSaida;

// Printed after every usage error of this command, including a bad number or a rejected format.
const char *const kUso = "Uso: kovan-cli verificar [--home DIR] (--prestacao ID | --assinatura ASSINATURA | "
                         "--consulta ID [--ano ANO]) [--formato tabela|csv|json]\n";

// Parses and validates every option before opening the database. It then resolves the selection to
// a list of PCs (id and signature) and checks each in turn with shared data objects. Each PC's
// rows are collected for a single print at the end.
int executaVerificar(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString prestacao = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    const QString assinatura = kovan::cli::takeOption(args, QStringLiteral("assinatura"));
    const QString consulta = kovan::cli::takeOption(args, QStringLiteral("consulta"));
    const QString anoTexto = kovan::cli::takeOption(args, QStringLiteral("ano"));
    FormatoSaida formato;
    // A rejected --formato value ends the command with status 2 before the other checks run.
    if (!kovan::cli::takeFormato(args, &formato, err, kUso))
        return 2;
    // Exactly one selector must be given, and --ano only with --consulta. For example, --prestacao
    // 5 --consulta 2 gives escolhas 2, so the usage is printed.
    const int escolhas = int(!prestacao.isEmpty()) + int(!assinatura.isEmpty()) + int(!consulta.isEmpty());
    if (!args.isEmpty() || escolhas != 1 || (!anoTexto.isEmpty() && consulta.isEmpty())) {
        if (!args.isEmpty())
            err << "Argumento inesperado: " << args.first() << "\n";
        err << kUso;
        return 2;
    }
    bool ok = true;
    int id = 0, ano = 0;
    // --assinatura is not a number, so in that case id stays 0 and ok stays true.
    if (!prestacao.isEmpty())
        id = prestacao.trimmed().toInt(&ok);
    else if (!consulta.isEmpty())
        id = consulta.trimmed().toInt(&ok);
    if (ok && !anoTexto.isEmpty()) {
        ano = anoTexto.trimmed().toInt(&ok);
        // An explicit 0 is accepted, as is any four-digit year. "2023" passes, while "99" or
        // "12345" end with "Número inválido".
        ok = ok && (ano == 0 || (ano >= 1000 && ano <= 9999));
    }
    if (!ok) {
        err << "Número inválido.\n" << kUso;
        return 2;
    }
    // Flushed so that text already queued on this stream appears before anything abreCasa and the
    // later code write.
    err.flush();

    kovan::Conexao conexao = kovan::cli::abreCasa(home);
    if (!conexao.ok())
        return 1;
    kovan::db::Attachment &att = *conexao.att;
    const QString idUF = kovan::configuracoes().IdUFEstado;

    std::vector<PcSelecionado> pcs;
    try {
        if (!consulta.isEmpty()) {
            // Without --ano, the configured exercise year is used. An explicit --ano 0 is passed
            // on as 0.
            if (anoTexto.isEmpty())
                ano = kovan::configuracoes().Exercicio;
            const auto lista = prestacoesDaConsulta(att, id, ano, idUF, kovan::configuracoes().Estado);
            // An empty result means the saved query id was not found, which exits with status 1
            // before any check runs.
            if (!lista) {
                err << "Consulta " << id << " não encontrada.\n";
                return 1;
            }
            pcs = *lista;
        } else {
            // A signature can match several PCs. They are ordered by IdPrestacao descending, so
            // r[0] below is the one with the highest id, and only that one is checked.
            const auto r = !prestacao.isEmpty()
                               ? att.query(QStringLiteral("SELECT IdPrestacao, Assinatura FROM Prestacoes WHERE IdPrestacao = :v"),
                                           {{QStringLiteral("v"), id}})
                               : att.query(QStringLiteral("SELECT IdPrestacao, Assinatura FROM Prestacoes WHERE Assinatura = :v "
                                                          "ORDER BY IdPrestacao DESC"),
                                           {{QStringLiteral("v"), assinatura.trimmed()}});
            if (r.empty()) {
                err << "Prestação de contas " << (prestacao.isEmpty() ? assinatura : prestacao) << " não encontrada.\n";
                return 1;
            }
            // Result columns are read under their upper-case names.
            pcs.push_back({r[0].value(QStringLiteral("IDPRESTACAO")).toInt(),
                           r[0].value(QStringLiteral("ASSINATURA")).toString().trimmed()});
        }
    } catch (const kovan::db::Error &e) {
        err << "Não foi possível ler as prestações de contas: " << e.message() << "\n";
        return 1;
    }

    // The plan data, table data, pending list and options are built once and reused for every PC.
    // Each PC's pending rows are copied into saida right after its check, tagged with its
    // signature.
    kovan::DadosPlanos planos(att);
    kovan::DadosTabelas dados(att, &planos);
    ListaPendencias lista;
    std::vector<LinhaSaida> saida;
    int comErros = 0, soAvisos = 0, limpas = 0, falhas = 0;
    OpcoesVerificacao opcoes;
    opcoes.idUFEstado = idUF;
    opcoes.mostraAguarde = false;
    opcoes.releitura = OpcoesVerificacao::Releitura::SoRegras;
    for (const PcSelecionado &pc : pcs) {
        kovan::SelecaoPrestacao sel;
        try {
            // A PC whose selection cannot be read counts as a failure, and the loop goes on with
            // the next one.
            sel = kovan::SelecaoPrestacao::daBase(att, pc.idPrestacao);
        } catch (const kovan::db::Error &e) {
            err << "Prestação " << pc.assinatura << ": " << e.message() << "\n";
            ++falhas;
            continue;
        }
        const ResultadoVerificacao r = verificaPrestacao(dados, sel, lista, opcoes);
        for (const Pendencia &p : lista.linhas())
            saida.push_back({pc.assinatura, p});
        // Only these three outcomes count as checked. Any other outcome counts as a failure and
        // its reason goes to standard error.
        switch (r.desfecho) {
        case Desfecho::ComErros: ++comErros; break;
        case Desfecho::SoAvisos: ++soAvisos; break;
        case Desfecho::SemPendencias: ++limpas; break;
        default:
            ++falhas;
            err << "Prestação " << pc.assinatura << ": " << r.motivo << "\n";
            break;
        }
    }
    // The last argument asks for the signature column only when a saved query chose the PCs.
    kovan::cli::imprimePendencias(out, saida, formato, !consulta.isEmpty());
    out.flush();
    if (!consulta.isEmpty())
        err << pcs.size() << " prestação(ões) verificada(s): " << comErros << " com erros, " << soAvisos
            << " só com avisos, " << limpas << " sem pendências"
            << (falhas ? QStringLiteral(", %1 não verificada(s) por erro").arg(falhas) : QString()) << ".\n";
    // Failures take precedence over errors. One PC with errors plus one that could not be read
    // gives status 1, not 3.
    if (falhas)
        return 1;
    return comErros ? 3 : 0;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("verificar"),
                  QStringLiteral("verificar [--home DIR] (--prestacao ID | --assinatura ASSINATURA | --consulta ID [--ano ANO]) "
                                 "[--formato tabela|csv|json]"),
                  QStringLiteral("Verifica a consistência de prestações de contas e lista as pendências"),
                  [](const QStringList &args) { return executaVerificar(args); });
