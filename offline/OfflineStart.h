#pragma once
// Whether a terminal that cannot reach its database at start may start without it. With the roll
// journal on and holding the order boards of the shift now running, the operator goes on weighing
// and the journal keeps the rolls until the database answers. Without them nothing could be
// picked, so start-up fails as it always did: journal off, no journal yet, a journal whose boards
// are of another shift (they would book rolls on that shift's schedule), a damaged journal.

#include <QDateTime>
#include <QString>

#include "base/Result.h"

namespace kt {

// The number of machines whose boards the journal at `path` keeps for the shift of `now`; a
// failure says why the terminal cannot start offline.
Result<int> MachinesKeptForStart(bool journalOn, const QString& path, const QDateTime& now);

}  // namespace kt
