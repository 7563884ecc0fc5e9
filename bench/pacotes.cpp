// Speed of the package code: writing and reading a large Paradox table (the
// RAIS employee layout), and packing/unpacking a generated package.
// Prints one line per measurement; never run by the tests.
#include "packages/ArquivoZip.h"
#include "packages/LayoutsPacote.h"
#include "packages/PastaTrabalho.h"
#include "packages/paradox/GravadorParadox.h"
#include "packages/paradox/TabelaParadox.h"
#include "samples/GeradorAmostras.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

using namespace kovan;

// Times three phases on one temporary folder (a Paradox table written then read back, one sample
// package generated, that package unpacked 20 times) and prints each phase's milliseconds.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    // The first argument is the row count, 50000 when absent; a non-numeric argument converts to
    // 0, so no rows are written.
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;

    const pacote::LayoutTabela &rais2 = *pacote::layoutPacote("DADOSRAIS2");
    QElapsedTimer t;
    t.start();
    {
        pdx::GravadorParadox g(dir.filePath("DADOSRAIS2.DB"), pacote::camposParadox(rais2));
        for (int i = 0; i < linhas; ++i) {
            // Each row holds one value per layout column; any cell not set below stays an invalid
            // QVariant.
            std::vector<QVariant> v(rais2.colunas.size());
            v[1] = qint64(1);
            v[2] = qint64(1000);
            v[6] = QStringLiteral("Empregado nº %1").arg(i);
            // The date cycles through 9000 days from 1980-01-01, so row 9000 gets the same date as
            // row 0.
            v[7] = QDate(1980, 1, 1).addDays(i % 9000);
            // From column 9 on, only Float columns get a value, 1000 + i, so those cells differ
            // from row to row.
            for (size_t k = 9; k < v.size(); ++k)
                if (rais2.colunas[k].tipo == pacote::TipoColuna::Float)
                    v[k] = 1000.0 + i;
            g.adiciona(v);
        }
        // The writer is closed, and destroyed at the end of the block, before the reader opens the
        // same file.
        g.fecha();
    }
    // restart() returns the elapsed time and starts the clock again, so each printed line covers
    // only its own phase.
    out << "write " << linhas << " rows of DADOSRAIS2: " << t.restart() << " ms\n";
    {
        pdx::TabelaParadox tab(dir.filePath("DADOSRAIS2.DB"));
        qint64 soma = 0;
        for (qint64 i = 0; i < tab.numeroRegistros(); ++i)
            soma += tab.registro(i).size();
        out << "read " << tab.numeroRegistros() << " rows (" << soma << " values): " << t.restart() << " ms\n";
    }

    amostras::OpcoesAmostras o;
    o.instituicoes = 1;
    o.senha = true;
    o.contasExtras = 2000;
    // geraAmostras returns the generated package paths; only the first is unpacked below.
    const QStringList pacotes = amostras::geraAmostras(dir.filePath("pacotes"), o);
    out << "generate one package (2000 extra accounts): " << t.restart() << " ms\n";
    const QString pasta = pacote::pastaTrabalho(dir.path());
    for (int i = 0; i < 20; ++i) {
        // Emptying the folder before each unpack makes all 20 runs start from the same empty
        // folder; that time is part of the printed total.
        pacote::esvaziaPasta(pasta);
        pacote::descompacta(pacotes.first(), pasta, pacote::kSenhaPacotesPadrao);
    }
    out << "unpack it 20 times (password): " << t.restart() << " ms\n";
    return 0;
}
