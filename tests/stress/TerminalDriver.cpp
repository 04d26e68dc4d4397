#include "stress/TerminalDriver.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <cstdio>

#include "base/Clock.h"
#include "config/SiteSettings.h"
#include "config/StateDir.h"
#include "database/DbConnector.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/OperatorStep.h"
#include "gui/support/TerminalFixture.h"
#include "offline/OfflineJournal.h"
#include "offline/OfflineStart.h"
#include "offline/RollJournal.h"
#include "orders/RollNumber.h"
#include "print/LabelFields.h"
#include "rolls/RollNumberCheck.h"
#include "stress/OperatorSteps.h"
#include "stress/StressPlant.h"
#include "stress/TransactionPause.h"
#include "terminal/ShiftRule.h"
#include "terminal/gui/TerminalWindow.h"

namespace kt::stress {

namespace {

class Log {
 public:
  explicit Log(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                   0644)) {}
  ~Log() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  void Write(const char* event, const QString& terminal, const QString& roll) {
    const QByteArray line =
        QByteArray(event) + ' ' + terminal.toUtf8() + ' ' + roll.toUtf8() + '\n';
    if (::write(fd_, line.constData(), size_t(line.size())) != line.size()) std::perror("log");
  }

 private:
  int fd_;
};

bool Saw(const test::MessageBoxGuard& boxes, const QString& text) {
  for (const test::SeenBox& m : boxes.Seen())
    if (m.text == text) return true;
  return false;
}

// What the terminal's operations log said, as far as the runs need it: the reason of the last
// failed save, and the journal's replays, written on to the run's log.
struct OperationsLogTap {
  Log* log = nullptr;
  QString terminal;
  QString lastSaveFailure;
  QtMessageHandler previous = nullptr;
};
OperationsLogTap* tap = nullptr;

// "key=value" or key="value with blanks" of an operations log line.
QString LogValue(const QString& line, const QString& key) {
  const int at = static_cast<int>(line.indexOf(QLatin1Char(' ') + key + QLatin1Char('=')));
  if (at < 0) return {};
  int from = at + static_cast<int>(key.size()) + 2;
  if (from < line.size() && line[from] == QLatin1Char('"')) {
    const int end = static_cast<int>(line.indexOf(QLatin1Char('"'), from + 1));
    return line.mid(from + 1, end < 0 ? -1 : end - from - 1);
  }
  const int end = static_cast<int>(line.indexOf(QLatin1Char(' '), from));
  return line.mid(from, end < 0 ? -1 : end - from);
}

void TapOperationsLog(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (tap && context.category && QLatin1String(context.category) == QLatin1String("kt.roll")) {
    if (text.startsWith(QLatin1String("roll save failed")))
      tap->lastSaveFailure = text;
    else if (text.startsWith(QLatin1String("roll replay ok")) ||
             text.startsWith(QLatin1String("roll replay found-stored")))
      tap->log->Write("replayed", tap->terminal, LogValue(text, QStringLiteral("roll")));
    else if (text.startsWith(QLatin1String("roll replay renumbered")))
      tap->log->Write("renumbered", tap->terminal,
                      LogValue(text, QStringLiteral("roll")) + QLatin1Char('>') +
                          LogValue(text, QStringLiteral("new_roll")));
  }
  if (tap && tap->previous) tap->previous(type, context, text);
}

// Whether the database holds the roll number now (another terminal's roll); a failed look is
// no proof of that.
bool NumberStored(DbRecordset& rs, const QString& jobDate, const QString& rollNo) {
  const Result<RollNumberState> state = CheckRollNumberFree(rs, kMachCode, jobDate, rollNo);
  return state && state.value() == RollNumberState::Taken;
}

// The job date a journalled terminal works on, kept in the state folder beside the journal.
class JobDay {
 public:
  explicit JobDay(bool kept)
      : path_(kept ? QDir(TerminalStateDir()).filePath(QStringLiteral("stress-job-day"))
                   : QString()) {}
  QDateTime Shift() {
    QFile f(path_);
    kept_ = !path_.isEmpty() && f.open(QIODevice::ReadOnly) ? f.readAll().toInt() : 0;
    return FirstShift().addDays(kept_);
  }
  // The job date of the board an order was picked from: the shift the terminal works in.
  void Keep(const QDate& jobDate) {
    const qint64 days = FirstShift().date().daysTo(jobDate);
    if (path_.isEmpty() || !jobDate.isValid() || days == kept_) return;
    QFile f(path_);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray::number(days)) > 0)
      kept_ = days;
  }

 private:
  QString path_;
  qint64 kept_ = 0;
};

}  // namespace

int RunTerminalDriver(const DriverOptions& o) {
  Log log(o.log);
  if (!log.ok()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(o.log));
    return 2;
  }
  // A terminal keeps files of its own (the labels it owes) in its state folder: each of the run's
  // terminals gets one beside the run's files, not the machine's /var/lib/knit-terminal.
  if (qEnvironmentVariableIsEmpty("STATE_DIRECTORY") &&
      qEnvironmentVariableIsEmpty("KT_CONFIG_DIR"))
    qputenv("STATE_DIRECTORY",
            QFile::encodeName(QFileInfo(o.log).dir().filePath(QStringLiteral("state-") + o.name)));
  OperationsLogTap logTap{&log, o.name, {}, nullptr};
  tap = &logTap;
  logTap.previous = qInstallMessageHandler(TapOperationsLog);
  if (o.pauseInTransactionMs > 0)
    PauseInsideTransactions(o.pauseInTransactionMs,
                            [&log, &o](const QString& roll) { log.Write("insert", o.name, roll); });
  DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(o.database);
  const bool connected = connector.Connect();
  if (!connected && !o.journal) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(o.name), qPrintable(connector.LastError()));
    return 2;
  }
  SiteSettings site;
  site.scalePort = QDir(o.labels).filePath(QStringLiteral("no-scale"));
  site.printerPdfDir = o.labels;
  site.localIp = QStringLiteral("10.1.2.164");
  site.offlineJournal = o.journal;
  // A terminal started again goes on in the shift its predecessor worked in, as on the floor.
  JobDay day(o.journal);
  FixedClock clock(day.Shift());
  // Without its database the terminal starts as the program does: offline on the boards the
  // journal kept for the shift, or not at all.
  if (!connected) {
    const Result<int> kept = MachinesKeptForStart(true, RollJournalPath(), clock.Now());
    if (!kept) {
      log.Write("start-refused", o.name, QStringLiteral("-"));
      std::fprintf(stderr, "%s: %s\n", qPrintable(o.name), qPrintable(kept.error()));
      return 2;
    }
  }
  TerminalWindow window(connector, site, clock);
  if (!connected && window.Journal()) window.Journal()->StartOffline();
  log.Write(connected ? "started" : "started-offline", o.name, QStringLiteral("-"));
  window.SetLabelWaitSeconds(0);
  if (o.shown) window.show();
  window.Activate();
  window.TimerTick();
  TerminalWidgets& w = window.Widgets();
  test::MessageBoxGuard boxes(QMessageBox::Yes);
  test::OperatorDriver op(window);
  if (o.journal && !window.Journal()) {
    std::fprintf(stderr, "%s: the roll journal did not open\n", qPrintable(o.name));
    return 2;
  }

  int saved = 0, attempts = 0, pickFailures = 0;
  while (saved < o.saves && attempts < o.maxAttempts) {
    // The journal's replay runs on the window's timer, between the operator's presses.
    QCoreApplication::processEvents();
    boxes.ClearSeen();
    if (!test::PickOrder(op, window, kDept, kMachName, kOrderSerial)) {
      const QString refused = test::OperatorStep::TakeLastRefusal();
      if (Saw(boxes, kRollNumbersFullText)) {
        // The day's 99 numbers are used: the terminal works on into the next job date.
        const QDateTime next = clock.Now().addDays(1);
        if (next.date() >= FirstShift().date().addDays(kScheduledDays)) break;
        clock.Set(next);
        continue;
      }
      if (o.journal) {
        // The database is away and this board was never kept: wait for it as an operator would.
        QThread::msleep(50);
        continue;
      }
      if (!refused.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(o.name), qPrintable(refused));
      log.Write("pick-failed", o.name, window.DbRs().LastError().simplified().replace(' ', '_'));
      if (++pickFailures > 20) return 2;
      continue;
    }
    pickFailures = 0;
    const QString jobDate = w.topBar.LBLDATE->text().trimmed();
    day.Keep(ParseQueryDate(jobDate));
    const QString rollNo = w.entry.LBLROLL_NO->text().trimmed();
    QString roll = jobDate + QLatin1Char('|') + rollNo;
    QString weight = QStringLiteral("12.35");
    if (o.weightBase > 0) {
      const int hundredths = o.weightBase + attempts;
      weight = QStringLiteral("%1.%2")
                   .arg(hundredths / 100)
                   .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
      roll += QLatin1Char('|') + weight;
    }
    test::ScaleShows(w, weight + QStringLiteral("kg"));
    ++attempts;
    log.Write("try", o.name, roll);
    boxes.ClearSeen();
    logTap.lastSaveFailure.clear();
    w.entry.BTNSAVE->click();
    if (boxes.Seen().empty()) {
      ++saved;
      const bool labelled =
          QFile::exists(QDir(o.labels).filePath(LabelPdfFileName(w.entry.LBLROLL_NO->text())));
      log.Write(labelled ? "saved" : "saved-without-label", o.name, roll);
      if (o.afterSave) o.afterSave(saved);
      continue;
    }
    // Why the save was refused, as the terminal's operations log gave it.
    const QString why = logTap.lastSaveFailure;
    if (why.contains(QLatin1String("locked"), Qt::CaseInsensitive) ||
        why.contains(QLatin1String("busy"), Qt::CaseInsensitive))
      log.Write("refused-locked", o.name, roll);
    else if (why.contains(QLatin1String("already stored")) &&
             NumberStored(window.DbRs(), jobDate, rollNo))
      log.Write("refused-taken", o.name, roll);
    else
      log.Write("refused-other", o.name, roll);
  }
  if (o.drain && window.Journal()) {
    // Sent, or refused for want of a free number (kept for booking by hand): nothing waits.
    auto waiting = [&window] {
      const auto unsent = window.Journal()->Store().Unsent();
      return !unsent || !unsent->empty();
    };
    QDeadlineTimer deadline(60000);
    while (waiting() && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(20);
    }
    if (waiting()) return 2;
  }
  tap = nullptr;
  qInstallMessageHandler(logTap.previous);
  return saved >= o.saves ? 0 : 2;
}

}  // namespace kt::stress
