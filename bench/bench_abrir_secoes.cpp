// Benchmark: opening each list, accounting and activities section for a PC
// whose every list holds 600 rows (generated packages read into a fresh
// database with the full reference data): the form built, its queries opened
// and its grid, detail and totals filled. Target: under 100 ms per opening.
#include "data/DadosPlanos.h"
#include "support/PcsAmostra.h"
#include "workspace/DadosTabelas.h"
#include "workspace/DescricaoSecoes.h"
#include "workspace/MontaDescricao.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TCustomKovanChildForm.h"
#include "workspace/Servicos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace kovan;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int linhas = argc > 1 ? std::max(1, atoi(argv[1])) : 600;
    QElapsedTimer preparo;
    preparo.start();
    test::PcsAmostra amostra(1, {2016}, linhas);
    std::printf("preparo: %d linhas por lista lidas em %.1f s\n", linhas, double(preparo.elapsed()) / 1000.0);
    db::Attachment &a = amostra.att();
    DadosPlanos planos(a);
    DadosTabelas dados(a, &planos);
    dados.idUsuario = [] { return QVariant(1); };
    defineDadosTabelas(&dados);
    ws::defineExecutorModal([](QDialog *) { return 1; });
    const int pc = amostra.pcs.front().id;
    dados.AbrirPrestacao(SelecaoPrestacao::daBase(a, pc));

    double pior = 0;
    QString piorClasse;
    std::printf("%-38s %10s %10s\n", "seção", "mediana ms", "máximo ms");
    for (const secoes::DescricaoSecao &d : secoes::descricoesListas() + secoes::descricoesContabeis()) {
        std::vector<double> tempos;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            std::unique_ptr<ws::TCustomKovanChildForm> f(ws::criaSecao(d.classe, nullptr));
            f->AbrirSecao(pc);
            f->resize(1000, 700);
            f->show();
            QCoreApplication::processEvents();
            tempos.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        tempos.erase(tempos.begin());  // the first opening warms the caches
        std::sort(tempos.begin(), tempos.end());
        const double mediana = tempos[tempos.size() / 2], maximo = tempos.back();
        std::printf("%-38s %10.1f %10.1f\n", d.classe.toUtf8().constData(), mediana, maximo);
        if (mediana > pior) {
            pior = mediana;
            piorClasse = d.classe;
        }
    }
    std::printf("pior mediana: %.1f ms (%s); alvo: < 100 ms\n", pior, piorClasse.toUtf8().constData());
    defineDadosTabelas(nullptr);
    ws::defineExecutorModal(nullptr);
    return 0;
}
