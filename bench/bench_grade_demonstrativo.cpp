// Benchmark: opening a statement section (the real form: the statement and the
// two preceding years read, analysed, put into the grid) for PCs of 600
// accounts, on a fresh database with the full reference data. Measures the
// balance sheet (3.1.1) and a statement over the whole chart. Target: under
// 150 ms per opening.
#include "data/DadosPlanos.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/referencia/CargaReferencia.h"
#include "finance/Demonstrativo.h"
#include "support/TestDatabase.h"
#include "workspace/DadosTabelas.h"
#include "workspace/secoes/TCustomDemonstrativos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovan;

int main(int argc, char **argv)
{
    // The form builds widgets, so the offscreen platform lets the QApplication start without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::TestDatabase banco = test::TestDatabase::create();
    db::Attachment &a = banco.att();
    esquema::criaEsquema(a);
    // All reference data is loaded: the accounts inserted below come from the reference chart in
    // PlanoDemonstrativos.
    referencia::carregaReferencias(a);

    a.execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES ('FUNDACAO DE TESTE', '31')"));
    // On this fresh database, the highest id is the institution that was just inserted.
    const int inst = a.scalar(QStringLiteral("SELECT MAX(IdInstituicao) FROM Instituicoes")).toInt();
    const auto contas = a.query(QStringLiteral("SELECT IdConta FROM PlanoDemonstrativos ORDER BY IdConta"));
    int ultimo = 0;
    {
        db::Transaction tr(a);
        // Three consecutive years of PCs are created. Only the last one (2023) is opened, so 2021
        // and 2022 are the two preceding years that the section reads.
        for (int ano : {2021, 2022, 2023}) {
            a.execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora) VALUES (:i, :a, 1, 2)"),
                      {{QStringLiteral("i"), inst}, {QStringLiteral("a"), ano}}, &tr);
            ultimo = a.scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes"), {}, &tr).toInt();
            int n = 0;
            for (const db::Row &r : contas) {
                // Values depend on the account's position and the year. For example, account 0 of
                // 2021 gets 1000 + 0 + 2021 = 3021, and account 2 gets 3095.
                a.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor, Perc) "
                                         "VALUES (:c, :p, :v, 5)"),
                          {{QStringLiteral("c"), r.value(QStringLiteral("IDCONTA"))}, {QStringLiteral("p"), ultimo},
                           {QStringLiteral("v"), 1000.0 + 37 * (n++) + ano}},
                          &tr);
            }
            // Each PC is padded to 600 rows with accounts "99.n" that are not in the chart. n
            // continues from the chart's account count, so no padding is added if the chart
            // already has 600 accounts or more.
            for (; n < 600; ++n)
                a.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) VALUES (:c, :p, 1)"),
                          {{QStringLiteral("c"), QStringLiteral("99.%1").arg(n)}, {QStringLiteral("p"), ultimo}}, &tr);
        }
        tr.commit();
    }
    DadosPlanos planos(a);
    DadosTabelas dados(a, &planos);
    // The table data is registered globally for the form. It is reset to nullptr before returning,
    // while dados still exists.
    defineDadosTabelas(&dados);
    dados.AbrirPrestacao(SelecaoPrestacao::daBase(a, ultimo));

    financas::SecaoDemonstrativo todo = *financas::secaoPorCodigo(QStringLiteral("3.1.1"));
    // A copy of 3.1.1 with the single range "00" to "99." stands for the statement over the whole
    // chart.
    todo.faixas = {{QStringLiteral("00"), QStringLiteral("99.")}};
    struct Caso {
        const char *nome;
        financas::SecaoDemonstrativo secao;
    } casos[] = {{"3.1.1 Ativo", *financas::secaoPorCodigo(QStringLiteral("3.1.1"))}, {"plano inteiro", todo}};
    for (const Caso &c : casos) {
        std::vector<double> tempos;
        int linhas = 0;
        for (int i = 0; i < 15; ++i) {
            // A new form is built for every opening, and only AbrirSecao is inside the timer.
            ws::TCustomDemonstrativos f(c.secao);
            QElapsedTimer t;
            t.start();
            f.AbrirSecao(ultimo);
            tempos.push_back(t.nsecsElapsed() / 1e6);
            linhas = f.qDemonstrativos->quantidade();
        }
        // After sorting the 15 timings, index 7 is the median and the last one is the worst.
        std::sort(tempos.begin(), tempos.end());
        std::printf("%-14s %4d linhas, 2 anos anteriores: mediana %.1f ms, pior %.1f ms (meta < 150 ms)\n", c.nome, linhas,
                    tempos[tempos.size() / 2], tempos.back());
    }
    defineDadosTabelas(nullptr);
    return 0;
}
