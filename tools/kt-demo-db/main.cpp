// kt-demo-db PATH [--date YYYY/MM/DD] [--force] [--large] | --help | --version
// Creates an embedded plant database with demonstration data for a job date (default today)
// and the day before; --large builds the benchmark plant instead.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "app/ProgramInfo.h"
#include "database/EmbeddedDatabase.h"
#include "tools/kt-demo-db/DemoPlant.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: kt-demo-db PATH [--date YYYY/MM/DD] [--force] [--large]\n");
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
  QCommandLineParser cli;
  kt::DescribeProgram(cli, QStringLiteral("kt-demo-db"),
                      QStringLiteral("Creates an embedded plant database with demonstration data for a job date "
                                     "and the day before."));
  cli.addPositionalArgument(QStringLiteral("PATH"), QStringLiteral("The database file to create."));
  const QCommandLineOption dateOption(QStringLiteral("date"), QStringLiteral("Job date (default today)."),
                                      QStringLiteral("YYYY/MM/DD"));
  const QCommandLineOption forceOption(QStringLiteral("force"), QStringLiteral("Replace an existing file."));
  const QCommandLineOption largeOption(QStringLiteral("large"), QStringLiteral("Build the benchmark plant instead."));
  cli.addOptions({dateOption, forceOption, largeOption});
  if (!cli.parse(app.arguments())) {
    std::fprintf(stderr, "kt-demo-db: %s\n", qPrintable(cli.errorText()));
    return Usage();
  }
  if (cli.isSet(QStringLiteral("help")) || cli.isSet(QStringLiteral("help-all"))) {
    std::printf("%s", qPrintable(cli.helpText()));
    return 0;
  }
  if (cli.isSet(QStringLiteral("version"))) {
    std::printf("kt-demo-db %s\n", qPrintable(kt::ProgramVersion()));
    return 0;
  }
  if (cli.positionalArguments().size() != 1) return Usage();
  const QString path = cli.positionalArguments().first();
  kt::demo::DemoOptions options;
  options.large = cli.isSet(largeOption);
  const bool force = cli.isSet(forceOption);
  if (cli.isSet(dateOption)) {
    options.jobDate = QDate::fromString(cli.value(dateOption), QStringLiteral("yyyy/MM/dd"));
    if (!options.jobDate.isValid()) {
      std::fprintf(stderr, "kt-demo-db: not a date YYYY/MM/DD: %s\n", qPrintable(cli.value(dateOption)));
      return 2;
    }
  }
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
