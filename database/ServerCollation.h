#pragma once
// Text comparison in the embedded engine as the plant's SQL Server does it: without regard to
// case (as SQLite's NOCASE does for ASCII letters) and with trailing blanks ignored, since the
// server pads the shorter text with blanks before comparing ('A' = 'a  ' is true there; CHAR
// columns come back padded). Every text column of the schema is declared COLLATE NOCASE; this
// gives that name the server's rule on every SQLite connection the program opens, through the
// one SQLite library that both Qt's SQLite driver and the SQLite ODBC driver load. The file
// itself keeps the standard name, so the sqlite3 shell and other tools still open it.
//
// The order is NOCASE's order of the texts without their trailing blanks: the same as NOCASE's
// for every text that does not end in a blank. A key stored with trailing blanks is ordered
// otherwise than a program with SQLite's own NOCASE (the sqlite3 shell) expects, and its
// integrity check then reports that index entry; the terminal trims every value it writes.

namespace kt {

// Registers the rule for every SQLite connection opened from now on in this process. Safe to
// call any number of times; false when the SQLite library refused it.
bool UseServerCollation();

// The comparison itself (SQLite's collation callback form), public for its tests.
int CompareAsServer(void* unused, int length1, const void* text1, int length2, const void* text2);

}  // namespace kt
