// knit-terminal --check, run as plant IT runs it: against the demo configuration with the scale
// simulator on its link (everything passes, exit 0), and against configurations broken the ways
// sites break (every broken item named, the rest still checked, exit 1). The password never shows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <csignal>

#include "DbTestSupport.h"
#include "app/SiteCheckDatabase.h"
#include "database/DbRecordset.h"
#include "support/EventWait.h"
#include "support/Pty.h"

namespace {

// Written into the record through kxconf's standard input; every test checks that the report never
// contains it.
const QString kPassword = QStringLiteral("s3cret-pw");

QString Program(const char* name) {
  return qEnvironmentVariable("KT_BUILD_DIR") + QLatin1Char('/') + QLatin1String(name);
}

// One run's exit status and its combined output, with lookups by the report's item names.
struct CheckRun {
  int status = -1;
  QString out;
  // Empty lines are dropped, so a trailing newline adds no line.
  QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
  // The line about `item`, e.g. "table MK_BUYER".
  QString line(const QString& item) const {
    // Both status prefixes, "OK   " and "FAIL ", are five characters long, so mid(5) starts every
    // line at its item name.
    for (const QString& l : lines())
      if (l.mid(5).startsWith(item + QLatin1Char(':'))) return l;
    return QStringLiteral("<no line for %1>").arg(item);
  }
};

// Standard output comes first, then standard error. The status is -1 when the program did not end
// normally.
CheckRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                    const QByteArray& input = {}) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  // Closing the write channel after the input lets a program that reads standard input, such as
  // kxconf reading the password, see the end of its input.
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A configuration folder like `make demo` writes: demo database, connection record, terminal.ini.
class SiteFolder {
 public:
  SiteFolder() {
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("KT_CONFIG_DIR"), dir_.path());
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QDir(dir_.path()).mkpath(QStringLiteral("labels"));
    // The && stops at the first failure, so kxconf never runs when the demo database could not be
    // made. Either failure leaves ok_ false. The database name is relative and is resolved by the
    // program itself.
    ok_ = RunProgram(Program("kt-demo-db"), {Path("plant.db")}, env_).status == 0 &&
          RunProgram(Program("kxconf"),
                     {"write", "--server", "sqlite", "--user", "demo", "--database", "plant.db"},
                     env_, kPassword.toUtf8() + "\n")
                  .status == 0;
  }
  bool ok() const { return ok_; }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QProcessEnvironment& Env() { return env_; }
  void WriteIni(const QString& text) {
    QFile f(Path("terminal.ini"));
    // A failed open or an empty write clears ok_, and ok_ never becomes true again.
    ok_ = ok_ && f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) > 0;
  }
  // SQLite statements on the demo database.
  void Damage(const QStringList& statements) {
    {
      // The handle and its query live in an inner scope, so they are gone before removeDatabase,
      // which Qt requires of a named connection.
      QSqlDatabase db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
      db.setDatabaseName(Path("plant.db"));
      ok_ = ok_ && db.open();
      QSqlQuery q(db);
      for (const QString& s : statements) ok_ = ok_ && q.exec(s);
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
  }
  CheckRun Check() { return RunProgram(Program("knit-terminal"), {"--check"}, env_); }

 private:
  QTemporaryDir dir_;
  QProcessEnvironment env_;
  bool ok_ = false;
};

TEST(SiteCheck, DemoSiteWithTheScaleSimulatorPasses) {
  kt::test::EnsureCoreApplication();
  SiteFolder site;
  ASSERT_TRUE(site.ok());
  QProcess sim;
  sim.start(Program("kt-scale-sim"),
            {"--link", site.Path("scale"), "--interval-ms", "50", "--weights", "12.35"});
  ASSERT_TRUE(sim.waitForStarted());
  // Waits for the simulator's first output line, so the link exists before the check opens it.
  ASSERT_TRUE(kt::test::WaitFor([&] { return sim.canReadLine(); }));
  site.WriteIni(
      QStringLiteral("[scale]\nport=%1\n[printer]\npdf_dir=%2\n[inquiry]\nexport_dir=%3\n")
          .arg(site.Path("scale"), site.Path("labels"), site.Path("exports/2024")));

  // The simulator is stopped only after the check, so the scale probe reads live lines.
  const CheckRun run = site.Check();
  ::kill(pid_t(sim.processId()), SIGTERM);
  sim.waitForFinished(3000);

  EXPECT_EQ(run.status, 0) << run.out.toStdString();
  EXPECT_EQ(run.line("connection record"),
            "OK   connection record: server sqlite, user demo, database plant.db");
  EXPECT_EQ(run.line("database file"),
            "OK   database file: " + site.Path("plant.db") + ", can be written");
  for (const char* item :
       {"connection", "server time", "table MK_DAYMAKE", "table MK_ROLL_ORDER",
        "table MK_DAY_ORDER", "table MK_BUYER", "routine DBO.MAKE_JAN",
        "routine CHK_LOT_NO_PASS_COM_MULTI", "routine FJFQ0107_4", "labels", "Korean font"})
    EXPECT_TRUE(run.line(item).startsWith("OK ")) << run.line(item).toStdString();
  EXPECT_EQ(run.line("inquiry export folder"),
            "OK   inquiry export folder: " + site.Path("exports/2024"));
  EXPECT_EQ(run.line("metrics file"), "OK   metrics file: not set");
  // The server time must end in a full yyyy-MM-dd hh:mm:ss timestamp.
  EXPECT_TRUE(run.line("server time")
                  .contains(QRegularExpression(": \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")));
  // The simulator settles from 0 to 12.35 kg: the reading is one of its lines, with its state.
  EXPECT_TRUE(run.line("scale " + site.Path("scale"))
                  .contains(QRegularExpression(
                      "^OK   .*: reading \"\\+ +\\d+\\.\\d\\dkg\", (stable|moving)$")))
      << run.out.toStdString();
  // The number of checks is not pinned, only that all of them passed.
  EXPECT_TRUE(run.out.contains(QRegularExpression("all \\d+ checks passed")))
      << run.out.toStdString();
  EXPECT_FALSE(run.out.contains(kPassword));
}

// The metrics file's line, and the system's reasons in English on a PC that runs in Korean: the
// check is run under a Korean locale made for the test (localedef, Debian package locales).
TEST(SiteCheck, MetricsFileLineWithTheSystemsReasonInEnglish) {
  kt::test::EnsureCoreApplication();
  SiteFolder site;
  ASSERT_TRUE(site.ok());
  QTemporaryDir locales;
  // localedef builds ko_KR into a temporary folder, and LOCPATH below points the C library at it,
  // so the machine needs no installed Korean locale.
  ASSERT_EQ(QProcess::execute("localedef",
                              {"-i", "ko_KR", "-f", "UTF-8", locales.filePath("ko_KR.UTF-8")}),
            0)
      << "localedef and the ko_KR locale source (Debian package locales) are needed";
  QProcessEnvironment& env = site.Env();
  env.insert("LOCPATH", locales.path());
  env.insert("LC_ALL", "ko_KR.UTF-8");
  env.insert("LANG", "ko_KR.UTF-8");
  // The same environment makes the system's own programs speak Korean.
  QProcess ls;
  ls.setProcessEnvironment(env);
  ls.start("ls", {site.Path("missing")});
  ASSERT_TRUE(ls.waitForFinished(10000));
  // Proves that the locale really took effect: ls's error carries Hangul, so the English reasons
  // asserted below come from the check choosing English and not from a missing locale.
  ASSERT_TRUE(
      QString::fromUtf8(ls.readAllStandardError()).contains(QRegularExpression("\\p{Hangul}")));

  const QString missing = site.Path("missing/knit-terminal.prom");
  const QString file = site.Path("plant.db");
  const QString fifo = site.Path("knit-terminal.prom");
  // A named pipe at the metrics path. The expected line says the check leaves it as it is instead
  // of writing into it.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  const struct {
    QString textfile;
    QString line;
  } cases[] = {
      {missing, "FAIL metrics file: " + missing + ": folder " + site.Path("missing") +
                    ": No such file or directory"},
      {file + "/knit.prom",
       "FAIL metrics file: " + file + "/knit.prom: " + file + " is not a folder"},
      {fifo, "FAIL metrics file: " + fifo + " is a FIFO, not a regular file; left as it is"},
      {site.Path("knit.prom"), "OK   metrics file: " + site.Path("knit.prom")},
  };
  // The same folder is reused: each case rewrites terminal.ini and runs the check again.
  for (const auto& c : cases) {
    site.WriteIni("[metrics]\ntextfile=" + c.textfile + "\n");
    const CheckRun run = site.Check();
    EXPECT_EQ(run.line("metrics file").toStdString(), c.line.toStdString())
        << run.out.toStdString();
  }
}

TEST(SiteCheck, BrokenSiteNamesEachBrokenItemAndFails) {
  kt::test::EnsureCoreApplication();
  SiteFolder site;
  ASSERT_TRUE(site.ok());
  // Three kinds of damage to the demo database: a missing table, a missing column and a missing
  // routine row.
  site.Damage({"DROP TABLE MK_BUYER", "ALTER TABLE MK_DAYMAKE DROP COLUMN INS_SCODE",
               "DELETE FROM KT_ROUTINE WHERE NAME = 'FJFQ0107_4'"});
  // No one writes to this pty, so the scale probe waits and reports that no line came in time.
  kt::test::Pty silentScale;  // plugged in, switched off
  ASSERT_TRUE(silentScale.ok());
  // The export folder would have to be made inside a regular file.
  site.WriteIni(
      QStringLiteral("[scale]\nport=%1\n[printer]\npdf_dir=%2\n[inquiry]\nexport_dir=%3\n")
          .arg(silentScale.slavePath(), site.Path("no-such-folder"),
               site.Path("terminal.ini/exports")));
  // A machine without any font a Korean screen can use.
  QFile fonts(site.Path("fonts.conf"));
  ASSERT_TRUE(fonts.open(QIODevice::WriteOnly));
  fonts.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  fonts.close();
  // Fontconfig reads this empty configuration in place of the system's, so no font can be found.
  site.Env().insert(QStringLiteral("FONTCONFIG_FILE"), site.Path("fonts.conf"));

  const CheckRun run = site.Check();
  EXPECT_EQ(run.status, 1) << run.out.toStdString();
  const struct {
    const char* item;
    const char* reason;
  } failures[] = {
      {"table MK_BUYER", "no such table"},
      {"table MK_DAYMAKE", "INS_SCODE"},
      {"routine FJFQ0107_4", "FJFQ0107_4"},
      {"labels", "does not exist"},
      {"Korean font", "fonts-nanum"},
      {"inquiry export folder", "terminal.ini is a file, not a folder; the save dialogs start in"},
  };
  for (const auto& f : failures) {
    EXPECT_TRUE(run.line(f.item).startsWith("FAIL ")) << run.line(f.item).toStdString();
    EXPECT_TRUE(run.line(f.item).contains(f.reason)) << run.line(f.item).toStdString();
  }
  EXPECT_TRUE(run.line("scale " + silentScale.slavePath()).startsWith("FAIL "))
      << run.out.toStdString();
  EXPECT_TRUE(run.line("scale " + silentScale.slavePath()).contains("no line within"));
  // The undamaged items are still checked and pass, so one failure does not stop the rest.
  for (const char* item : {"connection", "table MK_ROLL_ORDER", "routine DBO.MAKE_JAN"})
    EXPECT_TRUE(run.line(item).startsWith("OK ")) << run.line(item).toStdString();
  // Seven failures: the six listed items plus the scale.
  EXPECT_TRUE(run.out.contains("7 of ")) << run.out.toStdString();
  EXPECT_FALSE(run.out.contains(kPassword));
}

// Under the service the record's relative name is a file of the state folder systemd hands over,
// not of the configuration folder the kiosk user cannot write; the check says which file it means.
TEST(SiteCheck, RelativeDatabaseIsTheStateFoldersFile) {
  kt::test::EnsureCoreApplication();
  SiteFolder site;
  ASSERT_TRUE(site.ok());
  QTemporaryDir state;
  // The database is moved out of the configuration folder, so a pass can only come from the file
  // in STATE_DIRECTORY.
  ASSERT_TRUE(QFile::rename(site.Path("plant.db"), state.filePath("plant.db")));
  site.Env().insert(QStringLiteral("STATE_DIRECTORY"), state.path());
  CheckRun run = site.Check();
  EXPECT_EQ(run.line("database file"),
            "OK   database file: " + state.filePath("plant.db") + ", can be written");
  EXPECT_TRUE(run.line("connection").startsWith("OK ")) << run.out.toStdString();
  EXPECT_TRUE(run.line("table MK_DAYMAKE").startsWith("OK ")) << run.out.toStdString();

  QTemporaryDir emptyState;
  site.Env().insert(QStringLiteral("STATE_DIRECTORY"), emptyState.path());
  // With an empty state folder, the same relative name points at a file that does not exist there,
  // and the connection fails with it.
  run = site.Check();
  EXPECT_EQ(run.line("database file"),
            "FAIL database file: " + emptyState.filePath("plant.db") + ": does not exist");
  EXPECT_TRUE(run.line("connection").startsWith("FAIL ")) << run.out.toStdString();
  EXPECT_EQ(run.status, 1);
}

TEST(SiteCheck, WithoutRecordOrDevicesNothingPasses) {
  kt::test::EnsureCoreApplication();
  QTemporaryDir empty;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KT_CONFIG_DIR"), empty.path());
  QFile ini(empty.filePath("terminal.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // A port and a printer that cannot exist, in a folder without a connection record.
  ini.write("[scale]\nport=/dev/kt-no-such-port\n[printer]\nname=kt-no-such-printer\n");
  ini.close();

  const CheckRun run = RunProgram(Program("knit-terminal"), {"--check"}, env);
  EXPECT_EQ(run.status, 1);
  for (const char* item : {"connection record", "connection", "tables and routines"})
    EXPECT_TRUE(run.line(item).startsWith("FAIL ")) << run.line(item).toStdString();
  // The failing record line names the file it looked for.
  EXPECT_TRUE(run.line("connection record").contains("KXCONF_VUVU.DAT")) << run.out.toStdString();
  EXPECT_TRUE(run.line("scale /dev/kt-no-such-port").startsWith("FAIL ")) << run.out.toStdString();
  EXPECT_TRUE(run.line("printer kt-no-such-printer").startsWith("FAIL ")) << run.out.toStdString();
}

// Start-up reads every table in one statement. A plant missing a table or a column fails as
// the table-by-table check did: the first such table, with the reason its own probe gives. On
// the embedded file and through the ODBC driver.
TEST(PlantTables, MissingTableOrColumnIsNamedWithItsOwnProbesReason) {
  kt::test::EnsureCoreApplication();
  struct Case {
    const char* server;
    const char* damage;  // run on the file beside the terminal's connection
    const char* table;   // the table named, none when the plant is whole
  };
  // Each case gets a fresh fixture database. An empty damage means the plant is whole and the
  // check must pass.
  for (const Case& c :
       {Case{"sqlite", "", ""}, Case{"sqlite", "DROP TABLE MK_BUYER", "MK_BUYER"},
        Case{"sqlite", "ALTER TABLE TCFUSER RENAME COLUMN USE_OX TO USE_YN", "TCFUSER"},
        Case{"sqlite-odbc", "", ""},
        Case{"sqlite-odbc", "ALTER TABLE SMP_MAIN RENAME COLUMN STYLE_NO TO STYLE", "SMP_MAIN"}}) {
    SCOPED_TRACE(std::string(c.server) + ": " + c.damage);
    kt::test::FixtureDb db{QString::fromLatin1(c.server)};
    ASSERT_TRUE(db.ok());
    // The damage runs through Qt's SQLite driver directly on the file, in a scope closed before
    // removeDatabase.
    if (*c.damage) {
      {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "damage");
        file.setDatabaseName(db.path());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(QSqlQuery(file).exec(QString::fromLatin1(c.damage)));
        file.close();
      }
      QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    }
    const kt::Status plant = kt::CheckPlantTables(db.connector());
    if (!*c.table) {
      EXPECT_TRUE(plant.ok()) << plant.error().toStdString();
      continue;
    }
    ASSERT_FALSE(plant.ok());
    const auto& tables = kt::TablesTheTerminalUses();
    const auto use = std::find_if(tables.begin(), tables.end(), [&](const kt::TableUse& t) {
      return t.table == QLatin1String(c.table);
    });
    ASSERT_NE(use, tables.end());
    kt::DbRecordset rs;
    rs.Connection(db.connector());
    // The same probe statement that the per-table check would run for that table, so its error
    // text is the reason expected inside the combined check's message.
    ASSERT_FALSE(rs.OpenRs(kt::TableProbeStatement(*use), 1, 3));
    const QString reason = rs.LastError();
    EXPECT_FALSE(reason.isEmpty());
    // The message must name the same first broken table and carry that probe's reason word for
    // word.
    EXPECT_EQ(plant.error(), QStringLiteral("no plant table %1: %2").arg(c.table, reason));
  }
}

}  // namespace
