// "Colunas para importação": the column chooser of a paste. One row per field
// of the target ("Ord", "Nome", "Tipo", "Tam.", "Sel"); the user ticks the
// columns that receive data and may renumber them; the ticked ones, in "Ord"
// order, become the paste window's columns. Accepting with none ticked is refused.
#pragma once

#include "output/TfColar.h"

#include <QDialog>
#include <vector>

class QTableWidget;

namespace kovan::gui {

class TfCampos : public QDialog {
    Q_OBJECT
public:
    explicit TfCampos(std::vector<ColunaColar> campos, QWidget *parent = nullptr);
    // The ticked columns sorted by "Ord".
    std::vector<ColunaColar> escolhidas() const;
    // "Ok": refuses (with a message) when no column is ticked.
    bool ok();
    QTableWidget *grade() const { return m_grade; }

private:
    std::vector<ColunaColar> m_campos;
    QTableWidget *m_grade;
};

}  // namespace kovan::gui
