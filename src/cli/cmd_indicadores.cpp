// kovan-cli indicadores: calculates and stores a PC's financial indicators
// (optionally for every PC of its area and year, with the area means, and the
// area's order statistics), then lists every plan row with the PC's value and
// the area's statistics as an aligned table, CSV or JSON.
#include "CliCommand.h"
#include "ComandoPrestacao.h"
#include "SaidaTabular.h"

#include "finance/IndicadoresFinanceiros.h"
#include "workspace/DadosTabelas.h"

#include <QTextStream>

namespace {

// Usage text printed after every usage error of this command, next to the specific message.
const char *const kUso =
    "Uso: kovan-cli indicadores [--home DIR] --prestacao ID [--area] [--estatisticas] [--formato tabela|csv|json]\n";

// Builds ten columns, IDCONTA and NOMECONTA first and then the eight statistics with true as their
// second member, and one value list per row in the same order. The column list and the value list
// must stay aligned: reordering one without the other shifts every value under the wrong header.
QString saida(const std::vector<kovan::ValoresIndicador> &linhas, kovan::cli::FormatoSaida formato)
{
    std::vector<kovan::cli::ColunaSaida> colunas = {{QStringLiteral("IDCONTA")}, {QStringLiteral("NOMECONTA")}};
    for (const char *numero : {"VALOR", "MEDIA", "NINF", "DECIL1", "QUARTIL1", "MEDIANA", "QUARTIL3", "DECIL9"})
        colunas.push_back({QString::fromLatin1(numero), true});
    std::vector<QVariantList> valores;
    for (const auto &v : linhas)
        valores.push_back({v.codigo, v.nome, v.valor, v.media, v.informantes, v.decil1, v.quartil1, v.mediana,
                           v.quartil3, v.decil9});
    return kovan::cli::formataSaida(colunas, valores, formato);
}

// Each option is taken out of args first, and the leftover check comes after all of them, so an
// unknown option or stray word is caught. Every usage error returns 2 before the home is opened.
int executaIndicadores(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString idTexto = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    const bool todaArea = kovan::cli::takeFlag(args, QStringLiteral("area"));
    const bool estatisticas = kovan::cli::takeFlag(args, QStringLiteral("estatisticas"));
    kovan::cli::FormatoSaida formato;
    if (!kovan::cli::takeFormato(args, &formato, err, kUso))
        return 2;
    if (!kovan::cli::semArgumentosSobrando(args, err, kUso))
        return 2;
    int idPrestacao = 0;
    // The PC id is validated only after the format and the leftovers, so those errors are reported
    // first.
    if (!kovan::cli::idPrestacaoValido(idTexto, &idPrestacao, err, kUso))
        return 2;
    // The lambda runs against the selected PC, and its return value becomes the exit status.
    return kovan::cli::executaNaPrestacao(
        home, idPrestacao, err, QStringLiteral("Não foi possível calcular os indicadores"),
        [&](kovan::db::Attachment &att, const kovan::SelecaoPrestacao &sel) {
        // The year and area come from the stored PC, not from the command line; the plan of
        // indicators is read from the database and reused for the statistics.
        kovan::PedidoCalculo pedido;
        pedido.idPrestacao = sel.idPrestacao;
        pedido.ano = sel.ano;
        pedido.area = sel.areaInstituicao;
        pedido.todaArea = todaArea;
        pedido.indicadores = kovan::LePlanoIndicadores(att);
        const kovan::ResultadoCalculo r = kovan::CalculaIndicadores(att, pedido);
        // A calculation that finds no PCs ends with status 1 and prints nothing.
        if (r.semPrestacoes)
            return 1;
        // The area statistics run only with --estatisticas and only after the indicators have been
        // calculated.
        if (estatisticas)
            kovan::CalculaEstatisticasArea(att, sel.ano, sel.areaInstituicao, pedido.indicadores);

        // The rows are read back from the database rather than taken from r.
        const auto linhas = kovan::LeValoresIndicadores(att, sel.idPrestacao, sel.ano, sel.areaInstituicao);
        out << saida(linhas, formato);
        return 0;
    });
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("indicadores"),
                  QStringLiteral("indicadores [--home DIR] --prestacao ID [--area] [--estatisticas] [--formato tabela|csv|json]"),
                  QStringLiteral("Calcula e lista os indicadores financeiros de uma prestação de contas"),
                  [](const QStringList &args) { return executaIndicadores(args); });
