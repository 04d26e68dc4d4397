#pragma once
// The site check's line about the embedded database file: where it is (a relative name lands in
// the state folder) and whether the user running the check may write it.

#include <QString>

#include "base/CheckItem.h"

namespace kt {

// `path` is the resolved file. It passes when the file is a regular file that this user can read
// and write, in a folder this user can write: SQLite keeps its -wal and -shm files beside it,
// and a database the kiosk user cannot write refuses every save ("attempt to write a readonly
// database").
CheckItem CheckDatabaseFile(const QString& path);

}  // namespace kt
