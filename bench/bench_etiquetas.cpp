// Address labels for 1,000 institutions (each with a PC and its registration
// data): the address list through the selection builder, the label texts and
// the PDF of the labels, timed as one run. Target: under 2 s.
// Usage: bench_etiquetas [institutions]
#include "FixturaInstituicoes.h"
#include "data/dataset/DataSet.h"
#include "data/esquema/EsquemaDDL.h"
#include "output/ConsultaEtiquetas.h"
#include "output/DesenhoEtiquetas.h"
#include "queries/ConsultasBanco.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace kovan;

int main(int argc, char **argv)
{
    // Uses the offscreen platform when none is set, so the GUI application and the PDF drawing run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    try {
        test::TestDatabase banco = test::TestDatabase::create();
        db::Attachment &att = banco.att();
        esquema::criaEsquema(att);
        // Inserts the n institutions with their PCs and registration data. The schema must exist
        // first.
        bench::criaInstituicoes(att, n);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("Etiquetas.pdf"));
        OpcaoConsulta todas;
        todas.idOpcao = 1;
        todas.ordem = 1;

        QElapsedTimer t;
        // One timer gives three cumulative readings. The text time is printed as the difference
        // between the second and the first.
        t.start();
        const OpcoesEtiquetas opcoes;
        DataSet lista(QStringLiteral("qEtiquetas"), &att);
        defineCamposEtiquetas(lista);
        lista.setSql(sqlEtiquetas(opcoes, todas, leContexto(att, QStringLiteral("31"), 0, QStringLiteral("31"), 0)));
        lista.abre();
        const double consulta = double(t.nsecsElapsed()) / 1e9;
        const auto etiquetas = etiquetasDaLista(lista, opcoes, LocalidadesEtiqueta::le(att), 1);
        const double textos = double(t.nsecsElapsed()) / 1e9;
        QString erro;
        int folhas = 0;
        // Writes the PDF. On failure it returns false with erro filled; the sheet count comes back
        // in folhas.
        const bool ok = gui::gravaPdfEtiquetas(etiquetas, ConfiguracaoEtiqueta(), arquivo, &erro, &folhas);
        const double total = double(t.nsecsElapsed()) / 1e9;
        if (!ok)
            std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
        std::printf("%zu labels, %d sheets: list %.3f s, texts %.3f s, total %.3f s, %.1f MB (target < 2 s)\n",
                    etiquetas.size(), folhas, consulta, textos - consulta, total,
                    double(QFileInfo(arquivo).size()) / 1e6);
        // Exits 0 only when the PDF was written and there is one label per institution. A database
        // error exits with 2.
        return ok && int(etiquetas.size()) == n ? 0 : 1;
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    }
}
