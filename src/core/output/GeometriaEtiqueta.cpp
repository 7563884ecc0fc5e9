// Label geometry: checks, rectangles and the row/height rules.
#include "output/GeometriaEtiqueta.h"

#include <algorithm>
#include <cmath>

namespace kovan {

namespace {

// Offsets inside a label, as the label sheets were laid out.
constexpr double kRecuo = 0.265;         // left and top of the title, left of the text
// Places address labels in millimetres from a ConfiguracaoEtiqueta. validaGeometria checks the
// settings in a fixed order and returns the first problem as a message for the user. The
// GeometriaEtiqueta constructor derives a label's width and height from the space that margins and
// column gaps leave. etiqueta, titulo and texto then place a label and its two text boxes at a
// sheet position, using the fixed offsets declared here. The free functions serve the settings
// window: the first label to print, and converting between label height and row count.
constexpr double kTopoTexto = 11.113;    // top of the address text
constexpr double kFolga = 2;             // kept free at the right and bottom
constexpr double kDeslocamento = 0.07;   // each column starts this share of W to the right
constexpr double kLarguraUtil = 0.95;    // share of W the texts may take

double espacoVertical(const ConfiguracaoEtiqueta &c)
{
    // For example, a 297 mm sheet with top and bottom margins of 10 mm leaves 277 mm.
    return c.alturaPapel - c.margemSuperior - c.margemInferior;
}

double espacoHorizontal(const ConfiguracaoEtiqueta &c)
{
    // For example, a 210 mm sheet with margins of 5 mm and 3 columns with 3 mm gaps leaves 210 -
    // 10 - 6 = 194 mm, or W ≈ 64.67 mm.
    return c.larguraPapel - c.margemEsquerda - c.margemDireita - (c.numColunas - 1) * c.espacoColunas;
}

bool margemValida(double m)
{
    return std::isfinite(m) && m >= 0 && m <= kMaxMargemEtiqueta;
}

}  // namespace

QString validaGeometria(const ConfiguracaoEtiqueta &c)
{
    // Counts and margins are checked before the derived spaces, so those are computed only from
    // values already in range.
    if (c.numColunas < 1 || c.numColunas > kMaxColunasEtiqueta)
        return QStringLiteral("O número de colunas deve estar entre 1 e %1.").arg(kMaxColunasEtiqueta);
    if (c.numLinhas < 1 || c.numLinhas > kMaxLinhasEtiqueta)
        return QStringLiteral("O número de linhas deve estar entre 1 e %1.").arg(kMaxLinhasEtiqueta);
    if (!margemValida(c.margemEsquerda) || !margemValida(c.margemDireita) || !margemValida(c.margemSuperior)
        || !margemValida(c.margemInferior))
        return QStringLiteral("As margens devem estar entre 0 e %1 mm.").arg(kMaxMargemEtiqueta);
    if (!std::isfinite(c.espacoColunas) || c.espacoColunas < 0)
        return QStringLiteral("O espaço entre as colunas não pode ser negativo.");
    if (!std::isfinite(c.alturaPapel) || !std::isfinite(c.larguraPapel) || c.alturaPapel <= 0 || c.larguraPapel <= 0)
        return QStringLiteral("Informe a altura e a largura do papel.");
    if (espacoVertical(c) <= 0)
        return QStringLiteral("As margens superior e inferior não deixam espaço para as etiquetas na altura do papel.");
    if (espacoHorizontal(c) <= 0)
        return QStringLiteral(
            "As margens e o espaço entre as colunas não deixam espaço para as etiquetas na largura do papel.");
    return QString();
}

GeometriaEtiqueta::GeometriaEtiqueta(const ConfiguracaoEtiqueta &c) : m_c(c)
{
    // Counts are raised to at least 1, so the divisions here and in etiqueta never divide by zero.
    // Spaces that come out negative give a width or height of 0.
    m_c.numColunas = std::max(1, c.numColunas);
    m_c.numLinhas = std::max(1, c.numLinhas);
    m_largura = std::max(0.0, espacoHorizontal(m_c) / m_c.numColunas);
    m_altura = std::max(0.0, espacoVertical(m_c) / m_c.numLinhas);
}

RetanguloMm GeometriaEtiqueta::etiqueta(int posicao) const
{
    // The double modulo maps any position, negative ones included, into 0 to porFolha - 1. With 2
    // columns of 5 rows, position 12 gives 2 and -1 gives 9.
    const int p = ((posicao % porFolha()) + porFolha()) % porFolha();
    const int coluna = p / m_c.numLinhas;
    const int linha = p % m_c.numLinhas;
    // Filling is column by column: with 5 rows, p = 7 is column 1, row 2. Each label's x is the
    // left margin plus 0.07 × W plus (gap + W) × column.
    return {m_c.margemEsquerda + kDeslocamento * m_largura + (m_c.espacoColunas + m_largura) * coluna,
            m_c.margemSuperior + m_altura * linha, m_largura, m_altura};
}

RetanguloMm GeometriaEtiqueta::titulo(int posicao) const
{
    const RetanguloMm e = etiqueta(posicao);
    // The title box takes 95 % of W less the indent and the right clearance. Its height runs to
    // kTopoTexto, or to the label's bottom when the label is shorter, less the indent. Neither
    // size goes below 0.
    return {e.x + kRecuo, e.y + kRecuo, std::max(0.0, kLarguraUtil * m_largura - kRecuo - kFolga),
            std::max(0.0, std::min(m_altura, kTopoTexto) - kRecuo)};
}

RetanguloMm GeometriaEtiqueta::texto(int posicao) const
{
    const RetanguloMm e = etiqueta(posicao);
    // The address text starts kTopoTexto below the label's top, or at its bottom when the label is
    // shorter. A label under 13.113 mm tall leaves it a height of 0.
    return {e.x + kRecuo, e.y + std::min(m_altura, kTopoTexto),
            std::max(0.0, kLarguraUtil * m_largura - kRecuo - kFolga),
            std::max(0.0, m_altura - kTopoTexto - kFolga)};
}

int posicaoInicialEtiqueta(int etiqueta, const ConfiguracaoEtiqueta &c)
{
    // With 2 columns of 8 rows, a typed 20 gives 16 and a typed 0 gives 1.
    const int porFolha = std::max(1, c.numColunas) * std::max(1, c.numLinhas);
    return std::clamp(etiqueta, 1, porFolha);
}

int linhasParaAltura(const ConfiguracaoEtiqueta &c)
{
    // The test is written as !(x > 0) so that a NaN height also leaves the row count unchanged.
    if (!(c.alturaEtiqueta > 0))
        return c.numLinhas;
    // For example, 277 mm with labels 36 mm tall gives 7.69, which rounds to 8 rows.
    const double linhas = std::round(espacoVertical(c) / c.alturaEtiqueta);
    return int(std::clamp(linhas, 1.0, double(kMaxLinhasEtiqueta)));
}

double alturaParaLinhas(const ConfiguracaoEtiqueta &c)
{
    return std::max(0.0, espacoVertical(c) / std::max(1, c.numLinhas));
}

}  // namespace kovan
