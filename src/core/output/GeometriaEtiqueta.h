// Where the address labels go on the sheet: the label column width and
// height from the paper, margins and counts, the rectangle of each label and
// of its two texts, the checks that refuse settings leaving no room, and the
// window's rules that keep the row count and the label height in step.
// Everything in millimetres from the sheet's top left corner.
#pragma once

#include "output/ConfiguracaoEtiqueta.h"

#include <QString>

namespace kovan {

struct RetanguloMm {
    double x = 0, y = 0, largura = 0, altura = 0;
};

// Limits of the window's fields.
inline constexpr int kMaxColunasEtiqueta = 3;
inline constexpr int kMaxLinhasEtiqueta = 15;
inline constexpr double kMaxMargemEtiqueta = 100;

// Why the settings cannot be laid out (a text for the user), or empty when
// they can: counts out of range, negative or too large margins, a negative
// gap, no paper size, or margins and gaps that leave no label height or width.
QString validaGeometria(const ConfiguracaoEtiqueta &c);

class GeometriaEtiqueta {
public:
    // Only for settings that validaGeometria accepts.
    explicit GeometriaEtiqueta(const ConfiguracaoEtiqueta &c);

    double larguraColuna() const { return m_largura; }  // W
    double alturaEtiqueta() const { return m_altura; }  // (H - top - bottom) / rows
    int porFolha() const { return m_c.numColunas * m_c.numLinhas; }

    // Labels fill a sheet column by column, top to bottom (position 0 is the
    // first column's top label, position numLinhas the second column's top).
    RetanguloMm etiqueta(int posicao) const;
    // The bold title (names) and the address text inside the label at a position.
    RetanguloMm titulo(int posicao) const;
    RetanguloMm texto(int posicao) const;

private:
    ConfiguracaoEtiqueta m_c;
    double m_largura = 0;
    double m_altura = 0;
};

// The first label position used on the first sheet, from the typed number
// (from 1): below 1 gives 1, beyond one sheet gives the sheet's last label.
int posicaoInicialEtiqueta(int etiqueta, const ConfiguracaoEtiqueta &c);

// The window's rules. The rows that labels of that height fill between the
// margins (rounded, kept in 1 to 15; unchanged when the height is not positive).
int linhasParaAltura(const ConfiguracaoEtiqueta &c);
// The label height that many rows give between the margins (rows below 1 count as 1;
// never negative).
double alturaParaLinhas(const ConfiguracaoEtiqueta &c);

}  // namespace kovan
