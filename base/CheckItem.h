#pragma once
// One line of the site check: what was checked, whether it passed, and the reading or the reason.

#include <QString>

namespace kt {

struct CheckItem {
  bool ok = false;
  QString name;    // "table MK_DAYMAKE", "scale /dev/ttyS1"
  QString detail;  // what was found, or why it failed
};

}  // namespace kt
