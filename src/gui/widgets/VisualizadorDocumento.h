// Shows a PDF document kept in a column: writes it to a temporary file in the
// working folder and shows it in the program's own document window (save and
// print); the file is removed when the window closes.
#pragma once

#include <QMainWindow>
#include <QString>

class QPdfDocument;
class QPdfView;
class QAction;

namespace kovan {
class DataSet;
}

namespace kovan::gui {

// The document window: the PDF at page width, "Salvar como..." and "Imprimir...".
// Owns the temporary file it shows and removes it when destroyed.
class TfDocumentoPdf : public QMainWindow {
    Q_OBJECT
public:
    TfDocumentoPdf(const QString &arquivo, const QString &titulo, QWidget *parent = nullptr);
    ~TfDocumentoPdf() override;

    // False when the file is not a PDF that can be shown.
    bool carregado() const { return m_carregado; }
    QString arquivo() const { return m_arquivo; }
    int paginas() const;
    // Copies the document to destino (replacing it). False when it cannot be written.
    bool salvaComo(const QString &destino);
    // The file offered by "Salvar como...": the home folder and the window's title.
    QString arquivoPadrao() const;

    QPdfDocument *documento = nullptr;
    QPdfView *vista = nullptr;
    QAction *acaoSalvar = nullptr;
    QAction *acaoImprimir = nullptr;

private:
    void salvar();
    void imprimir();

    QString m_arquivo;
    bool m_carregado = false;
};

// nome: "temp.pdf", or empty for "temp" + ddMMyyyyhhmmss + ".pdf". An empty
// column shows "O arquivo pdf está vazio!"; a document that cannot be shown
// gives a message and leaves no file. Returns the window shown (null when none).
TfDocumentoPdf *visualizaDocumento(DataSet *ds, const QString &coluna, const QString &titulo, const QString &nome);
// The same for a document already read (not empty).
TfDocumentoPdf *visualizaBytes(const QByteArray &dados, const QString &titulo, const QString &nome);

}  // namespace kovan::gui
