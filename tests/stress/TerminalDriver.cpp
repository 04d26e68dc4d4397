#include "stress/TerminalDriver.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "base/Clock.h"
#include "config/SiteSettings.h"
#include "database/DbConnector.h"
#include "gui/support/TerminalFixture.h"
#include "orders/RollNumber.h"
#include "print/LabelFields.h"
#include "stress/MessageBoxCatcher.h"
#include "stress/OperatorSteps.h"
#include "stress/StressPlant.h"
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

bool Saw(const test::MessageBoxCatcher& catcher, const QString& text) {
  for (const test::SeenMessage& m : catcher.Seen())
    if (m.text == text) return true;
  return false;
}

}  // namespace

int RunTerminalDriver(const DriverOptions& o) {
  Log log(o.log);
  if (!log.ok()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(o.log));
    return 2;
  }
  DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(o.database);
  if (!connector.Connect()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(o.name), qPrintable(connector.LastError()));
    return 2;
  }
  SiteSettings site;
  site.scalePort = QDir(o.labels).filePath(QStringLiteral("no-scale"));
  site.printerPdfDir = o.labels;
  site.localIp = QStringLiteral("10.1.2.164");
  FixedClock clock(FirstShift());
  TerminalWindow window(connector, site, clock);
  window.SetLabelWaitSeconds(0);
  window.Activate();
  window.TimerTick();
  TerminalWidgets& w = window.Widgets();
  test::MessageBoxCatcher catcher(QMessageBox::Yes);

  int saved = 0, attempts = 0, pickFailures = 0;
  while (saved < o.saves && attempts < o.maxAttempts) {
    catcher.Clear();
    if (!test::PickOrder(w, kDept, kMachName, kOrderSerial)) {
      if (Saw(catcher, kRollNumbersFullText)) {
        // The day's 99 numbers are used: the terminal works on into the next job date.
        const QDateTime next = clock.Now().addDays(1);
        if (next.date() >= FirstShift().date().addDays(kScheduledDays)) break;
        clock.Set(next);
        continue;
      }
      log.Write("pick-failed", o.name, window.DbRs().LastError().simplified().replace(' ', '_'));
      if (++pickFailures > 20) return 2;
      continue;
    }
    pickFailures = 0;
    const QString roll = w.topBar.LBLDATE->text().trimmed() + QLatin1Char('|') +
                         w.entry.LBLROLL_NO->text().trimmed();
    test::ScaleShows(w, QStringLiteral("12.35kg"));
    ++attempts;
    log.Write("try", o.name, roll);
    catcher.Clear();
    w.entry.BTNSAVE->click();
    if (catcher.Seen().empty()) {
      ++saved;
      const bool labelled =
          QFile::exists(QDir(o.labels).filePath(LabelPdfFileName(w.entry.LBLROLL_NO->text())));
      log.Write(labelled ? "saved" : "saved-without-label", o.name, roll);
      continue;
    }
    // Why the save was refused, as the record set tells it.
    const QString why = window.DbRs().LastError();
    if (why.contains(QLatin1String("locked"), Qt::CaseInsensitive) ||
        why.contains(QLatin1String("busy"), Qt::CaseInsensitive))
      log.Write("refused-locked", o.name, roll);
    else if (why.isEmpty())
      log.Write("refused-taken", o.name, roll);
    else
      log.Write("refused-other", o.name, roll);
  }
  return saved >= o.saves ? 0 : 2;
}

}  // namespace kt::stress
