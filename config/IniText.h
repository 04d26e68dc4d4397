#pragma once
// A small reader for the configuration folder's ini files (KXCONF_VUVU.ini, terminal.ini).
// QSettings is not used: it turns a value with a comma into a list, and printer device texts
// and folder paths hold commas.
//
// Format: "[section]" lines; "key=value" lines; lines starting with ';' or '#' are comments.
// Section and key names match without regard to case. The value is the text after the first
// '=' trimmed of blanks and tabs; a value in double quotes is the text between them, exactly.
// Escapes: \0 is the character 0, \\ a backslash, \" a double quote, \t \r \n as usual; any
// other backslash stands for itself, so "C:\Printers" reads as written.

#include <QByteArray>
#include <QString>
#include <optional>

namespace kt {

// The value of key `key` in section `section` of the file `path`; nullopt when the file, the
// section or the key is missing, or when the path is no regular file of at most kIniFileMaxBytes
// (see base/RegularFile.h). The first matching key wins.
std::optional<QString> ReadIniValue(const QString& path, const QString& section,
                                    const QString& key);

// The same lookup in a file's text already read (UTF-8), for callers that need several values
// of one file.
std::optional<QString> IniValue(const QByteArray& fileText, const QString& section,
                                const QString& key);

}  // namespace kt
