#pragma once
// Configuration files are read only when they are ordinary files of a sensible size. A path that
// names a device (/dev/zero never ends), a FIFO (opening it waits for a writer) or a file far
// larger than any real configuration would hang or exhaust the terminal at start-up.

#include <QByteArray>
#include <QString>

namespace kt {

// A configuration record is about 130 bytes; the ini files hold a handful of lines.
inline constexpr qint64 kConfigRecordMaxBytes = 4 * 1024;
inline constexpr qint64 kIniFileMaxBytes = 64 * 1024;

struct RegularFileRead {
  enum class Status {
    Read,        // bytes holds the whole file
    Missing,     // nothing at the path
    NotRegular,  // a folder, device, FIFO or socket
    TooLarge,    // more than the cap
    Unreadable,  // no permission, or an error while reading
  };
  Status status = Status::Missing;
  QByteArray bytes;
  QString error;  // names the file and the reason, never its content; empty when read
  bool ok() const { return status == Status::Read; }
};

// Reads the whole file at `path` when it is a regular file (a symbolic link to one counts) of at
// most `maxBytes` bytes. The file is opened once, without blocking, and never read past the cap.
RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes);

}  // namespace kt
