#pragma once
// The scale part of the site check: the configured port opens with the terminal's own settings and
// a weight line arrives within a few seconds.

#include <QString>

#include "base/CheckItem.h"

namespace kt {

inline constexpr int kScaleCheckWaitMs = 5000;

// Opens `port` as the terminal does and waits up to `waitMs` for a reading. The first line after
// opening may have begun before the port was open, so the reading comes from a later one.
CheckItem CheckScale(const QString& port, int waitMs = kScaleCheckWaitMs);

}  // namespace kt
