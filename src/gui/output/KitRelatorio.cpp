// The report kit (see KitRelatorio.h).
#include "output/KitRelatorio.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "output/GravaPdf.h"
#include "output/MetadadosPdf.h"
#include "output/NomeExportacao.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>

namespace kovan::gui {

namespace {

const QColor kPrata(192, 192, 192);

// PDFs are drawn at this resolution, and their pages counted at it: the
// fonts' metrics, and so the line and page breaks, depend on it.
constexpr int kResolucaoPdf = 600;

// Any paper value other than Carta or Oficio falls back to A4.
QPageSize tamanhoPapel(PapelRelatorio p)
{
    switch (p) {
    case PapelRelatorio::Carta: return QPageSize(QPageSize::Letter);
    case PapelRelatorio::Oficio: return QPageSize(QPageSize::Legal);
    default: return QPageSize(QPageSize::A4);
    }
}

// The margins are taken in millimetres, in the order left, top, right, bottom.
QPageLayout layoutPagina(const DocumentoRelatorio &doc)
{
    const MargensRelatorio &m = doc.margens;
    return QPageLayout(tamanhoPapel(doc.papel),
                       doc.orientacao == OrientacaoPagina::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m.esquerda, m.superior, m.direita, m.inferior), QPageLayout::Millimeter);
}

QFont fonte(double pontos, bool negrito = false, bool italico = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    return f;
}

// Everything measured once for a device: where the header, body and footer go.
class Paginador {
public:
    Paginador(const DocumentoRelatorio &doc, QPaintDevice &dispositivo, const QRectF &pagina)
        : m_doc(doc), m_disp(dispositivo), m_pagina(pagina)
    {
        // Device units per millimetre. At the 600 dpi used for PDFs this is 600 / 25.4, about
        // 23.6, so every mm-based size below scales with the device.
        m_mm = dispositivo.logicalDpiY() / 25.4;
        // The taller of the normal header and the first-page header is reserved on every page.
        // This keeps the body height the same on all pages, so the page breaks computed once hold
        // for each page.
        m_alturaCabecalho = cabecalho(nullptr, doc.cabecalho);
        if (doc.cabecalhoPrimeiraPagina)
            m_alturaCabecalho = std::max(m_alturaCabecalho, cabecalho(nullptr, *doc.cabecalhoPrimeiraPagina));
        // Measured with no painter, so only the height counts. The page-number width is sized for
        // 9999, so this height does not depend on the real page count.
        m_alturaRodape = rodape(nullptr, 0, 0);
        // The body is laid out with this device's font metrics. Otherwise its line and page breaks
        // would not match what is drawn.
        m_corpo.documentLayout()->setPaintDevice(&dispositivo);
        m_corpo.setDefaultFont(fonte(doc.fontePadrao));
        m_corpo.setDocumentMargin(0);
        // Each image is registered under its key as a URL, so the body HTML can refer to it by
        // that name.
        for (auto it = doc.imagens.begin(); it != doc.imagens.end(); ++it) {
            QImage img;
            img.loadFromData(it.value());
            m_corpo.addResource(QTextDocument::ImageResource, QUrl(it.key()), img);
        }
        m_corpo.setHtml(doc.corpoHtml);
        // Setting the page size to the page width and body height is what splits the body into
        // pages for pageCount() and desenha.
        m_corpo.setPageSize(QSizeF(pagina.width(), alturaCorpo()));
    }

    // An empty body still gives one page, so the header and footer are drawn at least once.
    int paginas() const { return std::max(1, m_corpo.pageCount()); }

    // The header and footer are drawn for each page, but the body is laid out once and sliced into
    // pages.
    void desenha(QPainter &p, int indice)
    {
        p.save();
        p.translate(m_pagina.topLeft());
        cabecalho(&p, indice == 0 && m_doc.cabecalhoPrimeiraPagina ? *m_doc.cabecalhoPrimeiraPagina : m_doc.cabecalho);
        const double h = alturaCorpo();
        p.save();
        // This shift moves slice indice of the body to just below the header. For example, with h
        // = 200 and indice = 2, body y 400 to 600 is drawn starting at the header's height.
        p.translate(0, m_alturaCabecalho - indice * h);
        m_corpo.drawContents(&p, QRectF(0, indice * h, m_pagina.width(), h));
        p.restore();
        rodape(&p, indice + 1, paginas());
        p.restore();
    }

private:
    // The body keeps at least 20 mm even when the header and footer leave less.
    double alturaCorpo() const { return std::max(20 * m_mm, m_pagina.height() - m_alturaCabecalho - m_alturaRodape); }

    // Draws the header when p is given; returns its height.
    double cabecalho(QPainter *p, const CabecalhoRelatorio &c)
    {
        const QImage brasao = imagemBrasao(c);
        const double largura = m_pagina.width();
        // 20.32 mm is 0.8 in: the arms are drawn as a square of that side, and the text starts 3
        // mm to its right.
        const double lado = 20.32 * m_mm;
        double x = 0;
        if (!brasao.isNull()) {
            if (p)
                p->drawImage(QRectF(0, 0, lado, lado), brasao);
            x = lado + 3 * m_mm;
        }
        // The heading lines to the right of the arms; the last one wraps.
        double y = 0;
        const QFont f10 = fonte(10);
        for (int i = 0; i < c.linhas.size(); ++i) {
            // Only the last heading line may wrap; earlier lines stay on a single line.
            const int bandeiras = Qt::AlignLeft | Qt::AlignTop | (i == c.linhas.size() - 1 ? Qt::TextWordWrap : 0);
            y += texto(p, QRectF(x, y, largura - x, 1e6), bandeiras, f10, c.linhas.at(i), Qt::black);
        }
        // The title starts 2 mm below whichever is lower, the heading lines or the arms.
        double base = std::max(y, brasao.isNull() ? 0.0 : lado) + 2 * m_mm;
        if (!c.titulo.isEmpty())
            base += texto(p, QRectF(0, base, largura, 1e6), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                          fonte(12, true), c.titulo, Qt::black) + 1 * m_mm;
        for (const QString &s : c.subtitulos)
            base += texto(p, QRectF(0, base, largura, 1e6), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, fonte(9), s,
                          Qt::black);
        base += 1.5 * m_mm;
        if (p) {
            p->setPen(QPen(kPrata, 0.4 * m_mm));
            p->drawLine(QPointF(0, base), QPointF(largura, base));
        }
        // The returned height includes 2.5 mm below the rule, so the body starts clear of it.
        return base + 2.5 * m_mm;
    }

    // The coat of arms decoded once: the same picture on every page is kept
    // once in the PDF.
    QImage imagemBrasao(const CabecalhoRelatorio &c)
    {
        if (c.brasao.isEmpty())
            return QImage();
        // The cache is keyed by the address of the picture's bytes. The same array seen again on
        // later pages reuses the decoded image, and the same picture is kept once in the PDF.
        auto it = m_brasoes.constFind(c.brasao.constData());
        if (it == m_brasoes.cend()) {
            QImage img;
            img.loadFromData(c.brasao);
            it = m_brasoes.insert(c.brasao.constData(), img);
        }
        return it.value();
    }

    // Draws the footer of page n of m when p is given; returns its height.
    double rodape(QPainter *p, int n, int m)
    {
        const double largura = m_pagina.width();
        // When called from the constructor, m_alturaRodape is still 0, so topo is the page bottom;
        // only the returned height is used there.
        const double topo = m_pagina.height() - m_alturaRodape;
        const QFont f8 = fonte(8, false, true);
        const QColor cinza(128, 128, 128);
        const QString pagina = m_doc.textoPagina.arg(n).arg(m);
        // The page-number box is as wide as the text for page 9999 of 9999, so it does not change
        // width from page to page. The footer name wraps in the space left of it, minus 4 mm.
        const double larguraPagina = QFontMetricsF(f8, &m_disp).horizontalAdvance(m_doc.textoPagina.arg(9999).arg(9999));
        const double gap = 1.5 * m_mm;
        if (p) {
            p->setPen(QPen(kPrata, 0.4 * m_mm));
            p->drawLine(QPointF(0, topo), QPointF(largura, topo));
        }
        const double hNome = texto(p, QRectF(0, topo + gap, largura - larguraPagina - 4 * m_mm, 1e6),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, f8, m_doc.rodape, cinza);
        const double hPagina = texto(p, QRectF(largura - larguraPagina, topo + gap, larguraPagina, 1e6),
                                     Qt::AlignRight | Qt::AlignTop, f8, pagina, cinza);
        // The footer's height is the taller of the name and page-number boxes, plus the centred
        // extra lines stacked below them.
        double altura = gap + std::max(hNome, hPagina);
        for (const QString &linha : m_doc.linhasRodape)
            altura += texto(p, QRectF(0, topo + altura, largura, 1e6), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                            f8, linha, cinza);
        return altura;
    }

    // Draws (when p is given) a text in a rectangle; returns the height it takes.
    double texto(QPainter *p, const QRectF &r, int bandeiras, const QFont &f, const QString &t, const QColor &cor)
    {
        // Empty text takes no space, so a missing title or line adds nothing to a height.
        if (t.isEmpty())
            return 0;
        const QFontMetricsF fm(f, &m_disp);
        // The rectangle is given a height of 1e6, so the bounding rectangle gives the natural
        // wrapped height of the text.
        const QRectF usado = fm.boundingRect(r, bandeiras, t);
        if (p) {
            p->setFont(f);
            p->setPen(cor);
            p->drawText(r, bandeiras, t);
        }
        return usado.height();
    }

    const DocumentoRelatorio &m_doc;
    QPaintDevice &m_disp;
    QRectF m_pagina;
    double m_mm = 1;
    double m_alturaCabecalho = 0, m_alturaRodape = 0;
    QTextDocument m_corpo;
    // Decoded coats of arms, keyed by the address of their byte data.
    QHash<const char *, QImage> m_brasoes;
};

// Only the size of the printable area is kept, because the painter's origin already sits at the
// top-left corner inside the margins.
QRectF areaPintura(QPagedPaintDevice &d)
{
    const QRect r = d.pageLayout().paintRectPixels(d.logicalDpiX());
    return QRectF(0, 0, r.width(), r.height());
}

}  // namespace

int desenhaRelatorio(const DocumentoRelatorio &doc, QPagedPaintDevice &dispositivo)
{
    // The page layout is set before the painter begins, so the first page already uses it.
    dispositivo.setPageLayout(layoutPagina(doc));
    QPainter p;
    if (!p.begin(&dispositivo))
        return 0;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    Paginador paginador(doc, dispositivo, areaPintura(dispositivo));
    const int n = paginador.paginas();
    for (int i = 0; i < n; ++i) {
        // If the device cannot start a page, nothing is returned as pages, and the caller treats
        // the result as a failure.
        if (i > 0 && !dispositivo.newPage())
            return 0;
        paginador.desenha(p, i);
    }
    // Pages count only when the painter also ends successfully.
    return p.end() ? n : 0;
}

int contaPaginas(const DocumentoRelatorio &doc)
{
    // The temporary folder and the writer go away on return. The writer is never painted on; it
    // only gives the layout pass the same resolution and page layout that gravaPdfRelatorio draws
    // with, so the count matches the written PDF.
    QTemporaryDir pasta;
    QPdfWriter w(pasta.filePath(QStringLiteral("contagem.pdf")));
    w.setResolution(kResolucaoPdf);
    w.setPageLayout(layoutPagina(doc));
    return Paginador(doc, w, areaPintura(w)).paginas();
}

bool gravaPdfRelatorio(const DocumentoRelatorio &doc, const QString &arquivo, QString *erro, int *paginas)
{
    return gravaPdf(arquivo, MetadadosPdf{doc.titulo, doc.autor, doc.assunto}, kResolucaoPdf,
                    [&](QPdfWriter &w) { return desenhaRelatorio(doc, w); }, erro, paginas);
}

QString arquivoPdfPadrao(const DocumentoRelatorio &doc)
{
    // The folder is the configured database path, or the home folder when that path is empty. The
    // name comes from the title, or from "Relatório" when there is no title.
    const QString pasta = configuracoes().DatabasePath.isEmpty() ? QDir::homePath() : configuracoes().DatabasePath;
    return QDir(pasta).filePath(nomeBaseExportacao(doc.titulo.isEmpty() ? QStringLiteral("Relatório") : doc.titulo) +
                                QStringLiteral(".pdf"));
}

bool imprimeRelatorio(const DocumentoRelatorio &doc, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.titulo);
    printer.setPageLayout(layoutPagina(doc));
    QPrintDialog dialogo(&printer, parent);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Each retry redraws the whole document on the same printer. The loop ends on success or when
    // the user declines to continue.
    for (;;) {
        if (desenhaRelatorio(doc, printer) > 0)
            return true;
        if (!interacao().confirma(QStringLiteral("Erro ao imprimir. Verifique a impressora. Deseja continuar?")))
            return false;
    }
}

void visualizaRelatorio(const DocumentoRelatorio &doc, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.titulo);
    printer.setPageLayout(layoutPagina(doc));
    QPrintPreviewDialog previa(&printer, parent);
    previa.setWindowTitle(doc.titulo.isEmpty() ? QStringLiteral("Visualização da impressão") : doc.titulo);
    // The preview can ask for repainting more than once. Each request redraws the whole report,
    // and a failure shows an error message.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&doc](QPrinter *p) {
        if (desenhaRelatorio(doc, *p) == 0)
            interacao().mensagem(QStringLiteral("Erro ao imprimir. Verifique a impressora."), Interacao::Icone::Erro);
    });
    // The save command is added to the first toolbar found in the preview; if there is none, the
    // preview has no PDF command.
    if (QToolBar *barra = previa.findChild<QToolBar *>()) {
        QAction *pdf = barra->addAction(QStringLiteral("Salvar como PDF"));
        pdf->setToolTip(QStringLiteral("Salvar o relatório em um arquivo PDF"));
        // Capturing doc and previa by reference holds because exec() is modal and both outlive it.
        QObject::connect(pdf, &QAction::triggered, &previa, [&doc, &previa] {
            const QString arquivo = QFileDialog::getSaveFileName(&previa, QStringLiteral("Salvar como PDF"),
                                                                 arquivoPdfPadrao(doc),
                                                                 QStringLiteral("Documento PDF (*.pdf)"));
            if (arquivo.isEmpty())
                return;
            QString erro;
            if (!gravaPdfRelatorio(doc, arquivo, &erro))
                interacao().mensagem(erro, Interacao::Icone::Erro);
        });
    }
    // Fitting to width, if the preview widget is found, happens before the dialog is shown
    // maximised.
    if (QPrintPreviewWidget *w = previa.findChild<QPrintPreviewWidget *>())
        w->fitToWidth();
    previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
    previa.exec();
}

}  // namespace kovan::gui
