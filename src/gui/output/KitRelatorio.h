// The report kit: draws a report description (core's DocumentoRelatorio) page
// by page with the standard header and footer, in two passes so that
// "Página n de m" is known; writes it as a PDF with its title, author and
// subject; prints it; and shows it in the print preview, maximised at page
// width, with a command to save the PDF. Every report of the program goes
// through here: reports describe what they print, never how pages are drawn.
#pragma once

#include "output/DocumentoRelatorio.h"

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace kovan::gui {

// Sets the device's page (paper, orientation, margins) and draws every page.
// Returns the number of pages; 0 when the device could not be painted on.
int desenhaRelatorio(const DocumentoRelatorio &doc, QPagedPaintDevice &dispositivo);

// The number of pages the document takes (a layout pass, nothing drawn).
int contaPaginas(const DocumentoRelatorio &doc);

// Writes the PDF (replacing the file only when it was written whole). False
// with the reason when it cannot be written.
bool gravaPdfRelatorio(const DocumentoRelatorio &doc, const QString &arquivo, QString *erro = nullptr,
                       int *paginas = nullptr);

// Prints through the print dialog. When printing fails, asks
// "Erro ao imprimir. Verifique a impressora. Deseja continuar?" and tries
// again while the answer is yes. False when cancelled or failed.
bool imprimeRelatorio(const DocumentoRelatorio &doc, QWidget *parent);

// The print preview window (modal), maximised and fitted to the page width.
void visualizaRelatorio(const DocumentoRelatorio &doc, QWidget *parent);

// The file a PDF of this document is offered under: the home folder and the
// document's title.
QString arquivoPdfPadrao(const DocumentoRelatorio &doc);

}  // namespace kovan::gui
