#pragma once
// The terminal's state folder: where a relative embedded database path points and where the
// terminal keeps files of its own that must outlive a restart. The configuration folder is no
// place for them: under the service it belongs to root and the kiosk user cannot write there.

#include <QString>

namespace kt {

// The package's state folder, which the service unit names with StateDirectory=.
inline constexpr char kPackageStateDir[] = "/var/lib/knit-terminal";

// In this order, the first that is set and not empty, never with a trailing slash:
//   $STATE_DIRECTORY, which systemd sets for the service from StateDirectory= (when it lists
//     several folders, separated by ':', the first);
//   $KT_CONFIG_DIR, so that a test or the demo keeps its database beside its configuration;
//   /var/lib/knit-terminal, so that `--check` run by hand as the kiosk user looks where the
//     service does.
QString TerminalStateDir();

}  // namespace kt
