// Exporting the institution list: 10,000 institutions (each with a PC and
// its registration data) listed as the main window lists them, then written
// as a spreadsheet (.xlsx) and as a ";"-separated file. Prints rows/s.
// Target: each under 2 s.
// Usage: bench_exportacao [institutions]
#include "FixturaInstituicoes.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "output/ExportaPlanilha.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace kovan;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    try {
        test::TestDatabase banco = test::TestDatabase::create();
        db::Attachment &att = banco.att();
        esquema::criaEsquema(att);
        bench::criaInstituicoes(att, n);
        DadosInstituicoes dados(att);
        dados.abreInstituicoes();
        QTemporaryDir pasta;
        int falhas = 0;
        for (const auto formato : {FormatoExportacao::Excel, FormatoExportacao::Csv}) {
            const QString arquivo = pasta.filePath(QStringLiteral("Instituicoes") + extensaoExportacao(formato));
            QElapsedTimer t;
            t.start();
            const ResultadoExportacao r = exportaDataSet(dados.qInstituicoes, arquivo, formato);
            const double s = double(t.nsecsElapsed()) / 1e9;
            falhas += r.situacao == ResultadoExportacao::Situacao::Gravado ? 0 : 1;
            std::printf("%-5s %d rows, %d columns: %.3f s, %.0f rows/s, %.1f MB (target < 2 s)\n",
                        formato == FormatoExportacao::Csv ? "csv" : "xlsx", r.gravados,
                        int(dados.qInstituicoes.camposVisiveis().size()), s, r.gravados / s,
                        double(QFileInfo(arquivo).size()) / 1e6);
        }
        return falhas;
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    }
}
