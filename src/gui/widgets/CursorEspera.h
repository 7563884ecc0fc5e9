// The hourglass while work runs: set on construction, restored on destruction.
#pragma once

#include <QApplication>

namespace kovan::gui {

struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

}  // namespace kovan::gui
