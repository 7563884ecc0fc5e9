// Report descriptions (see DocumentoRelatorio.h).
#include "output/DocumentoRelatorio.h"

#include "data/Database.h"
#include "data/dataset/FormatoCampo.h"

namespace kovan {

// Builds the pieces of a report description without drawing anything. cabecalhoPadrao reads the
// configured state's three heading lines and coat of arms from table UF. htmlTabela and
// htmlParagrafo turn a TabelaRelatorio or a plain text into rich-text fragments that a report
// appends to corpoHtml. Two private helpers share that work: one maps a Qt alignment to an HTML
// align value, and the other escapes text and turns line breaks into <br>. Nothing is kept between
// calls.
CabecalhoRelatorio cabecalhoPadrao(db::Attachment &att, const QString &idUF)
{
    CabecalhoRelatorio c;
    try {
        const auto r = att.query(QStringLiteral("SELECT NOMEMP, NOMEPGJ, NOMEPF, BRASAO FROM UF WHERE IDUF = :IDUF"),
                                 {{QStringLiteral("IDUF"), idUF}});
        // When no UF row matches, c comes back with no lines and no coat of arms.
        if (!r.empty()) {
            // This loop fixes the order of linhas as NOMEMP, NOMEPGJ, NOMEPF. Each value is read
            // through textoValor and trimmed.
            for (const char *campo : {"NOMEMP", "NOMEPGJ", "NOMEPF"})
                c.linhas << textoValor(r.front().value(QString::fromLatin1(campo))).trimmed();
            c.brasao = r.front().value(QStringLiteral("BRASAO")).toByteArray();
        }
    } catch (const db::Error &e) {
        // A read failure is only logged, so the report still prints, with an empty header.
        qWarning("Cabeçalho do relatório: não foi possível ler o estado %s: %s", qPrintable(idUF), qPrintable(e.message()));
    }
    return c;
}

namespace {

QString alinhamentoHtml(Qt::Alignment a)
{
    // Right is tested before HCenter, so an alignment carrying both flags gives "right". Anything
    // else, AlignJustify included, gives "left".
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QString textoHtml(const QString &texto)
{
    // Escaping comes first, so the <br> tags added afterwards are not escaped themselves.
    return texto.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

}  // namespace

QString htmlTabela(const TabelaRelatorio &t)
{
    QString h = QStringLiteral("<table width='100%' cellspacing='0' cellpadding='2'");
    if (t.linhasDeGrade)
        h += QStringLiteral(" border='0.5' style='border-color:#c0c0c0; border-style:solid'");
    h += QStringLiteral(">");
    if (!t.colunas.empty()) {
        h += QStringLiteral("<thead><tr>");
        for (const ColunaRelatorio &c : t.colunas) {
            h += QStringLiteral("<th align='") + alinhamentoHtml(c.alinhamento) + QLatin1Char('\'');
            if (c.largura > 0)
                h += QStringLiteral(" width='") + QString::number(c.largura) + QStringLiteral("%'");
            h += QStringLiteral(" style='border-bottom:1px solid #c0c0c0'>") + textoHtml(c.titulo) + QStringLiteral("</th>");
        }
        h += QStringLiteral("</tr></thead>");
    }
    // With no columns, nColunas is 1, so every row still writes one cell and a group row spans
    // that single column.
    const int nColunas = std::max<int>(1, int(t.colunas.size()));
    for (const LinhaRelatorio &l : t.linhas) {
        QString estilo;
        if (l.negrito)
            estilo += QStringLiteral("font-weight:bold;");
        if (l.italico)
            estilo += QStringLiteral("font-style:italic;");
        if (!l.texto.isEmpty())
            estilo += QStringLiteral("color:") + l.texto + QLatin1Char(';');
        h += QStringLiteral("<tr");
        if (!l.fundo.isEmpty())
            h += QStringLiteral(" bgcolor='") + l.fundo + QLatin1Char('\'');
        h += QLatin1Char('>');
        // A group row writes one left-aligned cell spanning all columns, and any cells after its
        // first are ignored. For example, with 4 columns a group row becomes a single <td
        // colspan='4'>.
        const int n = l.grupo ? 1 : nColunas;
        for (int i = 0; i < n; ++i) {
            // Short rows get empty cells for the missing columns, so every row is as wide as the
            // header.
            const QString celula = i < l.celulas.size() ? l.celulas.at(i) : QString();
            const Qt::Alignment a = (!l.grupo && i < int(t.colunas.size())) ? t.colunas[size_t(i)].alinhamento : Qt::AlignLeft;
            h += QStringLiteral("<td align='") + alinhamentoHtml(a) + QLatin1Char('\'');
            if (l.grupo)
                h += QStringLiteral(" colspan='") + QString::number(nColunas) + QLatin1Char('\'');
            QString e = estilo;
            // Only the first cell is indented, by 6 pt per step: recuo 2 gives padding-left:12pt.
            if (i == 0 && l.recuo > 0)
                e += QStringLiteral("padding-left:") + QString::number(l.recuo * 6) + QStringLiteral("pt;");
            if (!e.isEmpty())
                h += QStringLiteral(" style='") + e + QLatin1Char('\'');
            h += QLatin1Char('>') + textoHtml(celula) + QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</table>");
    return h;
}

QString htmlParagrafo(const QString &texto, bool negrito, Qt::Alignment alinhamento)
{
    QString h = QStringLiteral("<p align='") + alinhamentoHtml(alinhamento) + QStringLiteral("'>");
    const QString t = textoHtml(texto);
    // Bold wraps the already escaped text, so markup in the text itself never becomes bold tags.
    h += negrito ? QStringLiteral("<b>") + t + QStringLiteral("</b>") : t;
    return h + QStringLiteral("</p>");
}

}  // namespace kovan
