/*
 * Decides on each write whether standard error is the journal, by matching $JOURNAL_STREAM's
 * device and inode against fstat of descriptor 2, and gives lines a syslog priority prefix only
 * then. WriteStandardError serves direct writes. RouteMessagesToJournal installs a Qt handler that
 * formats with the message pattern and picks the priority by category. Both paths write the whole
 * message in one fwrite and then flush.
 */
#include "base/JournalStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QList>
#include <cstdio>

namespace kt {

bool StandardErrorIsJournal() {
  const QByteArray stream = qgetenv("JOURNAL_STREAM");
  const QList<QByteArray> parts = stream.split(':');
  // Anything but exactly one colon means not the journal, and so does an unset variable, since
  // splitting an empty text gives one part.
  if (parts.size() != 2) return false;
  bool deviceOk = false, inodeOk = false;
  const qulonglong device = parts[0].toULongLong(&deviceOk);
  const qulonglong inode = parts[1].toULongLong(&inodeOk);
  struct stat st {};
  if (!deviceOk || !inodeOk || ::fstat(STDERR_FILENO, &st) != 0) return false;
  return device == qulonglong(st.st_dev) && inode == qulonglong(st.st_ino);
}

QByteArray JournalPriorityPrefix(QtMsgType type, const char* category) {
  // The two special categories are checked before the type, so kt.journal errors get <2> instead
  // of <3>.
  if (type == QtCriticalMsg && category && qstrcmp(category, kCriticalCategory) == 0) return "<2>";
  if (type == QtInfoMsg && category && qstrcmp(category, kNoticeCategory) == 0) return "<5>";
  switch (type) {
    case QtDebugMsg:
      return "<7>";
    case QtInfoMsg:
      return "<6>";
    case QtWarningMsg:
      return "<4>";
    case QtCriticalMsg:
      return "<3>";
    case QtFatalMsg:
      return "<2>";
  }
  return "<6>";
}

QByteArray PrefixEachLine(const QByteArray& prefix, const QByteArray& text) {
  QByteArray out;
  QByteArray body = text;
  // Dropping one final line feed keeps "a\n" from producing an extra empty prefixed line; "a\n\n"
  // still gives two lines, the second empty.
  if (body.endsWith('\n')) body.chop(1);
  for (const QByteArray& line : body.split('\n')) out += prefix + line + '\n';
  return out;
}

void WriteStandardError(QtMsgType type, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const QByteArray out = StandardErrorIsJournal()
                             ? PrefixEachLine(JournalPriorityPrefix(type), bytes)
                             : PrefixEachLine(QByteArray(), bytes);
  // One write for the whole message, so lines of two threads never interleave.
  std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
  std::fflush(stderr);
}

namespace {

void JournalHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QString line = qFormatLogMessage(type, context, message);
  const QByteArray out =
      PrefixEachLine(JournalPriorityPrefix(type, context.category), line.toUtf8());
  std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
  std::fflush(stderr);
}

}  // namespace

void RouteMessagesToJournal() {
  if (StandardErrorIsJournal()) qInstallMessageHandler(&JournalHandler);
}

}  // namespace kt
