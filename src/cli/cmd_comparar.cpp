// kovan-cli comparar: compares a PC with an older version of the same year
// (--com ID, or by default the newest older one) and prints the differences
// with the columns and formats of "verificar". Exit status: 0 no "Erro" row,
// 3 at least one, 1 the PC or the version not found, nothing to compare with,
// or the comparison stopped (a table that could not be read), 2 usage error.
#include "AbreCasa.h"
#include "CliCommand.h"
#include "SaidaPendencias.h"

#include "data/DadosPlanos.h"
#include "verification/CompararVersoes.h"
#include "workspace/DadosTabelas.h"

#include <QTextStream>
#include <algorithm>

namespace {

using namespace kovan::verificacao;

const char *const kUso =
    "Uso: kovan-cli comparar [--home DIR] --prestacao ID [--com ID] [--formato tabela|csv|json]\n";

// Checks the arguments, then the PC and the version to compare with, runs comparaVersoes and
// prints its rows to stdout. Problems with the arguments give status 2. A missing PC or version,
// no version to compare with, a read error or an incomplete comparison give status 1.
int executaComparar(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString prestacao = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    const QString com = kovan::cli::takeOption(args, QStringLiteral("com"));
    kovan::cli::FormatoSaida formato;
    // A --formato value that takeFormato rejects ends the command with status 2.
    if (!kovan::cli::takeFormato(args, &formato, err, kUso))
        return 2;
    // Every known option has already been taken out of args, so anything left is unexpected.
    // --prestacao is the only option that must be given.
    if (!args.isEmpty() || prestacao.isEmpty()) {
        if (!args.isEmpty())
            err << "Argumento inesperado: " << args.first() << "\n";
        err << kUso;
        return 2;
    }
    bool ok = true;
    // ok is shared between the two numbers. If --prestacao does not parse, --com is never read.
    // Without --com, idCom stays 0 and is not used.
    const int id = prestacao.trimmed().toInt(&ok);
    int idCom = 0;
    if (ok && !com.isEmpty())
        idCom = com.trimmed().toInt(&ok);
    if (!ok) {
        err << "Número inválido.\n" << kUso;
        return 2;
    }
    err.flush();

    kovan::Conexao conexao = kovan::cli::abreCasa(home);
    if (!conexao.ok())
        return 1;
    kovan::db::Attachment &att = *conexao.att;

    kovan::SelecaoPrestacao sel;
    std::vector<VersaoComparavel> versoes;
    try {
        sel = kovan::SelecaoPrestacao::daBase(att, id);
        // An idPrestacao of 0 in the selection means the requested PC does not exist in the
        // database.
        if (sel.idPrestacao == 0) {
            err << "Prestação de contas " << id << " não encontrada.\n";
            return 1;
        }
        versoes = versoesParaComparar(att, id);
        // The --com ID is first checked against Prestacoes as a whole. An ID that does not exist
        // gets "não encontrada" rather than the "not an earlier version" message further down.
        if (!com.isEmpty() && !att.scalar(QStringLiteral("SELECT IdPrestacao FROM Prestacoes WHERE IdPrestacao = :id"),
                                          {{QStringLiteral("id"), idCom}})
                                   .isValid()) {
            err << "Prestação de contas " << idCom << " não encontrada.\n";
            return 1;
        }
    } catch (const kovan::db::Error &e) {
        err << "Não foi possível ler as prestações de contas: " << e.message() << "\n";
        return 1;
    }
    if (versoes.empty()) {
        err << kSemOutrasVersoes << "\n";
        return 1;
    }
    // The front of the list is the default target. For example, with versoes {12, 9}: no --com
    // picks 12, --com 9 picks 9, and --com 5 (present in Prestacoes but not in the list) ends with
    // status 1.
    int escolhida = versoes.front().idPrestacao;
    if (!com.isEmpty()) {
        if (std::none_of(versoes.begin(), versoes.end(), [&](const VersaoComparavel &v) { return v.idPrestacao == idCom; })) {
            err << "A prestação de contas " << idCom << " não é uma versão anterior da prestação " << id
                << " no mesmo ano.\n";
            return 1;
        }
        escolhida = idCom;
    }

    kovan::DadosPlanos planos(att);
    kovan::DadosTabelas dados(att, &planos);
    ListaPendencias lista;
    OpcoesComparacao opcoes;
    // No wait indicator is shown, and rereading is limited to what the comparison itself needs.
    opcoes.mostraAguarde = false;
    opcoes.releitura = OpcoesComparacao::Releitura::SoComparacao;
    const ResultadoVerificacao r = comparaVersoes(dados, sel, escolhida, lista, opcoes);
    // An incomplete result means the comparison stopped. Its motivo is reported and nothing is
    // printed to stdout.
    if (!r.completa()) {
        err << r.motivo << "\n";
        return 1;
    }
    std::vector<kovan::cli::LinhaSaida> saida;
    for (const Pendencia &p : lista.linhas())
        saida.push_back({QString(), p});
    kovan::cli::imprimePendencias(out, saida, formato, false);
    out.flush();
    // The summary goes to stderr, so stdout carries only the rows in the chosen format.
    err << "Prestação " << id << " comparada com a prestação " << escolhida << ".\n";
    if (lista.vazia())
        err << kSemRetificacao << "\n";
    // Status 3 whenever at least one row is an error; an empty list gives 0.
    return lista.temErro() ? 3 : 0;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("comparar"),
                  QStringLiteral("comparar [--home DIR] --prestacao ID [--com ID] [--formato tabela|csv|json]"),
                  QStringLiteral("Compara uma prestação de contas com uma versão anterior do mesmo ano"),
                  [](const QStringList &args) { return executaComparar(args); });
