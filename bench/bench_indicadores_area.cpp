// Indicator calculation for a whole area: 1,000 PCs of one main area and year
// with a dozen accounts each, the real indicator plan, then the area run
// (values and means) and the order statistics, on an embedded database file.
// Prints both times beside the time of inserting as many rows as the run
// stores into the same table through the database layer in one transaction.
// Usage: bench_indicadores_area [PCs]
#include "data/Database.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/referencia/CargaReferencia.h"
#include "finance/IndicadoresFinanceiros.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using namespace kovan;

namespace {

// These are the 18 account codes every PC gets, one row each, with a random value.
const char *const kContas[] = {"01.",    "01.01.", "01.01.99.", "01.03.",  "01.03.01.01.", "01.04.", "01.06.",
                               "02.01.", "02.02.", "02.04.",    "03.",     "03.01.",       "04.",    "04.01.",
                               "04.02.", "04.04.", "04.09.",    "05.04.99"};

double segundos(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir dir;
    db::ConnectParams p;
    p.database = dir.filePath(QStringLiteral("bench.fdb"));
    try {
        auto att = db::Attachment::create(p);
        esquema::criaEsquema(*att);
        // Only the indicator plan table is loaded, not the whole reference data.
        referencia::carregaTabelas(*att, {referencia::tabelaEmbutida(QStringLiteral("PlanoIndicadores"))});
        const std::vector<LinhaIndicador> plano = LePlanoIndicadores(*att);
        int indicadores = 0;
        // The plan also holds lines that are not indicators; only those with ehIndicador() are
        // counted.
        for (const LinhaIndicador &l : plano)
            indicadores += l.ehIndicador() ? 1 : 0;

        // The area's PCs.
        QRandomGenerator gerador(1000);
        // The first PC's id goes into the request below. Zero means not yet set.
        int primeiro = 0;
        {
            // All fixture rows go in one transaction. The four statements are prepared once and
            // rebound on every row.
            db::Transaction tr(*att);
            db::Statement inst(*att, QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES (:n, '31')"), &tr);
            db::Statement pc(*att, QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, "
                                                  "Assinatura) VALUES (:i, 2020, 1, 2, :s)"), &tr);
            db::Statement cad(*att, QStringLiteral("INSERT INTO DadosCadastrais (IdPrestacao, NomeEntidade, "
                                                   "PrincipalAreaAtuacao) VALUES (:p, :n, '02.01')"), &tr);
            db::Statement conta(*att, QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) "
                                                     "VALUES (:c, :p, :v)"), &tr);
            for (int i = 0; i < n; ++i) {
                const QString nome = QStringLiteral("FUNDAÇÃO %1").arg(i);
                inst.bind(QStringLiteral("n"), nome);
                inst.execute(&tr);
                // Read inside the same transaction, MAX sees the row just inserted and not yet
                // committed.
                const int idInst = att->scalar(QStringLiteral("SELECT MAX(IdInstituicao) FROM Instituicoes"), {}, &tr).toInt();
                // The signature is "B" plus five zero-padded digits, e.g. i = 42 gives "B00042",
                // so each PC's differs.
                pc.bind({{QStringLiteral("i"), idInst}, {QStringLiteral("s"), QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0'))}});
                pc.execute(&tr);
                const int idPc = att->scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes"), {}, &tr).toInt();
                if (!primeiro)
                    primeiro = idPc;
                cad.bind({{QStringLiteral("p"), idPc}, {QStringLiteral("n"), nome}});
                cad.execute(&tr);
                for (const char *c : kContas) {
                    conta.bind({{QStringLiteral("c"), QString::fromLatin1(c)}, {QStringLiteral("p"), idPc},
                                {QStringLiteral("v"), double(gerador.bounded(1, 1000000))}});
                    conta.execute(&tr);
                }
            }
            tr.commit();
        }

        PedidoCalculo pedido;
        pedido.idPrestacao = primeiro;
        pedido.ano = 2020;
        pedido.area = QStringLiteral("02.01");
        // The request covers the whole area "02.01", which is the PrincipalAreaAtuacao given to
        // every PC above. The PC and year identify that area's run.
        pedido.todaArea = true;
        pedido.indicadores = plano;

        QElapsedTimer t;
        t.start();
        const ResultadoCalculo r = CalculaIndicadores(*att, pedido);
        const double tempoArea = segundos(t);
        t.restart();
        // The order statistics run after the area run and are timed apart, so the printed total is
        // their sum.
        const ResultadoEstatisticas e = CalculaEstatisticasArea(*att, 2020, pedido.area, plano);
        const double tempoEstatisticas = segundos(t);

        // The same number of rows inserted into the same table (its trigger and
        // indexes) in one transaction, under keys of no PC.
        const int linhas = r.valores + int(plano.size()) + 5 * e.indicadores;
        // The row count above is r.valores plus one row per plan line plus five per indicator in
        // the statistics.
        t.restart();
        {
            db::Transaction tr(*att);
            db::Statement st(*att, QStringLiteral("INSERT INTO ContasDemonstrativos (IDCONTA, IDPRESTACAO, "
                                                  "IDINSTITUICAO, VALOR) VALUES (:c, :p, :i, :v)"), &tr);
            for (int i = 0; i < linhas; ++i) {
                // Accounts cycle through "5.1.0" to "5.1.39", and every 40 rows share one negative
                // PC id and one institution id. For example, i = 85 gives "5.1.5", PC -100002 and
                // institution 2.
                st.bind({{QStringLiteral("c"), QStringLiteral("5.1.%1").arg(i % 40)}, {QStringLiteral("p"), -100000 - i / 40},
                         {QStringLiteral("i"), i / 40}, {QStringLiteral("v"), i * 1.25}});
                st.execute(&tr);
            }
            tr.commit();
        }
        const double tempoInsercao = segundos(t);

        std::printf("PCs: %d, indicators: %d, values stored: %d, failures: %d\n", r.prestacoes, indicadores,
                    r.valores, r.falhas);
        std::printf("area run (values and means):      %.3f s\n", tempoArea);
        std::printf("order statistics (%d indicators): %.3f s\n", e.indicadores, tempoEstatisticas);
        std::printf("total:                             %.3f s\n", tempoArea + tempoEstatisticas);
        // A ratio above 1 means the calculation took longer than inserting as many rows.
        std::printf("inserting %d rows in one transaction: %.3f s (ratio %.2f)\n", linhas, tempoInsercao,
                    (tempoArea + tempoEstatisticas) / tempoInsercao);
    } catch (const db::Error &e) {
        // Database errors are caught before the std::exception handler, and both return 1.
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
