#pragma once
// The site check's line for [metrics] textfile: whether the terminal, run as the kiosk user
// (whom --check runs as), can keep the file there.

#include <QString>

#include "base/CheckItem.h"

namespace kt {

// "metrics file": "not set"; the path when its folder is there, a file can be made in it and
// nothing but a regular file is at the path; else FAIL with the reason.
CheckItem CheckMetricsFile(const QString& textfile);

}  // namespace kt
