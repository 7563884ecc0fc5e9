// Label drawing, the labels' PDF and their print preview.
#include "output/DesenhoEtiquetas.h"

#include "app/Configuracao.h"
#include "output/GeometriaEtiqueta.h"
#include "output/GravaPdf.h"
#include "output/MetadadosPdf.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

namespace kovan::gui {

namespace {

// Used both as the PDF's title metadata and as the print job's document name in the preview.
const QString kTituloPdf = QStringLiteral("Etiquetas de endereçamento");

// Each label uses one 8-point semi-condensed family. The sans-serif style hint lets Qt substitute
// a sans-serif face when Arial Narrow is not installed.
QFont fonteEtiqueta(bool negrito)
{
    QFont f(QStringLiteral("Arial Narrow"));
    f.setStyleHint(QFont::SansSerif);
    f.setStretch(QFont::SemiCondensed);
    f.setPointSizeF(8);
    f.setBold(negrito);
    return f;
}

}  // namespace

int desenhaEtiquetas(const std::vector<Etiqueta> &etiquetas, const ConfiguracaoEtiqueta &c,
                     QPagedPaintDevice &dispositivo)
{
    // Invalid settings return 0 before the device's page layout is touched, so a rejected call
    // leaves the device as it was.
    if (!validaGeometria(c).isEmpty())
        return 0;
    const GeometriaEtiqueta g(c);
    const QPageLayout layout(QPageSize(QSizeF(c.larguraPapel, c.alturaPapel), QPageSize::Millimeter),
                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // With full-page mode, coordinates start at the paper's corner rather than the printable area.
    // This matches the geometry's millimetres, which are measured from the sheet's corner.
    if (auto *impressora = dynamic_cast<QPrinter *>(&dispositivo))
        impressora->setFullPage(true);
    dispositivo.setPageLayout(layout);

    QPainter p;
    if (!p.begin(&dispositivo))
        return 0;
    // Device units per millimetre. At 600 dpi one millimetre is about 23.62 units, so a 10 mm
    // offset becomes about 236.2.
    const double mm = dispositivo.logicalDpiX() / 25.4;
    const auto rect = [mm](const RetanguloMm &r) { return QRectF(r.x * mm, r.y * mm, r.largura * mm, r.altura * mm); };
    const QFont negrito = fonteEtiqueta(true);
    const QFont normal = fonteEtiqueta(false);
    p.setPen(Qt::black);
    const int porFolha = g.porFolha();
    // Ceiling division of labels by labels per sheet, never below 1. For example, 25 labels at 10
    // a sheet gives (25 + 9) / 10 = 3, and an empty list still reports one sheet.
    const int folhas = std::max<int>(1, int((etiquetas.size() + size_t(porFolha) - 1) / size_t(porFolha)));
    for (size_t i = 0; i < etiquetas.size(); ++i) {
        // Slot on the current sheet. With 10 a sheet, label index 12 lands in slot 2 of the second
        // sheet.
        const int posicao = int(i % size_t(porFolha));
        // A new sheet starts only when the slot wraps back to 0 after the first label. If the
        // device cannot add a page, the painter is closed and the result is 0.
        if (i > 0 && posicao == 0 && !dispositivo.newPage()) {
            p.end();
            return 0;
        }
        const Etiqueta &e = etiquetas[i];
        // Empty titles or addresses draw nothing. Text wraps at word boundaries inside its
        // rectangle.
        if (!e.titulo.isEmpty()) {
            p.setFont(negrito);
            p.drawText(rect(g.titulo(posicao)), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, e.titulo);
        }
        if (!e.texto.isEmpty()) {
            p.setFont(normal);
            p.drawText(rect(g.texto(posicao)), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, e.texto);
        }
    }
    p.end();
    return folhas;
}

bool gravaPdfEtiquetas(const std::vector<Etiqueta> &etiquetas, const ConfiguracaoEtiqueta &c, const QString &arquivo,
                       QString *erro, int *paginas)
{
    // Validation runs here as well so the caller receives the reason; desenhaEtiquetas only
    // reports 0.
    const QString invalida = validaGeometria(c);
    if (!invalida.isEmpty()) {
        if (erro)
            *erro = falhaGravacaoArquivo(arquivo, invalida);
        return false;
    }
    // PDF written at 600 dpi. The drawing callback's sheet count is what gravaPdf is given.
    return gravaPdf(arquivo, MetadadosPdf{kTituloPdf, QStringLiteral("Kovan"), QStringLiteral("Etiquetas")}, 600,
                    [&](QPdfWriter &w) { return desenhaEtiquetas(etiquetas, c, w); }, erro, paginas);
}

void visualizaEtiquetas(const std::vector<Etiqueta> &etiquetas, const ConfiguracaoEtiqueta &c, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kTituloPdf);
    QPrintPreviewDialog previa(&printer, parent);
    previa.setWindowTitle(QStringLiteral("Emissão de Etiquetas"));
    // The preview emits this whenever it needs repainting. Each repaint sets the settings' paper
    // again. The by-reference captures stay valid because exec() is modal and returns before this
    // function does.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&](QPrinter *p) { desenhaEtiquetas(etiquetas, c, *p); });
    // When no toolbar is found, the preview opens without the PDF action.
    if (QToolBar *barra = previa.findChild<QToolBar *>()) {
        QAction *pdf = barra->addAction(QStringLiteral("Salvar como PDF"));
        pdf->setToolTip(QStringLiteral("Salvar as etiquetas em um arquivo PDF"));
        QObject::connect(pdf, &QAction::triggered, &previa, [&]() {
            // Suggested folder is the database folder, falling back to the home folder.
            const QString pasta =
                configuracoes().DatabasePath.isEmpty() ? QDir::homePath() : configuracoes().DatabasePath;
            const QString arquivo = QFileDialog::getSaveFileName(&previa, QStringLiteral("Salvar como PDF"),
                                                                 QDir(pasta).filePath(QStringLiteral("Etiquetas.pdf")),
                                                                 QStringLiteral("Arquivos PDF (*.pdf)"));
            // An empty name means the dialog was cancelled.
            if (arquivo.isEmpty())
                return;
            QString erro;
            if (!gravaPdfEtiquetas(etiquetas, c, arquivo, &erro))
                QMessageBox::warning(&previa, QStringLiteral("Salvar como PDF"), erro);
        });
    }
    previa.setWindowState(previa.windowState() | Qt::WindowMaximized);
    previa.exec();
}

}  // namespace kovan::gui
