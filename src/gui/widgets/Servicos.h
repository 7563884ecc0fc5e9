// Services the workspace windows reach through replaceable functions: showing
// a dialog modally and opening a file or address outside the program. Tests
// replace them to see what would be shown without blocking.
#pragma once

#include <QUrl>
#include <functional>

class QDialog;

namespace kovan::gui {

// Shows the dialog modally and returns its result (QDialog::exec by default).
int executaModal(QDialog *dialogo);
void defineExecutorModal(std::function<int(QDialog *)> f);

// Opens a file or address with the desktop's viewer (QDesktopServices by default).
bool abreExterno(const QUrl &url);
void defineAbridorExterno(std::function<bool(const QUrl &)> f);

}  // namespace kovan::gui
