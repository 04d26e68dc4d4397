#pragma once
// The scrambled configuration record KXCONF_VUVU.DAT: server, login, password and database of
// the plant database. Read afresh at every request; nothing is cached. Only a regular file of at
// most kConfigRecordMaxBytes is read; anything else is a failure whose text names the file, never
// its content.

#include <QByteArray>
#include <QString>

#include "base/Result.h"

namespace kt {

inline constexpr char kConfigFileName[] = "KXCONF_VUVU.DAT";

// GetSystemDir() + "/KXCONF_VUVU.DAT".
QString ConfigFilePath();

// Item 0: the one-character marker, as it stands. Items 1-4: server, login user, password,
// database, trimmed of blanks at both ends. Any other number: empty. A file that is missing or
// cannot be read is a failure.
Result<QString> ReadConfigItem(int item);
Result<QString> ReadConfigItemFromFile(const QString& filePath, int item);

// Items 1-4 of one reading of the file, for a caller that needs several of them: start-up reads
// the file once and hands the items on.
struct ConfigItems {
  QString server, user, password, database;
};
Result<ConfigItems> ReadConfigItems();
Result<ConfigItems> ReadConfigItemsFromFile(const QString& filePath);

// The file's fields, read the way the classic BASIC "Input #" reads them, joined with single
// commas (none before the first):
// - fields end at a comma or a line end (CR, LF or CR LF); a line end at the very end of the
//   text opens no further field;
// - blanks before a field are skipped; a field that then starts with a double quote runs to the
//   next double quote (or line end), so it may hold commas; anything between the closing quote
//   and the next separator is dropped;
// - any other field runs to the next comma or line end; a double quote inside it is an ordinary
//   character;
// - each field keeps at most 255 characters and is trimmed of blanks at both ends, quoted or not.
// Bytes are taken one character each (Latin-1), so a multi-byte character becomes several
// characters above 126, which unscrambling drops.
QString JoinConfigFields(const QByteArray& fileText);

// The text a file holds for unscrambling: JoinConfigFields, except for a file in the exact form
// kxconf wrote before quoted fields were trimmed (one line ended by a single LF; each piece
// between commas either in double quotes, or holding a double quote and written bare with its
// guard tabs). Such a file kept blanks at the ends of its quoted pieces, and they are kept
// here, so that terminals configured earlier still read their record.
QString ConfigRecordText(const QByteArray& fileText);

// Item `item` of an unscrambled record, cut by position.
QString ConfigItemOfRecord(const QString& record, int item);

// Why a record's server item shows that the file is no connection record (damaged, truncated,
// or not written by kxconf): empty, or holding characters no server name has. Unscrambling
// turns any bytes into printable text, so garbage reads as a plausible-looking item otherwise.
// Empty when the item can name a server ("host", "host,port", "host\instance", "sqlite").
QString ConnectionRecordProblem(const QString& server);

}  // namespace kt
