// Reads back a spreadsheet (.xlsx) the program wrote, for tests: the cells of
// the first sheet with their text or number and the look of their style
// (number format, bold, italic, colour), the automatic filter's range and
// the column widths. An .xlsx is a zip of XML parts; libzip opens it.
#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace kovan::test {

struct CelulaLida {
    QString texto;                 // a text cell's text, or the number as written
    std::optional<double> numero;  // set for number cells
    QString formato;               // number format code ("@", "#,##0.00", "dd/mm/yyyy", "" for General)
    bool negrito = false, italico = false;
    QString cor;                   // font colour as ARGB ("FFFF0000"), empty for the default
    double tamanho = 0;            // font size in points
};

struct PlanilhaLida {
    bool ok = false;
    QString erro;
    QMap<QString, CelulaLida> celulas;   // by reference: "A1", "AD4"
    QString filtro;                      // "A1:AD4", empty when none
    QMap<int, double> larguras;          // column (0-based) -> width in characters
    int ultimaLinha = 0;                 // 1-based, 0 when empty
    QByteArray xmlPlanilha;              // the sheet's XML as written

    bool tem(const QString &ref) const { return celulas.contains(ref); }
    CelulaLida operator[](const QString &ref) const { return celulas.value(ref); }
};

PlanilhaLida lePlanilha(const QString &arquivo);

}  // namespace kovan::test
