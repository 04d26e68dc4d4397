#pragma once
// The site check's line on the roll journal: where it is, whether it can be written, and how many
// rolls wait in it for the database.

#include <QString>

#include "base/CheckItem.h"

namespace kt {

// `path`: the journal file; `journalOn`: [offline] journal. A journal that is off passes.
CheckItem CheckRollJournal(const QString& path, bool journalOn);

}  // namespace kt
