// "Comparar com a Prestação:": the modal choice of the older version of the
// same year that the open PC is compared with. A read-only list (Tab) of the
// versions, "Id Nº" and "Ano", newest first, with "OK" and "Cancelar"; the
// version on the current row when OK is pressed (or a row double-clicked) is
// the chosen one. Cancelling (the button or Esc) chooses nothing.
#pragma once

#include "verification/CompararVersoes.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

namespace kovan::gui {

class TfEscolheRetificadora : public QDialog {
    Q_OBJECT
public:
    explicit TfEscolheRetificadora(QWidget *parent = nullptr);

    // Fills the list with the versions and makes the first row current.
    void preenche(const std::vector<verificacao::VersaoComparavel> &versoes);
    // The id of the version on the current row; 0 when the list is empty.
    int escolhida() const;
    // Fills the list and shows the dialog modally: the chosen id, or nothing
    // when the dialog was cancelled.
    std::optional<int> escolhe(const std::vector<verificacao::VersaoComparavel> &versoes);

    QTableWidget *Tab = nullptr;
    QPushButton *OK = nullptr, *Cancelar = nullptr;
};

}  // namespace kovan::gui
