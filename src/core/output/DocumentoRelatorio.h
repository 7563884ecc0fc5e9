// What a printed report is, without drawing it: page setup, the standard
// header (the state's coat of arms and three heading lines, the title and the
// lines below it), the footer (the entity's name and "Página n de m"), the PDF
// metadata and the body as rich text. The desktop's report kit draws it on a
// printer, in the print preview or into a PDF; kovan-cli writes the same PDF.
// Tables of the body are described by TabelaRelatorio and turned into rich
// text here, so each report only says what it prints.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kovan {
namespace db {
class Attachment;
}

enum class OrientacaoPagina { Retrato, Paisagem };
enum class PapelRelatorio { A4, Carta, Oficio };

// Millimetres.
struct MargensRelatorio {
    double superior = 12.7, inferior = 12.7, esquerda = 12.7, direita = 12.7;
};

// The header every report of the program carries.
struct CabecalhoRelatorio {
    QStringList linhas;          // NOMEMP, NOMEPGJ, NOMEPF of the configured state (the last wraps)
    QByteArray brasao;           // the coat of arms (any picture format Qt reads); empty: none
    QString titulo;              // centred, 12 pt bold
    QStringList subtitulos;      // lines below the title (institution, "Ano-base: 2023", office, ...)
};

struct DocumentoRelatorio {
    QString titulo;              // document and PDF title
    QString autor = QStringLiteral("Kovan");
    QString assunto;
    OrientacaoPagina orientacao = OrientacaoPagina::Retrato;
    PapelRelatorio papel = PapelRelatorio::A4;
    MargensRelatorio margens;
    CabecalhoRelatorio cabecalho;
    // A different header for the first page only (letters open with their own
    // heading); the space kept for the header is the taller of the two.
    std::optional<CabecalhoRelatorio> cabecalhoPrimeiraPagina;
    QString rodape;              // the entity's name, grey italic at the left of the footer
    QString textoPagina = QStringLiteral("Página %1 de %2");  // at the right of the footer
    QStringList linhasRodape;    // further footer lines below, centred, grey italic (empty ones skipped)
    double fontePadrao = 8;      // points, body text
    QString corpoHtml;           // the body (rich text)
    QMap<QString, QByteArray> imagens;  // pictures the body names in <img src="...">
};

// The configured state's heading lines and coat of arms (table UF); empty when
// the state is not found or the table cannot be read.
CabecalhoRelatorio cabecalhoPadrao(db::Attachment &att, const QString &idUF);

// A table of the body: column heads repeated on every page, rows with an
// indent, bold, italic and colours.
struct ColunaRelatorio {
    QString titulo;
    double largura = 0;                     // percent of the page width; 0: shared by the table
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

struct LinhaRelatorio {
    QStringList celulas;
    bool negrito = false, italico = false;
    int recuo = 0;                  // indent of the first cell, in steps of 6 pt (about 2 mm)
    QString texto, fundo;           // colours as "#rrggbb"; empty: the default
    bool grupo = false;             // one cell over the whole width (group headings)
};

struct TabelaRelatorio {
    std::vector<ColunaRelatorio> colunas;
    std::vector<LinhaRelatorio> linhas;
    bool linhasDeGrade = false;     // thin rules between rows
};

// Rich text of a table, ready to be added to corpoHtml.
QString htmlTabela(const TabelaRelatorio &t);
// A paragraph of plain text (escaped; line breaks kept).
QString htmlParagrafo(const QString &texto, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft);

}  // namespace kovan
