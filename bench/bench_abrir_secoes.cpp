// Benchmark: opening each list, accounting and activities section for a PC
// whose every list holds 600 rows (generated packages read into a fresh
// database with the full reference data): the form built, its queries opened
// and its grid, detail and totals filled. Target: under 100 ms per opening.
#include "data/DadosPlanos.h"
#include "support/PcsAmostra.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/DescricaoSecoes.h"
#include "workspace/MontaDescricao.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QApplication>
#include <ctime>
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
    gui::defineExecutorModal([](QDialog *) { return 1; });
    const int pc = amostra.pcs.front().id;
    dados.AbrirPrestacao(SelecaoPrestacao::daBase(a, pc));

    double pior = 0, piorCpu = 0;
    QString piorClasse, piorClasseCpu;
    std::printf("%-38s %10s %10s %10s\n", "seção", "mediana ms", "máximo ms", "CPU ms");
    for (const secoes::DescricaoSecao &d : secoes::descricoesListas() + secoes::descricoesContabeis()) {
        std::vector<double> tempos, cpu;
        for (int i = 0; i < 7; ++i) {
            // Wall time and the process's CPU time (the embedded engine runs inside the process):
            // on a shared machine the CPU time is the steadier figure.
            timespec c0, c1;
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
            QElapsedTimer t;
            t.start();
            std::unique_ptr<ws::TCustomKovanChildForm> f(ws::criaSecao(d.classe, nullptr));
            f->AbrirSecao(pc);
            f->resize(1000, 700);
            f->show();
            QCoreApplication::processEvents();
            tempos.push_back(double(t.nsecsElapsed()) / 1e6);
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
            cpu.push_back(double(c1.tv_sec - c0.tv_sec) * 1e3 + double(c1.tv_nsec - c0.tv_nsec) / 1e6);
        }
        tempos.erase(tempos.begin());  // the first opening warms the caches
        cpu.erase(cpu.begin());
        std::sort(tempos.begin(), tempos.end());
        std::sort(cpu.begin(), cpu.end());
        const double mediana = tempos[tempos.size() / 2], maximo = tempos.back(), medianaCpu = cpu[cpu.size() / 2];
        std::printf("%-38s %10.1f %10.1f %10.1f\n", d.classe.toUtf8().constData(), mediana, maximo, medianaCpu);
        if (mediana > pior) {
            pior = mediana;
            piorClasse = d.classe;
        }
        if (medianaCpu > piorCpu) {
            piorCpu = medianaCpu;
            piorClasseCpu = d.classe;
        }
    }
    std::printf("pior mediana: %.1f ms (%s); pior mediana de CPU: %.1f ms (%s); alvo: < 100 ms\n", pior,
                piorClasse.toUtf8().constData(), piorCpu, piorClasseCpu.toUtf8().constData());
    defineDadosTabelas(nullptr);
    gui::defineExecutorModal(nullptr);
    return 0;
}
