// The signature file Kovan.sgn (see ArquivoAssinatura.h).
#include "packages/ArquivoAssinatura.h"

#include "app/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kovan::pacote {

namespace {

// 1 << 20 is 1 048 576 bytes, the limit both carrega and carregaBytes apply.
constexpr qint64 kTamanhoMaximo = 1 << 20;  // a signature file is a few hundred bytes

}  // namespace

ArquivoAssinatura ArquivoAssinatura::doModelo()
{
    ArquivoAssinatura a;
    // restauraPadrao, from ListaAssinatura, sets the default lines.
    a.restauraPadrao();
    return a;
}

// Example: "a\r\nb\rc\n" gives "a", "b", "c". "a\n\nb" keeps the empty middle line. A final line
// end adds no empty line, and empty bytes give no lines.
ArquivoAssinatura ArquivoAssinatura::deBytes(const QByteArray &bytes)
{
    QStringList linhas;
    const QString texto = fromCp1252(bytes);
    // Lines end with CR LF, CR or LF; a last line without an end counts too.
    QString atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            linhas << atual;
            atual.clear();
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            atual += c;
        }
    }
    if (!atual.isEmpty())
        linhas << atual;
    ArquivoAssinatura a;
    a.setLinhas(linhas);
    return a;
}

bool ArquivoAssinatura::carrega(const QString &caminho, QString *erro)
{
    QFile f(caminho);
    // The size is checked only after a successful open, so f.isOpen() tells an oversize file from
    // an open failure when choosing the error text.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kTamanhoMaximo) {
        if (erro)
            *erro = f.isOpen() ? QStringLiteral("arquivo grande demais") : f.errorString();
        return false;
    }
    return carregaBytes(f.readAll(), erro);
}

bool ArquivoAssinatura::carregaBytes(const QByteArray &bytes, QString *erro)
{
    // The same limit for bytes handed in directly. On refusal the lines already in memory stay
    // unchanged.
    if (bytes.size() > kTamanhoMaximo) {
        if (erro)
            *erro = QStringLiteral("arquivo grande demais");
        return false;
    }
    setLinhas(deBytes(bytes).linhas());
    return true;
}

QByteArray ArquivoAssinatura::bytes() const
{
    // Encodes the joined text from ListaAssinatura as Windows-1252, the encoding deBytes reads
    // back.
    return toCp1252(texto());
}

bool ArquivoAssinatura::grava(const QString &caminho, QString *erro) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves any earlier file as it was.
    QSaveFile f(caminho);
    const QByteArray b = bytes();
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) + QStringLiteral(": ")
                    + f.errorString();
        return false;
    }
    return true;
}

}  // namespace kovan::pacote
