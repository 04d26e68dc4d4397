// Standard error as the journal reads it: with $JOURNAL_STREAM naming the stream, every line
// carries its syslog priority, so `journalctl -p warning` finds refused saves and lost scales and
// `-p err` finds failed saves and a lost database; Qt's own warnings too; `-p notice` adds the
// attempts to leave the kiosk. Anywhere else the lines stay as an operator reads them on a
// terminal.

#include <gtest/gtest.h>

#include <QObject>
#include <QRegularExpression>

#include "DbTestSupport.h"
#include "base/JournalStream.h"
#include "base/OperationsLog.h"
#include "database/DbRecordset.h"
#include "support/EventWait.h"
#include "support/StandardErrorCapture.h"

namespace {

using namespace kt;

const RollLogFields kRoll{"M103", "A-03-24030506", "0.9kg", "", "L24001-02", "E3011001"};

// Logs what the floor logs, with standard error taken into a file that $JOURNAL_STREAM names
// (or not), and gives back the lines written.
QStringList LinesLogged(bool streamIsJournal) {
  test::EnsureCoreApplication();
  test::FixtureDb db;
  EXPECT_TRUE(db.ok());
  test::StandardErrorCapture err;
  qputenv("JOURNAL_STREAM", streamIsJournal ? err.StreamId() : QByteArray("8:12345"));
  RouteMessagesToJournal();
  InstallOperationsLogFormat();

  LogRollSaveRefused(kRoll, QStringLiteral("weight not a number in 1.0 to 40.0 kg"));
  LogScaleLost(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("Input/output error"));
  LogRollSaved(kRoll);
  LogExitCodeRefused();
  // The database file goes away under the terminal: the next transaction fails.
  QFile::remove(db.path());
  DbRecordset rs;
  rs.Connection(db.connector());
  EXPECT_FALSE(rs.BeginTrans());
  LogRollSaveFailed(kRoll, rs.LastError());
  LogRollJournalLost(QStringLiteral("journal /var/lib/knit-terminal/roll-journal.db deleted"),
                     {{"M103", "A-03-24030505", "12.35", "12.4", "L24001-02", "E3011001"}});
  // One of Qt's own warnings.
  QObject object;
  QObject::connect(&object, SIGNAL(noSuchSignal()), &object, SLOT(deleteLater()));
  WriteStandardError(QtCriticalMsg, QStringLiteral("knit-terminal: first line\nsecond line"));

  qInstallMessageHandler(nullptr);
  qunsetenv("JOURNAL_STREAM");
  return err.Take().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString LineWith(const QStringList& lines, const QString& text) {
  for (const QString& line : lines)
    if (line.contains(text)) return line;
  return QStringLiteral("<no line with %1>").arg(text);
}

TEST(JournalPriority, EachLineStartsWithItsPriorityWhenStandardErrorIsTheJournal) {
  const QStringList lines = LinesLogged(true);
  const struct {
    const char* text;
    const char* prefix;
  } cases[] = {
      {"roll save refused", "<4>"},
      {"scale lost", "<4>"},
      {"roll save ok", "<6>"},
      {"kt.exit exit code refused", "<5>"},
      {"database statement failed reason=\"database file deleted", "<3>"},
      {"roll save failed", "<3>"},
      {"roll journal lost rolls=1 not_kept=\"M103 A-03-24030505 12.35kg\"", "<2>"},
      {"No such signal", "<4>"},
      {"knit-terminal: first line", "<3>"},
      {"second line", "<3>"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(LineWith(lines, c.text).startsWith(c.prefix))
        << c.text << ": " << LineWith(lines, c.text).toStdString();
  // Every line, not only the ones above: a line without a prefix is filed as info.
  for (const QString& line : lines)
    EXPECT_TRUE(line.contains(QRegularExpression("^<[2-7]>"))) << line.toStdString();
  // The operations log's own format follows the prefix.
  EXPECT_TRUE(
      LineWith(lines, "roll save refused")
          .contains(QRegularExpression("^<4>\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "
                                       "kt\\.roll warning: roll save refused ")));
  EXPECT_TRUE(LineWith(lines, "roll save failed").contains("kt.roll error: roll save failed"));
}

TEST(JournalPriority, LinesStayPlainWhenTheStreamIsNotTheJournal) {
  // A child that inherited $JOURNAL_STREAM but writes to a file or a pipe of its own.
  const QStringList lines = LinesLogged(false);
  ASSERT_FALSE(lines.isEmpty());
  for (const QString& line : lines)
    EXPECT_FALSE(line.contains(QRegularExpression("^<\\d>"))) << line.toStdString();
  EXPECT_EQ(LineWith(lines, "second line"), "second line");
}

}  // namespace
