// The help buttons: a help topic ("IDH_...") is shown in the program's manual
// (Promotor.pdf in the home folder), opened in the document window.
#pragma once

#include <QString>

class QAbstractButton;

namespace kovan::gui {

// The manual's path in the home folder.
QString arquivoManual();
// Shows the manual for a help topic; a missing or unreadable manual gives a
// message naming the file. True when the manual is shown.
bool abreAjuda(const QString &topico);
// Makes a button open a help topic.
void ligaAjuda(QAbstractButton *botao, const QString &topico);

}  // namespace kovan::gui
