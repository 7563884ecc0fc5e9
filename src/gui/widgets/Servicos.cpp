// Default modal execution and external opening, replaceable by tests.
#include "widgets/Servicos.h"

#include <QDesktopServices>
#include <QDialog>

namespace kovan::gui {

namespace {
// Function-local statics start empty, so the default behaviour holds until a replacement is set.
std::function<int(QDialog *)> &executor()
{
    static std::function<int(QDialog *)> f;
    return f;
}
std::function<bool(const QUrl &)> &abridor()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}
}  // namespace

// An empty executor falls back to exec(); setting an empty function restores that default.
int executaModal(QDialog *dialogo) { return executor() ? executor()(dialogo) : dialogo->exec(); }
void defineExecutorModal(std::function<int(QDialog *)> f) { executor() = std::move(f); }

// Likewise, with no replacement set, the address goes to QDesktopServices::openUrl.
bool abreExterno(const QUrl &url) { return abridor() ? abridor()(url) : QDesktopServices::openUrl(url); }
void defineAbridorExterno(std::function<bool(const QUrl &)> f) { abridor() = std::move(f); }

}  // namespace kovan::gui
