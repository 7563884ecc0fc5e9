// Draws address labels on sheets, in millimetres from the sheet's corner:
// each label's names in bold over its address, several labels a sheet as the
// label settings place them; writes them as a PDF and shows them in the print
// preview, from which they are printed.
#pragma once

#include "output/ConfiguracaoEtiqueta.h"
#include "output/ConsultaEtiquetas.h"

#include <QString>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace kovan::gui {

// Sets the device's page to the settings' paper (portrait, no margins) and
// draws the labels, a new sheet when one is full. Returns the number of
// sheets; 0 when the settings leave no room for labels or the device cannot
// be painted on.
int desenhaEtiquetas(const std::vector<Etiqueta> &etiquetas, const ConfiguracaoEtiqueta &c,
                     QPagedPaintDevice &dispositivo);

// Writes the labels to a PDF (the file is replaced only when written whole).
// False with the reason when it cannot be written.
bool gravaPdfEtiquetas(const std::vector<Etiqueta> &etiquetas, const ConfiguracaoEtiqueta &c, const QString &arquivo,
                       QString *erro = nullptr, int *paginas = nullptr);

// The print preview of the labels (modal, maximised), with printing and
// "Salvar como PDF".
void visualizaEtiquetas(const std::vector<Etiqueta> &etiquetas, const ConfiguracaoEtiqueta &c, QWidget *parent);

}  // namespace kovan::gui
