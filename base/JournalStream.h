#pragma once
// Standard error as systemd's journal reads it. Under a service systemd connects standard error
// to the journal and says so in $JOURNAL_STREAM ("device:inode" of that stream). The journal
// stores every line at the priority given by a "<N>" prefix (sd-daemon(3)) and at info without
// one, so `journalctl -p warning` finds warnings and errors only when each line carries its
// prefix. On a terminal or in a file the lines stay plain.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace kt {

// True when $JOURNAL_STREAM names the file standard error is open on (checked once per call;
// a child that inherited the variable but writes elsewhere is not fooled).
bool StandardErrorIsJournal();

// The logging category whose errors are the terminal's worst, rolls lost with its roll journal or
// in a damaged database file: written at syslog's critical priority, so `journalctl -p crit`
// shows them alone.
inline constexpr char kCriticalCategory[] = "kt.journal";

// The logging category of attempts to leave the kiosk: its info lines are written at syslog's
// notice priority, above the floor's everyday lines, so IT finds them with `journalctl -p notice`.
inline constexpr char kNoticeCategory[] = "kt.exit";

// The syslog priority of a Qt message type: "<3>" critical (errors), "<4>" warning, "<6>" info,
// "<7>" debug, "<2>" fatal and the errors of kCriticalCategory, "<5>" the info of kNoticeCategory.
QByteArray JournalPriorityPrefix(QtMsgType type, const char* category = nullptr);

// `text` with `prefix` in front of each of its lines, ending in a line feed.
QByteArray PrefixEachLine(const QByteArray& prefix, const QByteArray& text);

// Writes `text` (one or more lines) to standard error at once, each line with the priority of
// `type` when standard error is the journal, and flushes.
void WriteStandardError(QtMsgType type, const QString& text);

// Qt's messages (ours and Qt's own warnings) go to standard error through WriteStandardError,
// formatted by the message pattern in force; nothing changes when standard error is not the
// journal.
void RouteMessagesToJournal();

}  // namespace kt
