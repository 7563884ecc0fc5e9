// The data printout of a generated PC (its package read into a fresh database
// with the full reference data, every section filled): the PC read, the
// document of every item built and written as a PDF, timed as one run, with
// the building and the drawing also timed apart. Target: under 2 s for a PC of
// about 600 rows, the size of a generated package (the default: 20 rows in
// every list and 160 further accounts); the run prints the PC's row count.
// Usage: bench_impressao_dados [rows per list=20] [further accounts=160] [brasao]
// ("bench_impressao_dados 600 0" is the stress case of 600 rows in every list.)
// With "brasao", a header without a coat of arms (the sample's reference data
// has none) gets a 300 x 300 picture and heading lines, as the state's table
// holds in real use.
#include "data/DadosPlanos.h"
#include "output/ImpressaoDados.h"
#include "output/KitRelatorio.h"
#include "support/PcsAmostra.h"
#include "workspace/DadosTabelas.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace kovan;

namespace {

QByteArray brasaoDeExemplo()
{
    QImage img(300, 300, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 30; ++i) {
        p.setBrush(QColor::fromHsv(i * 12, 200, 200));
        p.drawEllipse(QPointF(150, 150), 150 - i * 5, 140 - i * 4);
    }
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// Rows of every table that holds the PC's rows (those with an IDPRESTACAO
// column), the registration row included.
int linhasDaPrestacao(db::Attachment &att, int idPrestacao)
{
    int total = 0;
    for (const db::Row &r : att.query(QStringLiteral("SELECT TRIM(f.RDB$RELATION_NAME) AS TABELA FROM RDB$RELATION_FIELDS f "
                                                     "JOIN RDB$RELATIONS r ON (r.RDB$RELATION_NAME = f.RDB$RELATION_NAME) "
                                                     "WHERE f.RDB$FIELD_NAME = 'IDPRESTACAO' AND r.RDB$VIEW_BLR IS NULL "
                                                     "AND COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0")))
        total += att.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDPRESTACAO = :id")
                                .arg(r.value(QStringLiteral("TABELA")).toString()),
                            {{QStringLiteral("id"), idPrestacao}})
                     .toInt();
    return total;
}

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int linhas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int contasExtras = argc > 2 ? std::max(0, std::atoi(argv[2])) : 160;
    const bool comBrasao = argc > 3 && qstrcmp(argv[3], "brasao") == 0;
    try {
        QElapsedTimer preparo;
        preparo.start();
        amostras::OpcoesAmostras op;
        op.instituicoes = 1;
        op.anos = {2016};
        op.linhasListas = linhas;
        op.contasExtras = contasExtras;
        test::PcsAmostra amostra(op);
        db::Attachment &att = amostra.att();
        std::printf("preparo: %d linhas por lista e %d contas a mais lidas em %.1f s; a PC tem %d linhas\n", linhas,
                    contasExtras, double(preparo.elapsed()) / 1000.0, linhasDaPrestacao(att, amostra.pcs.front().id));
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
        if (comBrasao && ctx.cabecalho.brasao.isEmpty()) {
            ctx.cabecalho.brasao = brasaoDeExemplo();
            if (ctx.cabecalho.linhas.isEmpty())
                ctx.cabecalho.linhas = {QStringLiteral("MINISTÉRIO PÚBLICO DO ESTADO"),
                                        QStringLiteral("PROCURADORIA-GERAL DE JUSTIÇA"),
                                        QStringLiteral("Promotoria de Justiça de Tutela de Fundações")};
        }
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
        // Apart, not in the total: reading the body's rich text alone, and that
        // with the layout of the body (no drawing, no PDF). What is left of the
        // PDF's time is the drawing and the PDF writer.
        QElapsedTimer l;
        l.start();
        {
            QTextDocument corpo;
            corpo.setHtml(doc.corpoHtml);
        }
        std::printf("só a leitura do corpo (rich text): %lld ms\n", l.restart());
        const int contadas = gui::contaPaginas(doc);
        std::printf("leitura e paginação do corpo: %lld ms (%d páginas)\n", l.elapsed(), contadas);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
