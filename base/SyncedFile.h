#pragma once
// Small files of the terminal's own state that must survive a kill or a power cut as they were
// last written: the bytes are written beside the file, flushed to disk and moved over it in one
// step, and the folder is flushed too, so the new name is on disk as well as the bytes.

#include <QByteArray>
#include <QString>

#include "base/Result.h"

namespace kt {

// Writes `bytes` to `path` as above, making its folder when missing. `what` names the file in the
// failure ("lost roll numbers /var/lib/..."), which says which step failed.
Status WriteSyncedFile(const QString& path, const QByteArray& bytes, const QString& what);

// Removes `path` and flushes its folder; nothing at the path is no failure.
Status RemoveSyncedFile(const QString& path, const QString& what);

}  // namespace kt
