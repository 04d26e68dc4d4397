#pragma once
// Whether the terminal has anywhere to show its window. Without a display Qt aborts (exit 134)
// with a message about its platform plugin that does not say what to do; the program says it in
// one line and ends with 1 instead, before Qt is started.

#include <QString>
#include <QStringList>

namespace kt {

// Empty when a display or a platform is given: DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, or a
// "-platform" argument. Otherwise what to do about it, one line.
QString MissingDisplayReason(const QStringList& arguments);

}  // namespace kt
