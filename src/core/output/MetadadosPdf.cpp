// PDF metadata (see MetadadosPdf.h).
#include "output/MetadadosPdf.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace kovan {

namespace {

// toHtmlEscaped replaces &, <, > and double quotes. The values are placed in element text, not in
// attributes.
QString xmlEscapado(const QString &t)
{
    return t.toHtmlEscaped();
}

// A PDF text string: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray textoPdf(const QString &t)
{
    // Each UTF-16 code unit becomes four uppercase hex digits, so "é" gives "<FEFF00E9>".
    // Characters beyond the basic plane arrive as surrogate pairs and stay valid UTF-16BE.
    QByteArray b("<FEFF");
    for (const QChar c : t)
        b += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return b + '>';
}

}  // namespace

// arg with four strings replaces both %4 markers, so criador fills both CreatorTool and Producer.
QByteArray xmpMetadados(const MetadadosPdf &m)
{
    const QString x =
        QStringLiteral("<?xpacket begin='\uFEFF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                       "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                       "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
                       " xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
                       "<dc:format>application/pdf</dc:format>\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
                       "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                       "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%3</rdf:li></rdf:Alt></dc:description>\n"
                       "<xmp:CreatorTool>%4</xmp:CreatorTool>\n"
                       "<pdf:Producer>%4</pdf:Producer>\n"
                       "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>")
            .arg(xmlEscapado(m.titulo), xmlEscapado(m.autor), xmlEscapado(m.assunto), xmlEscapado(m.criador));
    return x.toUtf8();
}

bool gravaInfoPdf(const QString &arquivo, const MetadadosPdf &m, QString *erro)
{
    auto falha = [erro](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadWrite))
        return falha(f.errorString());
    const qint64 tamanho = f.size();
    if (tamanho < 64)
        return falha(QStringLiteral("arquivo PDF incompleto"));
    // The trailer and the start of the cross-reference table are at the end.
    const qint64 inicioCauda = std::max<qint64>(0, tamanho - 4096);
    f.seek(inicioCauda);
    const QByteArray cauda = f.read(tamanho - inicioCauda);
    const int trailer = cauda.lastIndexOf("trailer");
    const int startxref = cauda.lastIndexOf("startxref");
    if (trailer < 0 || startxref < trailer)
        return falha(QStringLiteral("o PDF não tem um trailer simples"));
    const QByteArray dicionario = cauda.mid(trailer, startxref - trailer);
    static const QRegularExpression reRoot(QStringLiteral("/Root\\s+(\\d+)\\s+(\\d+)\\s+R"));
    static const QRegularExpression reSize(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression reId(QStringLiteral("/ID\\s*\\[[^\\]]*\\]"));
    static const QRegularExpression reXref(QStringLiteral("startxref\\s+(\\d+)"));
    const QString d = QString::fromLatin1(dicionario);
    const auto root = reRoot.match(d);
    const auto size = reSize.match(d);
    const auto xref = reXref.match(QString::fromLatin1(cauda.mid(startxref)));
    if (!root.hasMatch() || !size.hasMatch() || !xref.hasMatch())
        return falha(QStringLiteral("o PDF não tem um trailer simples"));
    // /Size is one past the highest object number, so it is the free number for the new Info
    // object, and the new trailer's /Size is that number plus 1.
    const qint64 numero = size.captured(1).toLongLong();
    const auto id = reId.match(d);

    QByteArray novo = "\n";
    // Byte offset of the object, after the separating newline: for a 1000-byte file, the object
    // starts at 1001.
    const qint64 posObjeto = tamanho + novo.size();
    novo += QByteArray::number(numero) + " 0 obj\n<<";
    novo += " /Title " + textoPdf(m.titulo);
    novo += " /Author " + textoPdf(m.autor);
    novo += " /Subject " + textoPdf(m.assunto);
    novo += " /Creator " + textoPdf(m.criador);
    novo += " /Producer " + textoPdf(m.criador);
    // A UTC timestamp, marked with the trailing Z.
    novo += " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
    novo += " >>\nendobj\n";
    const qint64 posXref = tamanho + novo.size();
    novo += "xref\n" + QByteArray::number(numero) + " 1\n";
    // A cross-reference entry must be 20 bytes: 10 offset digits, a blank, 5 generation digits, a
    // blank, "n" and a two-character end of line.
    novo += QByteArray::number(posObjeto).rightJustified(10, '0') + " 00000 n \n";
    novo += "trailer\n<< /Size " + QByteArray::number(numero + 1) + " /Root " + root.captured(1).toLatin1() + ' ' +
            root.captured(2).toLatin1() + " R /Info " + QByteArray::number(numero) + " 0 R";
    // Carries over the existing /ID array unchanged.
    if (id.hasMatch())
        novo += ' ' + id.captured(0).toLatin1();
    // /Prev points to the previous cross-reference section, so readers still reach every original
    // object.
    novo += " /Prev " + xref.captured(1).toLatin1() + " >>\nstartxref\n" + QByteArray::number(posXref) + "\n%%EOF\n";
    f.seek(tamanho);
    // On a short write or a failed flush, the file is truncated back to its original length.
    if (f.write(novo) != novo.size() || !f.flush()) {
        f.resize(tamanho);
        return falha(f.errorString());
    }
    return true;
}

}  // namespace kovan
