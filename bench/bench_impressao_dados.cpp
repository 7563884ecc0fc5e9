// The data printout of a PC whose every list holds 600 rows (generated
// packages read into a fresh database with the full reference data): the PC
// read, the document of every item built and written as a PDF, timed as one
// run, with the building and the drawing also timed apart. Target: under 2 s.
// Usage: bench_impressao_dados [rows per list]
#include "data/DadosPlanos.h"
#include "output/ImpressaoDados.h"
#include "output/KitRelatorio.h"
#include "support/PcsAmostra.h"
#include "workspace/DadosTabelas.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace kovan;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int linhas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    try {
        QElapsedTimer preparo;
        preparo.start();
        test::PcsAmostra amostra(1, {2016}, linhas);
        std::printf("preparo: %d linhas por lista lidas em %.1f s\n", linhas, double(preparo.elapsed()) / 1000.0);
        db::Attachment &att = amostra.att();
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("Dados.pdf"));

        // Wall time and the process's CPU time (the embedded engine runs inside the
        // process): on a shared machine the CPU time is the steadier figure.
        timespec c0, c1;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        QElapsedTimer t;
        t.start();
        DadosPlanos planos(att);
        DadosTabelas dados(att, &planos);
        dados.AbrirPrestacao(SelecaoPrestacao::daBase(att, amostra.pcs.front().id));
        const qint64 leitura = t.elapsed();
        impressao::CondicoesIndice c;
        c.classificacao = 2;  // every line of the index
        c.empregados = 1;
        c.estado = QStringLiteral("MG");
        c.idUFEstado = QStringLiteral("31");
        impressao::ArvoreImpressao arvore(impressao::linhasIndiceImpressao(c));
        arvore.marca(0);
        impressao::ContextoImpressao ctx;
        ctx.cabecalho = cabecalhoPadrao(att, QStringLiteral("31"));
        ctx.siglaEstado = QStringLiteral("MG");
        ctx.idUFEstado = QStringLiteral("31");
        const DocumentoRelatorio doc = impressao::documentoImpressao(dados, arvore, ctx);
        const qint64 montagem = t.elapsed() - leitura;
        QString erro;
        int paginas = 0;
        if (!gui::gravaPdfRelatorio(doc, arquivo, &erro, &paginas)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
        const qint64 total = t.elapsed();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        const double cpu = double(c1.tv_sec - c0.tv_sec) + double(c1.tv_nsec - c0.tv_nsec) / 1e9;
        std::printf("leitura da PC: %lld ms; documento: %lld ms (%lld KB de texto); PDF: %lld ms (%d páginas, %lld KB)\n",
                    leitura, montagem, qlonglong(doc.corpoHtml.size() / 1024), total - leitura - montagem, paginas,
                    qlonglong(QFileInfo(arquivo).size() / 1024));
        std::printf("total: %.2f s (CPU: %.2f s); alvo: < 2 s\n", double(total) / 1000.0, cpu);
        // Apart, not in the total: the layout of the body alone (no drawing, no PDF).
        QElapsedTimer l;
        l.start();
        const int contadas = gui::contaPaginas(doc);
        std::printf("só a paginação do corpo: %lld ms (%d páginas)\n", l.elapsed(), contadas);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
