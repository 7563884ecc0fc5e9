// Qt's own texts (print and file dialogs, print preview, standard buttons) in
// Brazilian Portuguese: Qt's pt_BR translations installed on the application.
#pragma once

#include <QString>

class QCoreApplication;

namespace kovan {

// Loads Qt's pt_BR translations from Qt's translations folder. False (with
// the reason on stderr) when they are not installed: the texts stay in English.
bool instalaTraducoesQt(QCoreApplication &app);
// Before the application object: the system's date conventions (used by Qt's
// file dialog) become Brazilian unless LC_ALL fixes them; numbers are untouched.
void preparaLocalidade();

}  // namespace kovan
