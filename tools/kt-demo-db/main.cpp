// kt-demo-db PATH [--date YYYY/MM/DD] [--force] [--large [--rolls N]]
// Creates an embedded plant database with demonstration data for a job date (default today)
// and the day before; --large builds the benchmark plant instead, --rolls sizes its history.

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "database/EmbeddedDatabase.h"
#include "tools/kt-demo-db/DemoPlant.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: kt-demo-db PATH [--date YYYY/MM/DD] [--force] [--large [--rolls N]]\n");
  return 2;
}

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
  QStringList args = app.arguments().mid(1);
  QString path;
  kt::demo::DemoOptions options;
  bool force = false;
  bool rollsGiven = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--force")) {
      force = true;
    } else if (a == QLatin1String("--large")) {
      options.large = true;
    } else if (a == QLatin1String("--rolls")) {
      bool number = false;
      if (++i >= args.size()) return Usage();
      rollsGiven = true;
      options.largeRolls = args[i].toLongLong(&number);
      if (!number || options.largeRolls < 1) {
        std::fprintf(stderr, "kt-demo-db: --rolls needs a number of rolls above 0: %s\n", qPrintable(args[i]));
        return 2;
      }
    } else if (a == QLatin1String("--date")) {
      if (++i >= args.size()) return Usage();
      options.jobDate = QDate::fromString(args[i], QStringLiteral("yyyy/MM/dd"));
      if (!options.jobDate.isValid()) {
        std::fprintf(stderr, "kt-demo-db: not a date YYYY/MM/DD: %s\n", qPrintable(args[i]));
        return 2;
      }
    } else if (a.startsWith(QLatin1String("--")) || !path.isEmpty()) {
      return Usage();
    } else {
      path = a;
    }
  }
  if (path.isEmpty() || (rollsGiven && !options.large)) return Usage();
  if (!options.jobDate.isValid()) options.jobDate = QDate::currentDate();

  QElapsedTimer timer;
  timer.start();
  QString error;
  if (!kt::CreateEmbeddedDatabase(path, &error,
                                  force ? kt::ExistingFile::Replace : kt::ExistingFile::Refuse)) {
    std::fprintf(stderr, "kt-demo-db: %s%s\n", qPrintable(error),
                 QFile::exists(path) ? " (use --force to replace it)" : "");
    return 1;
  }
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo"));
    db.setDatabaseName(path);
    if (!db.open()) {
      error = db.lastError().text();
    } else {
      ok = kt::demo::BuildDemoPlant(db, options, &error);
      if (ok) {
        std::printf("kt-demo-db: %s plant for job date %s in %s (%.1f s)\n",
                    options.large ? "benchmark" : "demo",
                    qPrintable(options.jobDate.toString(QStringLiteral("yyyy/MM/dd"))), qPrintable(path),
                    timer.elapsed() / 1000.0);
        PrintCounts(db);
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("demo"));
  if (!ok) {
    std::fprintf(stderr, "kt-demo-db: %s\n", qPrintable(error));
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
    return 1;
  }
  return 0;
}
