// Report to PDF from the command line (see SaidaPdf.h).
#include "SaidaPdf.h"

#include "output/KitRelatorio.h"

#include <QDir>
#include <QFileInfo>

namespace kovan::cli {

bool saidaPdfValida(const QString &saida, QTextStream &err, const char *uso)
{
    // suffix() is the part after the last dot, so "a.PDF" passes while "pdf" or "a.pdf.txt" fail.
    if (QFileInfo(saida).suffix().toLower() == QLatin1String("pdf"))
        return true;
    err << "Arquivo de saída inválido: " << saida << ". Use a extensão .pdf.\n" << uso;
    return false;
}

int gravaPdfCli(const DocumentoRelatorio &doc, const QString &saida, QTextStream &out, QTextStream &err)
{
    // Made absolute so the "Arquivo gravado" line shows the full location whatever the working
    // folder.
    const QString arquivo = QFileInfo(saida).absoluteFilePath();
    QString erro;
    int paginas = 0;
    // On failure the reason filled in by gravaPdfRelatorio goes to err and nothing is printed on
    // out.
    if (!gui::gravaPdfRelatorio(doc, arquivo, &erro, &paginas)) {
        err << erro << "\n";
        return 1;
    }
    // "página" only for exactly one page; zero pages reads "páginas".
    out << "Arquivo gravado: " << QDir::toNativeSeparators(arquivo) << " (" << paginas
        << (paginas == 1 ? " página" : " páginas") << ")\n";
    return 0;
}

}  // namespace kovan::cli
