// Listing institutions in the institutions grid: 10,000 institutions (each
// with a PC and its registration data) in an embedded database; the time to
// open the institution list with its statement and calculated fields, and
// the time for the grid (item model and view, widths from the rows) to show
// it. Target: under one second for the grid.
// Usage: bench_bench_grade_instituicoes [institutions]
#include "FixturaInstituicoes.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "support/TestDatabase.h"
#include "widgets/GradeDados.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace kovan;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    try {
        test::TestDatabase banco = test::TestDatabase::create();
        db::Attachment &att = banco.att();
        esquema::criaEsquema(att);
        QElapsedTimer t;
        t.start();
        bench::criaInstituicoes(att, n);
        const double carga = double(t.nsecsElapsed()) / 1e9;

        DadosInstituicoes dados(att);
        t.restart();
        dados.abreInstituicoes();
        const double abertura = double(t.nsecsElapsed()) / 1e9;

        t.restart();
        gui::GradeDados grade(&dados.qInstituicoes);
        grade.resize(1200, 700);
        grade.show();
        QCoreApplication::processEvents();
        grade.viewport()->grab();
        const double exibicao = double(t.nsecsElapsed()) / 1e9;

        // Moving through the list with the grid showing it.
        t.restart();
        for (int i = 0; i < 1000 && i < n; ++i)
            dados.qInstituicoes.proximo();
        QCoreApplication::processEvents();
        const double rolagem = double(t.nsecsElapsed()) / 1e9;

        std::printf("fixture:                %d institutions with a PC each, %.2f s\n", n, carga);
        std::printf("open the list:          %d rows in %.3f s\n", dados.qInstituicoes.quantidade(), abertura);
        std::printf("grid shows the list:    %.3f s (target < 1 s)\n", exibicao);
        std::printf("1000 moves in the grid: %.3f s\n", rolagem);
        return grade.model()->rowCount() == n ? 0 : 1;
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    }
}
