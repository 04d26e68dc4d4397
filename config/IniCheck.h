#pragma once
// Whether a configuration file reads as an ini file at all. The reader (IniValue) passes over
// lines it does not understand, so a file that is something else (a binary, a file in another
// encoding, a "key: value" file pasted from elsewhere) would silently give the built-in
// defaults; these are the reasons to say so.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kt {

// One text per problem, "line N: why" (lines counted from 1), or one text for a file that is not
// UTF-8 text. Empty for a readable ini file: blank lines, comments (';' or '#'), "[section]"
// lines and "key=value" lines only, each key once in its section. A key given more than once
// (in one section or in two of the same name; case does not count) is named after the rest as
// "[offline] journal given twice, line 12 used": the first is the one read.
QStringList IniProblems(const QByteArray& fileText);

}  // namespace kt
