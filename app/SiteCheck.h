#pragma once
// knit-terminal --check: a new site's wiring checked before the first shift, without a window.
// One line per item on `out`, "OK" or "FAIL", what was checked and what was found:
//   the connection record (server, user, database; never the password), the connection and the
//   server's time, every table the terminal uses, the plant's routines, the scale (port opened, a
//   weight line within a few seconds), where labels go, a Korean font.
// Returns the exit status: 0 only when every item passed.

#include <QString>

class QTextStream;

namespace kt {

struct CheckItem;

int RunSiteCheck(QTextStream& out);

// "OK   name: detail" / "FAIL name: detail".
QString CheckLine(const CheckItem& item);

// The first installed family of the ones the screen and the labels ask for that can write Korean;
// empty when there is none.
QString InstalledKoreanFont();

}  // namespace kt
