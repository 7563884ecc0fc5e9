// Benchmark: the consistency check. One PC of about 600 content rows (a clean
// generated package with extra accounts and employees, with defects planted in
// its lists) checked repeatedly, re-reading it each time; then 1,000 PCs of
// one year selected by the saved query "Todas as Instituições" and checked one
// after the other, as kovan-cli verificar --consulta does.
// Aims: one PC under 100 ms including re-reading it; 1,000 PCs under 60 s.
#include "data/DadosPlanos.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "data/referencia/CargaReferencia.h"
#include "packages/LayoutsPacote.h"
#include "packages/copia/DadosCopia.h"
#include "samples/GeradorAmostras.h"
#include "support/TestDatabase.h"
#include "verification/PrestacoesDaConsulta.h"
#include "verification/Verificacao.h"
#include "workspace/DadosTabelas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovan;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Total PCs to check, clamped to at least 1: the package's own PC plus total − 1 copies.
    const int total = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    test::TempDir home;
    test::TestDatabase banco = test::TestDatabase::create();
    db::Attachment &a = banco.att();
    // The schema and reference data must exist before the package copy.
    esquema::criaEsquema(a);
    referencia::carregaReferencias(a);

    amostras::OpcoesAmostras o;
    o.instituicoes = 1;
    o.anos = {2016};
    o.limpa = true;
    o.empregados = 150;
    o.contasExtras = 300;
    // These options produce the PC of about 600 content rows; the paths of the generated packages
    // are returned.
    const QStringList pacotes = amostras::geraAmostras(home.file(QStringLiteral("pacotes")), o);
    DadosInstituicoes inst(a);
    inst.login = [] { return QStringLiteral("bench"); };
    inst.abre();
    pacote::ConfigCopia cfg;
    cfg.home = home.path();
    cfg.idUFEstado = QStringLiteral("31");
    int pc = 0;
    {
        // Scoped, so the copy object is gone before the checks. The first result must have been
        // read; its idPrestacao is the PC used from here on.
        pacote::DadosCopia copia(inst, cfg);
        const auto r = copia.copiaPrestacoes(kovan::pacote::ModoCopia::LeDiversasPrestacoes, pacotes, QString());
        if (r.empty() || !r.front().lida()) {
            std::fprintf(stderr, "o pacote não foi lido\n");
            return 1;
        }
        pc = int(r.front().idPrestacao);
    }
    // Some findings, so that rows are added too.
    a.execute(QStringLiteral("UPDATE DadosMembros SET Cpf = NULL WHERE IdPrestacao = :p"), {{QStringLiteral("p"), pc}});
    // With the CPF and headquarters phone cleared, the check has findings to report.
    a.execute(QStringLiteral("UPDATE DadosCadastrais SET SedeTelefone = NULL WHERE IdPrestacao = :p"), {{QStringLiteral("p"), pc}});

    int linhas = 0;
    for (const QString &t : pacote::tabelasPacote())
        if (t != QLatin1String("PRESTACOES"))
            try {
                // Counts pc's rows in every package table except PRESTACOES. A table whose count
                // raises db::Error is passed over, adding nothing.
                linhas += a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdPrestacao = :p").arg(t),
                                   {{QStringLiteral("p"), pc}}).toInt();
            } catch (const db::Error &) {
            }

    DadosPlanos planos(a);
    DadosTabelas dados(a, &planos);
    verificacao::ListaPendencias lista;
    verificacao::OpcoesVerificacao op;
    op.idUFEstado = QStringLiteral("31");
    op.mostraAguarde = false;
    // The options and the list are shared by every check below, the single-PC runs and the query
    // loop alike.
    op.releitura = verificacao::OpcoesVerificacao::Releitura::SoRegras;
    const SelecaoPrestacao sel = SelecaoPrestacao::daBase(a, pc);
    std::vector<double> ms;
    // Thirty timed runs. After sorting, index 15 is the median, the front is the best and the back
    // is the worst.
    for (int i = 0; i < 30; ++i) {
        QElapsedTimer t;
        t.start();
        verificacao::verificaPrestacao(dados, sel, lista, op);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("uma PC de %d linhas: %d pendências, mediana %.1f ms, melhor %.1f ms, pior %.1f ms (meta: < 100 ms)\n",
                linhas, lista.quantidade(), ms[ms.size() / 2], ms.front(), ms.back());

    // Copies of the PC as PCs of other institutions of the same year.
    QElapsedTimer preparo;
    preparo.start();
    const QStringList tabelas = pacote::tabelasPacote();
    {
        db::Transaction tr(a);
        // Starts at 1, so together with the original there are total PCs of 2016.
        for (int i = 1; i < total; ++i) {
            a.execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF, Situacao) VALUES (:n, '31', 1)"),
                      {{QStringLiteral("n"), QStringLiteral("INSTITUICAO %1").arg(i, 4, 10, QLatin1Char('0'))}}, &tr);
            // Reads back the id just generated, inside the same transaction; the PC id below is
            // read the same way.
            const int idInst = a.scalar(QStringLiteral("SELECT MAX(IdInstituicao) FROM Instituicoes"), {}, &tr).toInt();
            // Each copy gets its own signature, e.g. i = 7 gives "B00007".
            a.execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, Assinatura, Versao) "
                                     "VALUES (:i, 2016, 1, 2, :s, '2.3.0.7')"),
                      {{QStringLiteral("i"), idInst}, {QStringLiteral("s"), QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0'))}}, &tr);
            const int novo = a.scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes"), {}, &tr).toInt();
            a.execute(QStringLiteral("UPDATE Instituicoes SET UltimaPrestacao = :p WHERE IdInstituicao = :i"),
                      {{QStringLiteral("p"), novo}, {QStringLiteral("i"), idInst}}, &tr);
            for (const QString &t : tabelas) {
                if (t == QLatin1String("PRESTACOES"))
                    continue;
                const auto layout = pacote::layoutPacote(t);
                if (!layout)
                    continue;
                QStringList colunas;
                // The key and IDPRESTACAO are left out, so the copied row takes a new key and the
                // new PC's id.
                for (const auto &c : layout->colunas)
                    if (c.nome.compare(layout->chave, Qt::CaseInsensitive) != 0 &&
                        c.nome.compare(QLatin1String("IDPRESTACAO"), Qt::CaseInsensitive) != 0)
                        colunas << c.nome;
                // For a table T with columns A and B, copied from PC 3 to PC 12: "INSERT INTO T
                // (IdPrestacao, A, B) SELECT 12, A, B FROM T WHERE IdPrestacao = 3".
                a.execute(QStringLiteral("INSERT INTO %1 (IdPrestacao, %2) SELECT %3, %2 FROM %1 WHERE IdPrestacao = %4")
                              .arg(t, colunas.join(QStringLiteral(", ")))
                              .arg(novo)
                              .arg(pc),
                          {}, &tr);
            }
        }
        // One commit covers every copy.
        tr.commit();
    }
    std::printf("preparo de %d PCs: %.1f s\n", total, double(preparo.elapsed()) / 1000.0);

    QElapsedTimer t;
    t.start();
    // Saved query 1, year 2016, state 31/MG. An empty optional leaves the loop below with nothing
    // to check.
    const auto pcs = verificacao::prestacoesDaConsulta(a, 1, 2016, QStringLiteral("31"), QStringLiteral("MG"));
    int comErros = 0, verificadas = 0;
    for (const auto &p : pcs.value_or(std::vector<verificacao::PcSelecionado>())) {
        const auto r = verificacao::verificaPrestacao(dados, SelecaoPrestacao::daBase(a, p.idPrestacao), lista, op);
        ++verificadas;
        comErros += r.desfecho == verificacao::Desfecho::ComErros;
    }
    const double s = double(t.elapsed()) / 1000.0;
    // The floor of 1e-9 s keeps the rate finite when the time rounds to zero.
    std::printf("consulta: %d PCs verificadas em %.1f s (%.1f PCs/s; meta: 1000 PCs < 60 s), %d com erros\n", verificadas,
                s, verificadas / std::max(s, 1e-9), comErros);
    return 0;
}
