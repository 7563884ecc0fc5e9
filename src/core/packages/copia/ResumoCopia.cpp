// The summary of a reading or writing of packages (see ResumoCopia.h).
#include "packages/copia/ResumoCopia.h"

#include <QDir>
#include <QFileInfo>

namespace kovan::pacote {

ResumoCopia resumeCopia(const std::vector<ResultadoArquivo> &resultados, bool leitura, int arquivosPedidos)
{
    ResumoCopia r;
    QStringList problemas;
    for (const ResultadoArquivo &x : resultados) {
        // A result counts as read or written only in its own mode; any other outcome counts as
        // refused when Recusada, otherwise as a failure, and adds a problem line.
        if (leitura && x.lida()) {
            ++r.lidos;
            continue;
        }
        if (!leitura && x.desfecho == Desfecho::Gravada) {
            ++r.gravados;
            continue;
        }
        (x.desfecho == Desfecho::Recusada ? r.recusados : r.falhas)++;
        // A result without a file is named by its PC id, giving "Prestação 12: <outcome>", plus "
        // - <reason>" only when a reason exists.
        const QString nome = x.arquivo.isEmpty() ? QStringLiteral("Prestação %1").arg(x.idPrestacao)
                                                 : QFileInfo(x.arquivo).fileName();
        problemas << nome + QStringLiteral(": ") + textoDesfecho(x.desfecho)
                         + (x.motivo.isEmpty() ? QString() : QStringLiteral(" - ") + x.motivo);
    }
    if (leitura) {
        // Files asked for but without a result are counted as not processed: 5 asked and 3 results
        // give 5 files and 2 not processed, while extra results raise the total instead of going
        // negative.
        r.arquivos = std::max(arquivosPedidos, int(resultados.size()));
        r.naoProcessados = r.arquivos - int(resultados.size());
        r.linhaContagem = QStringLiteral("%1 arquivo(s): %2 lido(s), %3 recusado(s), %4 com falha")
                              .arg(r.arquivos)
                              .arg(r.lidos)
                              .arg(r.recusados)
                              .arg(r.falhas);
        if (r.naoProcessados > 0)
            r.linhaContagem += QStringLiteral(", %1 não processado(s)").arg(r.naoProcessados);
        r.linhaContagem += u'.';
    } else {
        r.arquivos = int(resultados.size());
        r.linhaContagem = QStringLiteral("%1 prestação(ões): %2 gravada(s)").arg(r.arquivos).arg(r.gravados);
        // In writing, refused and failed results are merged into a single "com falha" count.
        if (r.recusados + r.falhas > 0)
            r.linhaContagem += QStringLiteral(", %1 com falha").arg(r.recusados + r.falhas);
        r.linhaContagem += u'.';
    }
    // texto repeats the count line and appends the problem lines after a blank line.
    r.texto = r.linhaContagem;
    if (!problemas.isEmpty())
        r.texto += QStringLiteral("\n\n") + problemas.join(u'\n');
    return r;
}

}  // namespace kovan::pacote
