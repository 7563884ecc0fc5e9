// kovan-cli gravar: writes PCs of the home's database out as packages into a
// folder: one PC (--prestacao), every PC of an institution (--instituicao) or
// every PC of the institutions a saved query selects (--consulta, optionally
// for a base year).
#include "AbreCasa.h"
#include "CliCommand.h"

#include "packages/copia/ResumoCopia.h"

#include "app/Configuracao.h"
#include "queries/ConsultasBanco.h"
#include "queries/MontaSelecao.h"

#include <QDir>
#include <QTextStream>

namespace {

using kovan::pacote::Desfecho;

const char *const kUso =
    "Uso: kovan-cli gravar [--home DIR] --destino PASTA (--prestacao ID | --instituicao ID | --consulta ID [--ano ANO])\n";

int numero(const QString &texto, bool *ok)
{
    return texto.toInt(ok);
}

// Validates the selection, opens a copy session, positions the institution and PC data for the
// chosen mode, runs the copy and prints one line per PC plus a count line.
int executaGravar(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString destino = kovan::cli::takeOption(args, QStringLiteral("destino"));
    const QString prestacao = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    const QString instituicao = kovan::cli::takeOption(args, QStringLiteral("instituicao"));
    const QString consulta = kovan::cli::takeOption(args, QStringLiteral("consulta"));
    const QString anoTexto = kovan::cli::takeOption(args, QStringLiteral("ano"));
    // Exactly one of --prestacao, --instituicao and --consulta must be given, and --ano is only
    // allowed together with --consulta.
    const int escolhas = int(!prestacao.isEmpty()) + int(!instituicao.isEmpty()) + int(!consulta.isEmpty());
    if (!args.isEmpty() || destino.isEmpty() || escolhas != 1 || (!anoTexto.isEmpty() && consulta.isEmpty())) {
        err << kUso;
        return 2;
    }
    bool ok = true;
    // The single number is parsed from whichever selector was given.
    const int id = numero(!prestacao.isEmpty() ? prestacao : !instituicao.isEmpty() ? instituicao : consulta, &ok);
    int ano = 0;
    if (ok && !anoTexto.isEmpty())
        ano = numero(anoTexto, &ok);
    if (!ok) {
        err << "Número inválido.\n" << kUso;
        return 2;
    }
    const QString pastaDestino = QDir(destino).absolutePath();

    auto sessao = kovan::cli::abreSessaoCopia(home);
    if (!sessao)
        return 1;  // abreSessaoCopia has said why
    kovan::DadosInstituicoes &dados = *sessao->dados;
    kovan::db::Attachment &att = *sessao->conexao.att;
    // The initial mode is replaced in every branch below.
    kovan::pacote::ModoCopia modo = kovan::pacote::ModoCopia::GravaPrestacaoMarcada;
    try {
        if (!consulta.isEmpty()) {
            const auto opcao = kovan::leConsulta(att, id);
            if (!opcao) {
                err << "Consulta " << id << " não encontrada.\n";
                return 1;
            }
            // Without --ano, the context and anoSelecao use year 0.
            const kovan::ContextoSelecao contexto = kovan::leContexto(att, kovan::configuracoes().IdUFEstado, ano, kovan::configuracoes().IdUFEstado, 0);
            dados.anoSelecao = ano;
            // The callback captures copies of the query option and the context, so it keeps
            // working after this block ends.
            dados.montaSelecao = [opcao = *opcao, contexto](const QStringList &inicio) {
                return kovan::MontaSelecao(inicio, opcao, contexto);
            };
            dados.abreInstituicoes();
            if (dados.qInstituicoes.vazio()) {
                err << "Nenhuma Instituição selecionada.\n";
                return 1;
            }
            // Moves to the first selected institution before the copy starts.
            dados.qInstituicoes.primeiro();
            modo = kovan::pacote::ModoCopia::GravaPrestacoesSelecionadas;
        } else {
            dados.abreInstituicoes();
            // With --instituicao the number is already the institution id. With --prestacao, the
            // PC's institution is looked up first, and a PC that does not exist gives status 1.
            QVariant idInstituicao = id;
            if (!prestacao.isEmpty()) {
                idInstituicao = att.scalar(QStringLiteral("select IDINSTITUICAO from Prestacoes where IDPRESTACAO = :ID"),
                                           {{QStringLiteral("ID"), id}});
                if (!idInstituicao.isValid()) {
                    err << "Prestação " << id << " não encontrada.\n";
                    return 1;
                }
            }
            if (!dados.qInstituicoes.localiza(QStringLiteral("IDINSTITUICAO"), idInstituicao)) {
                err << "Instituição " << idInstituicao.toString() << " não encontrada.\n";
                return 1;
            }
            // The PCs are opened only after the institution row has been located.
            dados.abrePrestacoes();
            if (!prestacao.isEmpty()) {
                dados.qPrestacoes.localiza(QStringLiteral("IDPRESTACAO"), id);
                modo = kovan::pacote::ModoCopia::GravaPrestacaoMarcada;
            } else {
                modo = kovan::pacote::ModoCopia::GravaPrestacoesInstituicao;
            }
        }
    } catch (const std::exception &e) {
        err << "Erro: " << e.what() << "\n";
        return 1;
    }

    std::vector<kovan::pacote::ResultadoArquivo> resultados;
    {
        kovan::pacote::DadosCopia copia(dados, sessao->configCopia());
        resultados = copia.copiaPrestacoes(modo, {}, pastaDestino);
    }
    // Records the destination folder as the last one used.
    kovan::gravaUltimoDir(pastaDestino);
    int gravados = 0;
    for (const auto &r : resultados) {
        out << "Prestação " << r.idPrestacao << " (assinatura " << r.assinatura << "): ";
        if (r.desfecho == Desfecho::Gravada) {
            ++gravados;
            out << "gravada em " << QDir::toNativeSeparators(r.arquivo) << " (" << r.linhas << " linhas)\n";
        } else {
            out << kovan::pacote::textoDesfecho(r.desfecho) << ": " << r.motivo << "\n";
        }
    }
    out << kovan::pacote::resumeCopia(resultados, false).linhaContagem << "\n";
    // Status 0 only when there is at least one result and every result was written. For example, 2
    // written out of 3 gives 1, and zero results also give 1.
    return !resultados.empty() && gravados == int(resultados.size()) ? 0 : 1;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("gravar"),
                  QStringLiteral("gravar [--home DIR] --destino PASTA (--prestacao ID | --instituicao ID | --consulta ID [--ano ANO])"),
                  QStringLiteral("Grava prestações de contas do banco de dados como pacotes (.dpc)"),
                  [](const QStringList &args) { return executaGravar(args); });
