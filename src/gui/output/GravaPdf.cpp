// Writing a PDF file whole or not at all (see GravaPdf.h).
#include "output/GravaPdf.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace kovan::gui {

// The path is shown with the platform's separators; when motivo is empty nothing follows it, so
// the message ends at the file name.
QString falhaGravacaoArquivo(const QString &arquivo, const QString &motivo)
{
    return QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(arquivo) +
           (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo);
}

bool gravaPdf(const QString &arquivo, const MetadadosPdf &m, int resolucao,
              const std::function<int(QPdfWriter &)> &desenha, QString *erro, int *paginas)
{
    auto falha = [&](const QString &motivo) {
        if (erro)
            *erro = falhaGravacaoArquivo(arquivo, motivo);
        return false;
    };
    // QSaveFile writes next to the destination, and only commit() replaces the existing file, so a
    // cancelled or failed write leaves that file as it was.
    QSaveFile destino(arquivo);
    if (!destino.open(QIODevice::WriteOnly))
        return falha(destino.errorString());
    int n = 0;
    {
        // The writer exists only inside this block, so it is gone before the file is cancelled or
        // committed.
        QPdfWriter w(&destino);
        w.setTitle(m.titulo);
        w.setCreator(m.criador);
        w.setResolution(resolucao);
        w.setDocumentXmpMetadata(xmpMetadados(m));
        n = desenha(w);
    }
    // A page count of zero means either nothing was drawn or painting failed; in both cases the
    // partial file is discarded.
    if (n == 0) {
        destino.cancelWriting();
        return falha(QString());
    }
    if (!destino.commit())
        return falha(destino.errorString());
    QString motivo;
    // Author and subject are added after the commit, so failing to add them only logs a warning
    // and the PDF stays written.
    if (!gravaInfoPdf(arquivo, m, &motivo))
        qWarning("PDF %s gravado sem autor e assunto: %s", qPrintable(arquivo), qPrintable(motivo));
    if (paginas)
        *paginas = n;
    return true;
}

}  // namespace kovan::gui
