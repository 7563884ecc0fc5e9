// Document viewer of the sections: the PDF column written to a temporary file
// and shown in the program's own window (see VisualizadorDocumento.h).
#include "widgets/VisualizadorDocumento.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/dataset/DataSet.h"
#include "widgets/Servicos.h"

#include <QAction>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>

namespace kovan::gui {

// Loads the file once. m_carregado is true only when the load reports no error and the document
// has at least one page. WA_DeleteOnClose makes closing the window delete it, and the destructor
// then removes the file.
TfDocumentoPdf::TfDocumentoPdf(const QString &arquivo, const QString &titulo, QWidget *parent)
    : QMainWindow(parent), m_arquivo(arquivo)
{
    setObjectName(QStringLiteral("TfDocumentoPdf"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    documento = new QPdfDocument(this);
    m_carregado = documento->load(arquivo) == QPdfDocument::Error::None && documento->pageCount() > 0;
    vista = new QPdfView(this);
    vista->setDocument(documento);
    vista->setPageMode(QPdfView::PageMode::MultiPage);
    vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    setCentralWidget(vista);

    auto *barra = addToolBar(QStringLiteral("Documento"));
    barra->setMovable(false);
    // Both actions call private members of this window. Their QAction pointers stay public so
    // callers can reach them.
    acaoSalvar = barra->addAction(QStringLiteral("Salvar como..."), this, &TfDocumentoPdf::salvar);
    acaoImprimir = barra->addAction(QStringLiteral("Imprimir..."), this, &TfDocumentoPdf::imprimir);
    resize(900, 700);
}

// The document is closed before its file is removed. A failed removal is only logged and does not
// stop the destruction.
TfDocumentoPdf::~TfDocumentoPdf()
{
    documento->close();
    if (!m_arquivo.isEmpty() && QFile::exists(m_arquivo) && !QFile::remove(m_arquivo))
        qWarning() << "Documento temporário não removido:" << m_arquivo;
}

int TfDocumentoPdf::paginas() const { return documento->pageCount(); }

QString TfDocumentoPdf::arquivoPadrao() const
{
    QString nome = windowTitle().trimmed();
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        nome.replace(c, u'_');
    if (nome.isEmpty())
        nome = QStringLiteral("Documento");
    const QString pasta = configuracoes().DatabasePath.isEmpty() ? QDir::homePath() : configuracoes().DatabasePath;
    return QDir(pasta).filePath(nome + QStringLiteral(".pdf"));
}

// The whole temporary file is read and written through QSaveFile. The destination is only replaced
// by commit(). If either file fails to open or the write is short, false is returned and an
// existing destination is left as it was.
bool TfDocumentoPdf::salvaComo(const QString &destino)
{
    QFile origem(m_arquivo);
    QSaveFile saida(destino);
    if (!origem.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly))
        return false;
    const QByteArray dados = origem.readAll();
    return saida.write(dados) == dados.size() && saida.commit();
}

void TfDocumentoPdf::salvar()
{
    const QString destino = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar documento"), arquivoPadrao(),
                                                         QStringLiteral("Documentos PDF (*.pdf)"));
    // getSaveFileName returns an empty string when the dialog is cancelled.
    if (destino.isEmpty())
        return;
    if (!salvaComo(destino))
        interacao().mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(destino),
                             Interacao::Icone::Erro);
}

// The dialog opens with the range 1 to pageCount. Each chosen page is rendered as an image fitted
// to the printable area and drawn on its own printer page.
void TfDocumentoPdf::imprimir()
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(windowTitle());
    impressora.setFromTo(1, documento->pageCount());
    QPrintDialog dialogo(&impressora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir documento"));
    if (executaModal(&dialogo) != QDialog::Accepted)
        return;
    QPainter p;
    if (!p.begin(&impressora)) {
        interacao().mensagem(QStringLiteral("Erro ao imprimir. Verifique a impressora."), Interacao::Icone::Erro);
        return;
    }
    int primeira = 0, ultima = documento->pageCount() - 1;
    // The printer's 1-based pages become 0-based indices, clamped to the document. For example,
    // pages 2 to 4 of 10 give primeira 1 and ultima 3. A fromPage of 0 keeps every page. If the
    // document has no pages, ultima is -1 and nothing is drawn.
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        primeira = qMax(0, impressora.fromPage() - 1);
        ultima = qMin(ultima, impressora.toPage() - 1);
    }
    // The printable area is measured in printer pixels at the printer's own resolution.
    const QRect area = impressora.pageLayout().paintRectPixels(impressora.resolution());
    for (int i = primeira; i <= ultima; ++i) {
        // A new page is started before every page except the first. This avoids a blank sheet at
        // the end.
        if (i > primeira)
            impressora.newPage();
        // Each page fitted into the printable area, keeping its proportions.
        const QSize tamanho = documento->pagePointSize(i).scaled(area.size(), Qt::KeepAspectRatio).toSize();
        const QImage imagem = documento->render(i, tamanho);
        p.drawImage(QPoint(0, 0), imagem);
    }
    p.end();
}

// The column is read only from an active, non-empty dataset. A QByteArray value is used as it is;
// any other value is converted from text to Latin-1 bytes. No data gives the "vazio" message and
// null.
TfDocumentoPdf *visualizaDocumento(DataSet *ds, const QString &coluna, const QString &titulo, const QString &nome)
{
    QByteArray dados;
    if (ds && ds->ativo() && !ds->vazio()) {
        const QVariant v = ds->valor(coluna);
        dados = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1();
    }
    if (dados.isEmpty()) {
        interacao().mensagem(QStringLiteral("O arquivo pdf está vazio!"));
        return nullptr;
    }
    return visualizaBytes(dados, titulo, nome);
}

// The bytes are written to a file in pastaTemporaria, and a window is opened on that file. The
// window takes ownership of the file.
TfDocumentoPdf *visualizaBytes(const QByteArray &dados, const QString &titulo, const QString &nome)
{
    const QString pasta = pastaTemporaria();
    QDir().mkpath(pasta);
    // A window still open keeps its own file: a second one gets a new name.
    QString arquivo = nome.isEmpty() ? QStringLiteral("temp")
                                           + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss"))
                                           + QStringLiteral(".pdf")
                                     : nome;
    QString caminho = QDir(pasta).filePath(arquivo);
    // A name already taken gets a number appended to its base name, and the suffix is always .pdf.
    // For example, "temp.pdf" becomes "temp2.pdf", then "temp3.pdf".
    for (int n = 2; QFile::exists(caminho); ++n)
        caminho = QDir(pasta).filePath(QFileInfo(arquivo).completeBaseName() + QString::number(n) + QStringLiteral(".pdf"));
    QFile f(caminho);
    // If the file cannot be opened or the write is short, the error message is shown and no window
    // is returned.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size()) {
        interacao().mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho),
                             Interacao::Icone::Erro);
        return nullptr;
    }
    f.close();
    // The window has no parent. Its lifetime ends when it is closed, through WA_DeleteOnClose.
    auto *janela = new TfDocumentoPdf(caminho, titulo);
    if (!janela->carregado()) {
        delete janela;  // removes the file
        interacao().mensagem(QStringLiteral("Não foi possível exibir o documento \"%1\": o arquivo não é um PDF válido.")
                                 .arg(titulo),
                             Interacao::Icone::Erro);
        return nullptr;
    }
    // The window is returned while still open. Closing it later deletes it, so the pointer must
    // not be kept past that.
    janela->showMaximized();
    return janela;
}

}  // namespace kovan::gui
