#pragma once
// Whether an embedded plant file is sound enough to save into. A file is damaged where something
// outside SQLite wrote it: a -wal copied back from before later commits, a file restored while
// the terminal ran. SQLite opens such a file without a word and goes on writing into it; the
// check runs when a connection opens it: at start-up, and whenever the terminal opens it anew
// because it changed under it.

#include <QString>

#include "base/Result.h"

class QSqlDatabase;

namespace kt {

// PRAGMA quick_check (the b-trees of every table and index, and the free pages), then the roll
// table's rows counted against the entries of each of its indexes: a -wal put back over later
// commits leaves an index with entries of rolls no longer there (or none for rolls that are),
// which quick_check does not look for. PRAGMA integrity_check(MK_DAYMAKE) would find it too, but
// takes minutes on a 5M-roll plant where the counts take seconds. A failure quotes SQLite's first
// findings, or names the index and both counts.
//
// Checked once per state of the file at `path`: a connection opened again on a file whose
// database and -wal are the same files, of the same size and time of change, is given the last
// outcome without reading the file again (a probe every few seconds on a 5M-roll plant).
// `checked` says whether the file was read this time.
Status CheckEmbeddedFile(QSqlDatabase& db, const QString& path, bool* checked = nullptr);

}  // namespace kt
