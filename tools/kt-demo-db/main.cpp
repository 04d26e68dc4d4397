// kt-demo-db PATH [--date YYYY/MM/DD] [--force] [--large [--rolls N]] | --help | --version
// Creates an embedded plant database with demonstration data for a job date (default: that of
// the shift now running) and the day before; --large builds the benchmark plant instead, --rolls
// sizes its history.

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "base/ProgramInfo.h"
#include "database/EmbeddedDatabase.h"
#include "terminal/ShiftRule.h"
#include "tools/kt-demo-db/DemoPlant.h"

namespace {

// Printed to standard output by --help, and to standard error after the problem line whenever
// Usage is called.
const char kUsage[] =
    "usage: kt-demo-db PATH [--date YYYY/MM/DD] [--force] [--large [--rolls N]]\n"
    "Creates the embedded plant database PATH with a demonstration plant for the job date\n"
    "(default: the job date of the shift now running) and the day before.\n"
    "  --date YYYY/MM/DD  the job date of the plant\n"
    "  --force            replace PATH when it exists\n"
    "  --large            the benchmark plant: 100 machines in two departments, 5,000 open\n"
    "                     orders, 1,000,000 rolls\n"
    "  --rolls N          with --large: N rolls of history instead\n"
    "  -h, --help         this text\n"
    "  -v, --version      the program's version\n";

// Returns 2, the exit status of every command-line mistake here, so callers can return its result
// directly.
int Usage(const QString& problem) {
  std::fprintf(stderr, "kt-demo-db: %s\n%s", qPrintable(problem), kUsage);
  return 2;
}

// Prints each table's row count after a successful build; a table whose query fails or returns no
// row is skipped without a message.
void PrintCounts(QSqlDatabase& db) {
  QSqlQuery q(db);
  for (const char* table : {"MK_MACHINE", "MK_ROLL_ORDER", "MK_DAY_ORDER", "MK_DAYMAKE", "MK_LOT",
                            "TCFUSER", "MK_JSTYLE", "MK_SHIPMENT"}) {
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) && q.next())
      std::printf("  %-14s %lld\n", table, q.value(0).toLongLong());
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // mid(1) drops the program name. Arguments are read in order, so whichever comes first among
  // --help, --version and a bad argument decides the exit.
  QStringList args = app.arguments().mid(1);
  QString path;
  kt::demo::DemoOptions options;
  bool force = false;
  bool rollsGiven = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
      std::printf("kt-demo-db %s\n", qPrintable(kt::ProgramVersion()));
      return 0;
    } else if (a == QLatin1String("--force")) {
      force = true;
    } else if (a == QLatin1String("--large")) {
      options.large = true;
    } else if (a == QLatin1String("--rolls")) {
      bool number = false;
      // The value is taken from the next argument even when it starts with '-', so "--rolls
      // --large" is rejected as not a number rather than read as two options.
      if (++i >= args.size()) return Usage(QStringLiteral("--rolls needs a number of rolls"));
      // Recorded so the check after the loop can reject --rolls without --large whatever the
      // order; "--rolls 500 --large" is accepted.
      rollsGiven = true;
      options.largeRolls = args[i].toLongLong(&number);
      // Zero and negative counts fail the check just as non-numbers do, so "0" and "-5" both exit
      // with 2.
      if (!number || options.largeRolls < 1) {
        std::fprintf(stderr, "kt-demo-db: --rolls needs a number of rolls above 0: %s\n",
                     qPrintable(args[i]));
        return 2;
      }
    } else if (a == QLatin1String("--date")) {
      if (++i >= args.size()) return Usage(QStringLiteral("--date needs a date YYYY/MM/DD"));
      // Only slashes with four-two-two digits parse, and a month or day out of range also gives an
      // invalid date, so both are rejected below.
      options.jobDate = QDate::fromString(args[i], QStringLiteral("yyyy/MM/dd"));
      if (!options.jobDate.isValid()) {
        std::fprintf(stderr, "kt-demo-db: not a date YYYY/MM/DD: %s\n", qPrintable(args[i]));
        return 2;
      }
    } else if (a.startsWith(QLatin1Char('-'))) {
      return Usage(QStringLiteral("unknown option %1").arg(a));
    } else if (!path.isEmpty()) {
      return Usage(QStringLiteral("one PATH only, not also %1").arg(a));
    } else {
      path = a;
    }
  }
  if (path.isEmpty()) return Usage(QStringLiteral("no PATH given"));
  // Checked after the loop rather than when --rolls is read, so the options may come in any order.
  if (rollsGiven && !options.large) return Usage(QStringLiteral("--rolls goes with --large"));
  // The moment the database is made: no roll is stamped later, and without --date the plant is
  // that of the shift now running (after midnight, the night shift of the day before).
  options.madeAt = QDateTime::currentDateTime();
  if (!options.jobDate.isValid())
    options.jobDate = kt::ParseQueryDate(kt::ShiftAt(options.madeAt).jobDate);

  // Started before the file is created, so the reported seconds cover creation and the build
  // together.
  QElapsedTimer timer;
  timer.start();
  QString error;
  // On failure the program returns before the cleanup below, so without --force an existing file
  // at PATH is never removed.
  if (!kt::CreateEmbeddedDatabase(path, &error,
                                  force ? kt::ExistingFile::Replace : kt::ExistingFile::Refuse)) {
    std::fprintf(stderr, "kt-demo-db: %s%s\n", qPrintable(error),
                 !force && QFileInfo(path).isFile() ? " (use --force to replace it)" : "");
    return 1;
  }
  bool ok = false;
  {
    // The named connection lives in this inner scope so that db is destroyed before removeDatabase
    // runs; Qt warns when a connection is removed while still in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo"));
    db.setDatabaseName(path);
    if (!db.open()) {
      error = QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text());
    } else {
      // ok stays false when open fails; either way error holds the message printed below.
      ok = kt::demo::BuildDemoPlant(db, options, &error);
      if (ok) {
        // elapsed() is in milliseconds, so 12340 ms prints as "12.3 s".
        std::printf("kt-demo-db: %s plant for job date %s in %s (%.1f s)\n",
                    options.large ? "benchmark" : "demo",
                    qPrintable(options.jobDate.toString(QStringLiteral("yyyy/MM/dd"))),
                    qPrintable(path), timer.elapsed() / 1000.0);
        PrintCounts(db);
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("demo"));
  if (!ok) {
    std::fprintf(stderr, "kt-demo-db: %s\n", qPrintable(error));
    // A failed build leaves no database behind: the file and SQLite's -wal and -shm side files are
    // deleted, the empty suffix naming PATH itself.
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    return 1;
  }
  return 0;
}
