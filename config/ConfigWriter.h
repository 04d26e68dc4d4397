#pragma once
// Building and writing the scrambled configuration record (used by kxconf; the terminal itself
// only reads it).

#include <QByteArray>
#include <QString>

#include "base/Result.h"

namespace kt {

struct ConfigRecordValues {
  QString server, user, password, database;
};

// Why `value` cannot be stored as an item (empty when it can): more than 30 characters, a
// character outside printable ASCII, or a blank at either end (the reader trims those away).
// `label` names the value in the message; the value itself never appears in it.
QString ConfigValueProblem(const QString& label, const QString& value);

// Marker "K" then the four values, each padded with blanks to 30 characters.
QString BuildConfigRecord(const ConfigRecordValues& values);

// File text that JoinConfigFields reads back as exactly `scrambled` (printable ASCII): the text
// is cut at its commas (the reader puts them back between fields) and each piece is written bare,
// with a tab before it when it starts with a blank or a double quote and after it when it ends
// with a blank (tabs are kept by the reader and dropped by unscrambling without using a random
// value). Every printable text can be written this way; the result is still read back and
// checked, and a mismatch is a failure.
Result<QByteArray> EncodeConfigFileText(const QString& scrambled);

// The whole file content for `values` (scrambled, encoded, ending in a line end).
Result<QByteArray> ConfigFileContent(const ConfigRecordValues& values);

// Writes `content` to dir/KXCONF_VUVU.DAT with mode 0600 (0640 in a set-group-ID folder, whose
// group then reads it), creating the folder; the file is
// replaced in one step so a terminal starting meanwhile never reads half a record.
// A failure names the file.
Status WriteConfigFile(const QString& dir, const QByteArray& content);

// ConfigFileContent(values) written with WriteConfigFile.
Status WriteConfigRecord(const QString& dir, const ConfigRecordValues& values);

}  // namespace kt
