// Section forms made once and kept for the whole run (the real estate, the
// auditor's opinion and the cash flow sections are made at start): the
// navigation shows the kept form of a class instead of building a new one and,
// when another entry is chosen, puts it back hidden under its owner after it
// has stored its pending changes and let go of the PC it showed.
#pragma once

#include <QString>

class QWidget;

namespace kovan::ws {

class TCustomKovanChildForm;

// Marks a class as kept, owned by dono (the main window), and builds its form
// now unless agora is false (a form that needs the open-PC data module is
// built by constroiSecoesMantidas once that exists). Returns the form, if built.
TCustomKovanChildForm *mantemSecao(const QString &classe, QWidget *dono, bool agora = true);
// Builds the kept forms not built yet.
void constroiSecoesMantidas();
// The kept form of a class, built now when it is kept but missing (its owner
// destroyed it, or it could not be built at start); nullptr for other classes.
TCustomKovanChildForm *secaoMantida(const QString &classe);
// The same, for the navigation that is about to show it: the form is in use
// until recolheSecao puts it back.
TCustomKovanChildForm *usaSecaoMantida(const QString &classe);
bool ehSecaoMantida(const TCustomKovanChildForm *f);
// Takes a kept form out of the section area: RecolherSecao, hidden, back under its owner.
// Does nothing for a form already put back.
void recolheSecao(TCustomKovanChildForm *f);
// Forgets every kept class (tests).
void esqueceSecoesMantidas();

}  // namespace kovan::ws
