// The institution list report (see ListagemInstituicoes.h).
#include "output/ListagemInstituicoes.h"

#include "data/Database.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/TextosSituacao.h"
#include "queries/OpcaoConsulta.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace kovan::gui {

DadosListagem montaListagem(db::Attachment &att, const DataSet &q, const OpcaoConsulta *consulta, int ano,
                            const QString &tituloConsulta, const QString &idUFEstado)
{
    DadosListagem d;
    // Any database error is ignored, so the report prints with no heading texts and no arms.
    try {
        const auto r = att.query(QStringLiteral("SELECT * FROM UF WHERE IDUF = :IDUF"), {{QStringLiteral("IDUF"), idUFEstado}});
        if (!r.empty()) {
            for (const char *c : {"NOMEMP", "NOMEPGJ", "NOMEPF"})
                d.cabecalho << textoValor(r.front().value(QString::fromLatin1(c)));
            d.brasao = r.front().value(QStringLiteral("BRASAO")).toByteArray();
        }
    } catch (const db::Error &) {
    }
    const int idOpcao = consulta ? consulta->idOpcao : 0;
    // For example, ano 2008 gives "Ano-base: 2008". Option 1, or a year of 0, leaves the line
    // empty.
    d.anoBase = (idOpcao == 1 || ano == 0) ? QString() : QStringLiteral("Ano-base: ") + QString::number(ano);
    d.obs = consulta ? consulta->obs : QString();
    d.terceiraValor = consulta && !consulta->contas.empty();
    d.tituloTerceira = d.terceiraValor ? tituloConsulta : QStringLiteral("Principal área de atuação");
    const int ordem = consulta ? consulta->ordem : 0;
    const int situacao = consulta ? consulta->situacao : 0;
    const QString area = consulta ? consulta->area.trimmed() : QString();
    // The area code is compared as text, so "09" and "13" are below "14" while "2" and "15" are
    // not.
    d.semArea = ordem == 5 || (!area.isEmpty() && area < QLatin1String("14")) || situacao == 5 || situacao == 6 || situacao == 9;
    d.semMunicipio = ordem == 2;
    // Group headers need the query's agrupa flag set to 1 and an ordem of 2 or more.
    d.agrupa = consulta && consulta->agrupa == 1 && ordem >= 2;
    for (int l = 0; l < q.quantidade(); ++l) {
        DadosListagem::Linha x;
        x.nome = textoValor(q.valor(l, QStringLiteral("NOME")));
        x.municipio = d.semMunicipio ? QString() : textoValor(q.valor(l, QStringLiteral("NOMEMUNICIPIO")));
        // The third column is either the account value, formatted as a number, or the area name;
        // it stays empty when the area is hidden.
        if (d.terceiraValor)
            x.terceira = formataNumero(q.valor(l, QStringLiteral("VALOR")).toDouble(), QStringLiteral("0.00,"));
        else if (!d.semArea)
            x.terceira = textoValor(q.valor(l, QStringLiteral("NOME_1")));
        x.telefone = textoValor(q.valor(l, QStringLiteral("SEDETELEFONE")));
        x.email = textoValor(q.valor(l, QStringLiteral("CORREIOELETRONICO")));
        x.grupo = textoValor(q.valor(l, QStringLiteral("CAMPOORDEM")));
        d.linhas.push_back(x);
    }
    return d;
}

QString htmlListagem(const DadosListagem &d)
{
    auto esc = [](const QString &s) { return s.toHtmlEscaped(); };
    QString h = QStringLiteral("<html><body style='font-family:Arial; font-size:9pt'>");
    h += QStringLiteral("<table width='100%'><tr>");
    if (!d.brasao.isEmpty())
        h += QStringLiteral("<td width='60'><img src='brasao' width='50'></td>");
    h += QStringLiteral("<td>");
    for (const QString &c : d.cabecalho)
        h += QStringLiteral("<b>") + esc(c) + QStringLiteral("</b><br>");
    h += QStringLiteral("</td></tr></table>");
    h += QStringLiteral("<h3 align='center'>Relação de Instituições</h3>");
    h += QStringLiteral("<p>") + esc(d.anoBase) + QStringLiteral("<br>") + esc(d.obs) + QStringLiteral("</p>");
    const QString alinha = d.terceiraValor ? QStringLiteral("right") : QStringLiteral("left");
    h += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='2'>");
    // When the municipality is hidden, its header cell is left blank but the column stays, so
    // every row keeps five cells and group rows span all five.
    h += QStringLiteral("<thead><tr style='background:#e0e0e0'><th align='left'>Nome</th><th align='left'>") +
         (d.semMunicipio ? QString() : QStringLiteral("Município")) + QStringLiteral("</th><th align='") + alinha +
         QStringLiteral("'>") + esc(d.tituloTerceira) +
         QStringLiteral("</th><th align='left'>Telefone</th><th align='left'>E-mail</th></tr></thead>");
    QString grupo;
    bool primeiro = true;
    for (const DadosListagem::Linha &l : d.linhas) {
        // A group row is written before the first line and each time CAMPOORDEM changes. Lines are
        // expected in group order; a value that reappears later starts another group row.
        if (d.agrupa && (primeiro || l.grupo != grupo))
            h += QStringLiteral("<tr><td colspan='5'><b>") + esc(l.grupo) + QStringLiteral("</b></td></tr>");
        grupo = l.grupo;
        primeiro = false;
        h += QStringLiteral("<tr><td>") + esc(l.nome) + QStringLiteral("</td><td>") + esc(l.municipio) +
             QStringLiteral("</td><td align='") + alinha + QStringLiteral("'>") + esc(l.terceira) + QStringLiteral("</td><td>") +
             esc(l.telefone) + QStringLiteral("</td><td>") + esc(l.email) + QStringLiteral("</td></tr>");
    }
    h += QStringLiteral("</table></body></html>");
    return h;
}

int imprimeListagem(const DadosListagem &d, QPrinter &printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QTextDocument doc;
    // The picture is decoded and registered under "brasao" before the HTML is set, so the img tag
    // can find it.
    if (!d.brasao.isEmpty()) {
        QImage img;
        img.loadFromData(d.brasao);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("brasao")), img);
    }
    doc.setHtml(htmlListagem(d));
    QPainter p;
    if (!p.begin(&printer))
        return 0;
    const QRectF pagina = printer.pageLayout().paintRectPixels(printer.resolution());
    // The printer's resolution is in dots per inch, so this reserves a 0.35 in footer band; at
    // 1200 dpi that is 420 device units.
    const double rodape = printer.resolution() * 0.35;
    const QSizeF corpo(pagina.width(), pagina.height() - rodape);
    // The document is laid out at the page's pixel size.
    doc.setPageSize(corpo);
    doc.documentLayout()->setPaintDevice(&printer);
    doc.setPageSize(corpo);
    // An empty document still prints one page with its footer.
    const int paginas = std::max(1, doc.pageCount());
    QFont fonte(QStringLiteral("Arial"), 8);
    fonte.setItalic(true);
    for (int i = 0; i < paginas; ++i) {
        if (i > 0)
            printer.newPage();
        p.save();
        // Each page shows one body-height slice of the document: page i draws y from i × height to
        // (i + 1) × height at the top of the page.
        p.translate(0, -i * corpo.height());
        doc.drawContents(&p, QRectF(0, i * corpo.height(), corpo.width(), corpo.height()));
        p.restore();
        const double y = corpo.height();
        p.setPen(QPen(Qt::gray));
        p.drawLine(QPointF(0, y + 2), QPointF(corpo.width(), y + 2));
        p.setFont(fonte);
        const QRectF faixa(0, y + 4, corpo.width(), rodape - 4);
        p.drawText(faixa, Qt::AlignLeft | Qt::AlignTop, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        p.drawText(faixa, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas));
    }
    p.end();
    return paginas;
}

// The paper is set to A4 here; imprimeListagem then turns it to landscape.
bool listagemPdf(const DadosListagem &d, const QString &arquivo, int *paginas)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const int n = imprimeListagem(d, printer);
    if (paginas)
        *paginas = n;
    // The result is false only when the painter could not begin on the PDF output.
    return n > 0;
}

void visualizaListagem(const DadosListagem &d, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Landscape is set before the preview opens, so the preview's first layout already matches
    // what imprimeListagem sets.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog previa(&printer, parent);
    previa.setWindowTitle(QStringLiteral("Relação de Instituições"));
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&d](QPrinter *p) { imprimeListagem(d, *p); });
    previa.exec();
}

}  // namespace kovan::gui
