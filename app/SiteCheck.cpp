/*
 * Runs every site check in a fixed order and sends each finding through one `report` lambda, which
 * counts it as passed or failed and prints its line at once. The configuration is read a single
 * time, and that result decides which later checks run: the database file, the connection, the DSN
 * and the per-setting checks. When the connection fails and the offline journal is on, the tables
 * are not probed; instead the check works out whether the terminal would still start offline. The
 * summary line and the exit status both come from the two counters.
 */
#include "app/SiteCheck.h"

#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QFontDatabase>
#include <QTextStream>

#include "app/ConfiguredConnection.h"
#include "app/DatabaseFileCheck.h"
#include "app/DsnRegistration.h"
#include "app/SiteCheckDatabase.h"
#include "base/CheckItem.h"
#include "config/ConfigDir.h"
#include "config/SiteSettings.h"
#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "offline/JournalCheck.h"
#include "offline/OfflineStart.h"
#include "offline/OfflineTexts.h"
#include "offline/RollJournal.h"
#include "print/LabelOutput.h"
#include "print/PrinterCheck.h"
#include "print/SaveFolder.h"
#include "scale/ScaleCheck.h"
#include "terminal/MetricsFileCheck.h"

namespace kt {

// "OK  " carries two trailing spaces to match the width of "FAIL", so the format's own space lines
// every name up in one column, e.g. "OK   scale: ..." and "FAIL scale: ...".
QString CheckLine(const CheckItem& item) {
  return QStringLiteral("%1 %2: %3")
      .arg(item.ok ? QStringLiteral("OK  ") : QStringLiteral("FAIL"), item.name, item.detail);
}

// Goes through the families in order of preference and takes the first one that is both installed
// and listed by Qt as writing Korean. An installed family without Korean support is skipped.
QString InstalledKoreanFont() {
  const QStringList installed = QFontDatabase::families();
  for (const char* wanted :
       {"NanumBarunGothic", "NanumGothic", "NanumSquare", "Noto Sans CJK KR"}) {
    const QString family = QString::fromLatin1(wanted);
    if (installed.contains(family) &&
        QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean))
      return family;
  }
  return QString();
}

int RunSiteCheck(QTextStream& out) {
  int passed = 0, failed = 0;
  // Captures the counters and `out` by reference, so the items handed to CheckDatabase through
  // this lambda are counted as well.
  auto report = [&](const CheckItem& item) {
    // The conditional yields the counter itself as an lvalue, so exactly one of the two counters
    // goes up per item.
    ++(item.ok ? passed : failed);
    out << CheckLine(item) << '\n';
    out.flush();  // the scale may keep the next line waiting a few seconds
  };

  // Root passes where the kiosk user fails (files, the serial port), and a lock file root leaves
  // on the scale's port keeps the kiosk user off it.
  if (::geteuid() == 0)
    out << "warning: run as root; run it as the kiosk user instead: "
           "sudo -u knit-terminal knit-terminal --check\n";
  // Each configuration file is read once, as at start-up, and what was read is checked and used.
  out << "configuration folder " << GetSystemDir() << '\n';
  const Result<ConfigItems> items = ReadConfiguredItems();
  // Holds the record problem, or the read error when reading failed, so it is non-empty in both
  // failure cases; later steps test `items && recordProblem.isEmpty()` to go ahead only on a
  // usable record.
  const QString recordProblem = items ? ConnectionRecordProblem(items->server) : items.error();
  // Exactly one "connection record" line is printed, with the read failure taking precedence over
  // a malformed record, and both over an empty database item.
  if (!items) {
    report({false, QStringLiteral("connection record"), items.error()});
  } else if (!recordProblem.isEmpty()) {
    report({false, QStringLiteral("connection record"),
            QStringLiteral("%1 does not read as a connection record: %2")
                .arg(ConfigFilePath(), recordProblem)});
  } else if (items->database.isEmpty()) {
    report({false, QStringLiteral("connection record"), QStringLiteral("database item empty")});
  } else {
    report({true, QStringLiteral("connection record"),
            QStringLiteral("server %1, user %2, database %3")
                .arg(items->server, items->user, items->database)});
  }

  // The database file is checked only for an embedded server with a usable record and a named
  // database; a remote server has no file to check.
  if (items && recordProblem.isEmpty() && IsEmbeddedServer(items->server) &&
      !items->database.isEmpty())
    report(CheckDatabaseFile(ResolveDatabasePath(items->server, items->database)));

  // Read before the connection, whose failure the journal may carry; reported below in its place.
  const Result<SiteSettings> site = SiteSettings::Read();
  DbConnector connector;
  // When the configuration could not be read, the connection line still appears, as a failure
  // carrying the read error.
  const Status connected =
      items ? ConnectConfiguredDatabase(connector, items.value()) : Status::Failure(items.error());
  report({connected.ok(), QStringLiteral("connection"),
          connected.ok() ? QStringLiteral("connected") : connected.error()});
  if (connected) {
    DbRecordset rs;
    rs.Connection(connector);
    CheckDatabase(rs, QDate::currentDate(), report);
  } else {
    // Takes the place of the per-table and per-routine lines, so a failed connection still shows
    // that those were not checked.
    report({false, QStringLiteral("tables and routines"),
            QStringLiteral("not checked without a connection")});
    if (site && site->offlineJournal) {
      // The database stays a failure here; whether the floor could weigh through it is the news.
      const Result<int> kept =
          MachinesKeptForStart(true, RollJournalPath(), QDateTime::currentDateTime());
      // Counted as a failure even when an offline start would work; the detail reads "1 machine"
      // or "N machines" through Counted.
      report(
          {false, QStringLiteral("database"),
           kept ? QStringLiteral("not reachable, the terminal would start offline with %1 kept")
                      .arg(Counted(kept.value(), QStringLiteral("machine"),
                                   QStringLiteral("machines")))
                : QStringLiteral("not reachable, the terminal would not start: ") + kept.error()});
    }
  }

  // The DSN step runs only on a usable record, with the ODBC folder set just before it.
  if (items && recordProblem.isEmpty()) {
    PointOdbcAtStateFolder();
    report(CheckReportDsn(items.value()));
  }

  // When the site settings cannot be read, one failure line stands in for the scale, label,
  // journal, export-folder and metrics checks, which all need those settings.
  if (!site) {
    report({false, QStringLiteral("site settings"), site.error()});
  } else {
    const QString files = site->files.isEmpty() ? QStringLiteral("none; defaults")
                                                : site->files.join(QStringLiteral(", "));
    // Passes only when reading the settings raised no problems; the detail then lists the files
    // read, and otherwise the problems joined by "; ".
    report({site->problems.isEmpty(), QStringLiteral("site settings"),
            site->problems.isEmpty() ? files : site->problems.join(QStringLiteral("; "))});
    report(CheckScale(site->scalePort));
    report(CheckLabelOutput(LabelOutputFrom(site.value())));
    report(CheckRollJournal(RollJournalPath(), site->offlineJournal));
    report(CheckExportFolder(site->inquiryExportDir));
    report(CheckMetricsFile(site->metricsTextfile));
  }

  const QString font = InstalledKoreanFont();
  report({!font.isEmpty(), QStringLiteral("Korean font"),
          font.isEmpty() ? QStringLiteral("none of NanumBarunGothic, NanumGothic (fonts-nanum)")
                         : font});

  // Example: 20 passed and 2 failed print "2 of 22 checks failed" and return 1.
  if (failed == 0)
    out << "all " << passed << " checks passed\n";
  else
    out << failed << " of " << passed + failed << " checks failed\n";
  out.flush();
  return failed == 0 ? 0 : 1;
}

}  // namespace kt
