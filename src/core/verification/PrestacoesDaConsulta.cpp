// The PCs a saved query selects for a base year (see PrestacoesDaConsulta.h).
#include "verification/PrestacoesDaConsulta.h"

#include "data/instituicoes/DadosInstituicoes.h"
#include "queries/ConsultasBanco.h"
#include "queries/MontaSelecao.h"

namespace kovan::verificacao {

// Collects the PCs that a saved query selects for a year by building the institution list the same
// way the interface does. That means the query's order, its selection builder and the state
// default. It then picks one PC per institution from a single read of every PC, grouped by
// institution. With a year above 0 it picks the first PC of that year. Otherwise it picks the
// institution's ULTIMAPRESTACAO, or else the first PC in the group. Institutions with no PC, or
// none of the year, are left out, and the list order is kept.
std::optional<std::vector<PcSelecionado>> prestacoesDaConsulta(db::Attachment &att, int idConsulta, int ano,
                                                               const QString &idUFEstado, const QString &estado)
{
    const auto opcao = leConsulta(att, idConsulta);
    if (!opcao)
        return std::nullopt;
    DadosInstituicoes dados(att);
    // An empty state falls back to "MG".
    dados.estado = estado.isEmpty() ? QStringLiteral("MG") : estado;
    // Any year below 1 becomes 0, which switches to the latest-PC branch below.
    dados.anoSelecao = ano >= 1 ? ano : 0;
    dados.ordemConsulta = opcao->ordem;
    dados.consultaTestaContas = !opcao->contas.empty();
    const ContextoSelecao contexto = leContexto(att, idUFEstado, dados.anoSelecao, idUFEstado, 0);
    // The lambda holds references to opcao and contexto, which are locals here. The selection
    // builder can only be used while this function runs, which is why abreInstituicoes is called
    // right below.
    dados.montaSelecao = [&opcao, &contexto](const QStringList &inicio) { return MontaSelecao(inicio, *opcao, contexto); };
    dados.abreInstituicoes();

    // Every PC, newest first within each institution and year.
    QHash<qint64, std::vector<db::Row>> pcs;
    // Because of the ORDER BY, each institution's vector holds its newest year first and the
    // highest Ordem first within a year. So the first row that matches a year is that year's
    // latest version, and front() is the newest PC overall.
    for (db::Row &r : att.query(QStringLiteral("SELECT IdPrestacao, IdInstituicao, Ano, Assinatura FROM Prestacoes "
                                               "ORDER BY IdInstituicao, Ano DESC, Ordem DESC")))
        pcs[r.value(QStringLiteral("IDINSTITUICAO")).toLongLong()].push_back(std::move(r));

    std::vector<PcSelecionado> r;
    const DataSet &q = dados.qInstituicoes;
    const int cId = q.indiceCampo(QStringLiteral("IDINSTITUICAO"));
    const int cUltima = q.indiceCampo(QStringLiteral("ULTIMAPRESTACAO"));
    for (int l = 0; l < q.quantidade(); ++l) {
        const auto it = pcs.constFind(q.valor(l, cId).toLongLong());
        if (it == pcs.constEnd())
            continue;
        const db::Row *escolhida = nullptr;
        if (dados.anoSelecao > 0) {
            for (const db::Row &pc : *it)
                if (pc.value(QStringLiteral("ANO")).toInt() == dados.anoSelecao) {
                    escolhida = &pc;
                    break;
                }
        } else {
            const QVariant ultima = q.valor(l, cUltima);
            for (const db::Row &pc : *it)
                if (!ultima.isNull() && pc.value(QStringLiteral("IDPRESTACAO")).toLongLong() == ultima.toLongLong()) {
                    escolhida = &pc;
                    break;
                }
            if (!escolhida)
                escolhida = &it->front();
        }
        // Only in year mode can this stay null, when the institution has no PC of that year.
        if (escolhida)
            r.push_back({escolhida->value(QStringLiteral("IDPRESTACAO")).toInt(),
                         escolhida->value(QStringLiteral("ASSINATURA")).toString().trimmed()});
    }
    return r;
}

}  // namespace kovan::verificacao
