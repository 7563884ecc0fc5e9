// The printed analysis (see DocumentoAnalise.h).
#include "verification/DocumentoAnalise.h"

#include "app/Configuracao.h"
#include "app/TextoRtf.h"
#include "data/Database.h"

#include <QRegularExpression>

namespace kovan::analises {

namespace {

// Reads a column as text with surrounding blanks cut, so destinatario can test isEmpty() to decide
// whether a part and its separator are added.
QString texto(const db::Row &r, const char *coluna)
{
    return r.value(QString::fromLatin1(coluna)).toString().trimmed();
}

// Escapes each line for HTML and joins the lines with <br>; blank lines are kept, so {"", "x"}
// gives "<br>x".
QString linhasHtml(const QStringList &linhas)
{
    QStringList l;
    for (const QString &s : linhas)
        l << s.toHtmlEscaped();
    return l.join(QStringLiteral("<br>"));
}

// A signature as HTML: the name in bold, then the position and the body on their own lines; used
// for each of the three blocks the letter can show.
QString blocoAssinatura(const Assinatura &a)
{
    return QStringLiteral("<b>") + a.nome.toHtmlEscaped() + QStringLiteral("</b><br>") +
           linhasHtml({a.cargo, a.orgao});
}

// What the addressee block and the short document name: the institution and the PC.
struct Destinatario {
    // Each field is ready to print: address and city already joined with their separators, anoBase
    // and assinatura already carrying their labels.
    QString nome, endereco, cidade, anoBase, assinatura;
};

// One query joins the PC with its institution; municipality and state are LEFT JOINs, so an
// institution without them still yields a row with those parts empty. When the PC id matches no
// row, every field stays empty.
Destinatario destinatario(db::Attachment &att, int idPrestacao)
{
    Destinatario d;
    const std::vector<db::Row> r = att.query(
        QStringLiteral("SELECT p.ANO, p.ASSINATURA, i.NOME, i.LOGRADOURO, i.NUMERO, i.COMPLEMENTO, i.CEP, "
                       "m.NOMEMUNICIPIO, u.SIGLA FROM PRESTACOES p JOIN INSTITUICOES i ON (i.IDINSTITUICAO = "
                       "p.IDINSTITUICAO) LEFT JOIN MUNICIPIOS m ON (m.IDMUNICIPIO = i.IDMUNICIPIO) LEFT JOIN UF u "
                       "ON (u.IDUF = i.IDUF) WHERE p.IDPRESTACAO = :P"),
        {{QStringLiteral("P"), idPrestacao}});
    if (r.empty())
        return d;
    const db::Row &l = r.front();
    d.nome = texto(l, "NOME");
    d.endereco = texto(l, "LOGRADOURO");
    // Number and complement are appended only when present: "Rua A" and "10" with no complement
    // give "Rua A, 10".
    if (!texto(l, "NUMERO").isEmpty())
        d.endereco += QStringLiteral(", ") + texto(l, "NUMERO");
    if (!texto(l, "COMPLEMENTO").isEmpty())
        d.endereco += QStringLiteral(", ") + texto(l, "COMPLEMENTO");
    // City, state and postal code are joined with separators, as in "Capital - SP"; without a
    // municipality the text starts with the separator, " - SP".
    d.cidade = texto(l, "NOMEMUNICIPIO");
    if (!texto(l, "SIGLA").isEmpty())
        d.cidade += QStringLiteral(" - ") + texto(l, "SIGLA");
    if (!texto(l, "CEP").isEmpty())
        d.cidade += QStringLiteral(" - CEP ") + texto(l, "CEP");
    d.anoBase = QStringLiteral("Prestação de Contas do ano-base ") + l.value(QStringLiteral("ANO")).toString();
    d.assinatura = QStringLiteral("Id Prestação:") + texto(l, "ASSINATURA");
    return d;
}

// Drops lines that are blank after trimming but keeps the others as given, so headings and footers
// get no empty rows for settings left unfilled.
QStringList semVazias(const QStringList &linhas)
{
    QStringList l;
    for (const QString &s : linhas)
        if (!s.trimmed().isEmpty())
            l << s;
    return l;
}

}  // namespace

// The month (1 to 12) indexes the name table from zero, and the year is zero-padded to four
// digits, so year 21 prints "0021". An invalid date gives an empty string.
QString dataPorExtenso(const QDate &data)
{
    static const char *const meses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    if (!data.isValid())
        return QString();
    return QStringLiteral("%1 de %2 de %3")
        .arg(data.day())
        .arg(QString::fromUtf8(meses[data.month() - 1]))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString linhaData(const QString &local, const QDate &data)
{
    // The place is trimmed first, so a place of only blanks counts as none and no leading ", "
    // appears.
    const QString l = local.trimmed();
    return l.isEmpty() ? dataPorExtenso(data) : l + QStringLiteral(", ") + dataPorExtenso(data);
}

BlocosAssinatura blocosVisiveis(const std::array<Assinatura, 3> &a)
{
    // The three parts are joined before trimming, so a signature whose fields hold only blanks
    // counts as empty; the two upper blocks are shown together when either of them has text.
    auto temTexto = [](const Assinatura &s) {
        return !(s.nome + s.cargo + s.orgao).trimmed().isEmpty();
    };
    return {temTexto(a[0]) || temTexto(a[1]), temTexto(a[2])};
}

std::array<Assinatura, 3> assinaturasConfiguradas()
{
    const Configuracoes &c = configuracoes();
    return {Assinatura{c.Promotor1, c.Cargo1, c.Orgao1}, Assinatura{c.Promotor2, c.Cargo2, c.Orgao2},
            Assinatura{c.Promotor3, c.Cargo3, c.Orgao3}};
}

// The checks run in order: blank text gives nothing; text starting with "{\rtf" becomes its
// readable text in a paragraph; a full HTML document gives its body's content; text opening with
// one of the listed tags is kept as it is; anything else is wrapped as a paragraph.
QString htmlTextoFormatado(const QString &t)
{
    if (t.trimmed().isEmpty())
        return QString();
    if (t.startsWith(QLatin1String("{\\rtf")))
        return htmlParagrafo(TextoDeRtf(t.toLatin1()));
    // Compiled once; the greedy capture with dot-matches-all spans from the first <body ...> to
    // the last </body>, line breaks included.
    static const QRegularExpression corpo(QStringLiteral("<body[^>]*>(.*)</body>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = corpo.match(t);
    if (m.hasMatch())
        return m.captured(1);
    // Only blanks may come before the tag, and only the listed tags count; text opening with any
    // other tag falls through to htmlParagrafo.
    static const QRegularExpression marcacao(QStringLiteral("^\\s*<(p|div|span|b|i|u|br|table|ul|ol|h\\d)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (marcacao.match(t).hasMatch())
        return t;
    return htmlParagrafo(t);
}

TextosTipo textosDoTipo(db::Attachment &att, int tipo)
{
    // Only the first row is read; a type without a row gives two empty texts, which
    // htmlTextoFormatado turns into nothing.
    const std::vector<db::Row> r =
        att.query(QStringLiteral("SELECT TEXTOINICIAL, TEXTOFINAL FROM ANALISESTIPOS WHERE IDTIPOANALISE = :T"),
                  {{QStringLiteral("T"), tipo}});
    if (r.empty())
        return {};
    return {r.front().value(QStringLiteral("TEXTOINICIAL")).toString(),
            r.front().value(QStringLiteral("TEXTOFINAL")).toString()};
}

DocumentoRelatorio documentoAnalise(db::Attachment &att, const RegistroAnalise &analise, const QString &solicitante,
                                    const QDate &data)
{
    const Configuracoes &cfg = configuracoes();
    const Destinatario d = destinatario(att, analise.idPrestacao);
    DocumentoRelatorio doc;
    doc.titulo = analise.titulo;
    doc.assunto = d.nome;
    doc.margens = MargensRelatorio{20, 10, 20, 10};
    doc.fontePadrao = 10;
    doc.textoPagina = QStringLiteral("Pág. %1 de %2");

    // Type 6 returns here with the PC details as header subtitles and the record's text as the
    // whole body; it gets no state heading, footer, framed block, type texts, date or signatures.
    if (analise.tipo == 6) {
        // The notes: a short document with the PC in the page header.
        doc.cabecalho.titulo = analise.titulo;
        doc.cabecalho.subtitulos = semVazias({d.nome, d.endereco, d.cidade, d.anoBase, d.assinatura});
        doc.corpoHtml = htmlTextoFormatado(analise.texto);
        return doc;
    }

    // The state heading is shared: the first page carries the organ and the requester as
    // subtitles, the other pages the record's title and the organ only.
    const CabecalhoRelatorio estado = cabecalhoPadrao(att, cfg.IdUFEstado);
    CabecalhoRelatorio primeira = estado;
    primeira.subtitulos = semVazias({cfg.Orgao, solicitante});
    doc.cabecalhoPrimeiraPagina = primeira;
    doc.cabecalho = estado;
    doc.cabecalho.titulo = analise.titulo;
    doc.cabecalho.subtitulos = semVazias({cfg.Orgao});
    doc.linhasRodape = semVazias({cfg.Rodape1, cfg.Rodape2, cfg.Rodape3});

    // The body is built in a fixed order: framed addressee block, the type's opening text, the
    // record's text, the closing text, the date line, then the signature blocks.
    QString h;
    // The framed addressee block.
    h += QStringLiteral("<table width='100%' border='1' cellspacing='0' cellpadding='6' "
                        "style='border-color:#000000; border-style:solid'><tr><td>");
    h += QStringLiteral("<b>") + d.nome.toHtmlEscaped() + QStringLiteral("</b><br>");
    h += linhasHtml({d.endereco, d.cidade, d.anoBase});
    h += QStringLiteral("<br><b>") + analise.titulo.toHtmlEscaped() + QStringLiteral("</b><br>");
    h += d.assinatura.toHtmlEscaped();
    h += QStringLiteral("</td></tr></table><p></p>");

    const TextosTipo textos = textosDoTipo(att, analise.tipo);
    h += htmlTextoFormatado(textos.inicial);
    h += htmlTextoFormatado(analise.texto);
    h += htmlTextoFormatado(textos.final);
    // The place-and-date line is right-aligned after an empty paragraph.
    h += QStringLiteral("<p></p>") + htmlParagrafo(linhaData(cfg.Local, data), false, Qt::AlignRight);

    const std::array<Assinatura, 3> a = assinaturasConfiguradas();
    const BlocosAssinatura blocos = blocosVisiveis(a);
    // The two upper signatures sit side by side in half-width cells; when only one of them has
    // text, the other cell still holds its empty block.
    if (blocos.superiores)
        h += QStringLiteral("<p><br><br></p><table width='100%' cellspacing='0' cellpadding='4'><tr>"
                            "<td width='50%' align='center'>") +
             blocoAssinatura(a[0]) + QStringLiteral("</td><td width='50%' align='center'>") + blocoAssinatura(a[1]) +
             QStringLiteral("</td></tr></table>");
    if (blocos.inferior)
        h += QStringLiteral("<p><br><br></p><p align='center'>") + blocoAssinatura(a[2]) + QStringLiteral("</p>");
    doc.corpoHtml = h;
    return doc;
}

}  // namespace kovan::analises
