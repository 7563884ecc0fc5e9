// The employees of a RAIS declaration as the section shows them: the stored
// list's columns (captions, formats, hidden columns) and the computed salary
// view (tDadosRAIS2): every employee with the contractual salary scaled to a
// 40-hour week, the year's total and the mean of the months paid, sorted by a
// column (amounts from the highest, everything else ascending).
#pragma once

#include "data/dataset/DataSet.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace kovan::rais {

// The computed fields of one employee, from the stored values.
struct SalariosCalculados {
    QVariant contratual;  // SalContratual / Horas * 40 when Horas > 0, else SalContratual
    QVariant total;       // the twelve months, the final instalment and the advance (empty counts 0)
    QVariant medio;       // mean of the months above 0; empty when no month is above 0
};
SalariosCalculados calculaSalarios(const std::function<QVariant(const QString &campo)> &valor);

// The twelve monthly columns, January first.
const QStringList &colunasMeses();

// Declares the stored list's columns on the employees' dataset (before it is
// opened): captions, display order, formats; the other columns hidden.
void configuraListaEmpregados(DataSet &lista);

// Declares the 45 fields of the computed view on an in-memory dataset (closed).
void defineCamposVisao(DataSet &visao);
// Empties the view and fills it from every row of the stored list: fields of
// the same name copied, the three computed; then sorted by SALARIOTOTAL from
// the highest, on the first row. The list's current row is kept.
void montaVisaoCalculada(const DataSet &lista, DataSet &visao);
// Sorts the view by a field: descending for floating-point fields, ascending
// otherwise, texts without regard to case, empty values first (last when
// descending); then goes to the first row. False when the field is unknown.
bool ordenaVisao(DataSet &visao, const QString &campo);
// Empties the view (it stays open with its fields).
void esvaziaVisao(DataSet &visao);

}  // namespace kovan::rais
