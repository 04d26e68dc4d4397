/*
 * Decides, before Qt starts, whether a display or platform is named, and returns a one-line hint
 * when none is.
 */
#include "app/DisplayCheck.h"

#include <QtGlobal>

namespace kt {

QString MissingDisplayReason(const QStringList& arguments) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (!qEnvironmentVariableIsEmpty(name)) return QString();
  // Only a whole argument matches; a joined form such as -platform=xcb is not recognised.
  if (arguments.contains(QStringLiteral("-platform")) ||
      arguments.contains(QStringLiteral("--platform")))
    return QString();
  return QStringLiteral(
      "no display: DISPLAY and WAYLAND_DISPLAY are not set. Start it on a desktop, or set "
      "QT_QPA_PLATFORM (eglfs on a terminal PC without a desktop, vnc to show it over the network)");
}

}  // namespace kt
