// The demo plant that kt-demo-db builds: what the screens are shown with must be in it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "orders/BoardStatement.h"
#include "orders/LotList.h"
#include "orders/MachineListStatement.h"
#include "rolls/BookedWeight.h"
#include "terminal/ShiftRule.h"

namespace {

// Builds a demo SQLite plant once per suite with the kt-demo-db tool at a fixed job date, then
// checks it with raw SQL probes and through the terminal's own statement builders and recordsets.
// Tool finds the binary under KT_BUILD_DIR, or the working directory when that is unset. DemoDb
// runs it as a child process and returns its exit code and combined output. SetUpTestSuite creates
// the core application, the temporary folder and the named "demo" connection that Scalar and every
// test share. Tests that build extra databases in the same folder open them under their own
// connection names and remove those connections before returning.
QString Tool() {
  const QByteArray dir = qgetenv("KT_BUILD_DIR");
  return (dir.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(dir)) +
         QStringLiteral("/kt-demo-db");
}

// Outcome of one tool run. code stays -1 when the process times out, cannot be started or does not
// exit normally, so ASSERT_EQ(code, 0) fails and prints the captured output.
struct ToolRun {
  int code = -1;
  QString output;
};

// Runs the tool synchronously and waits up to 240 s. waitForFinished also returns false when the
// process never started. In that case only the process error string is kept, not the tool's
// output.
ToolRun DemoDb(const QStringList& args) {
  QProcess p;
  p.start(Tool(), args);
  ToolRun r;
  if (!p.waitForFinished(240000)) {
    r.output = QStringLiteral("did not finish: ") + p.errorString();
    return r;
  }
  // After a crash exitCode() carries no meaning, so -1 is reported instead and a crash can never
  // pass as success.
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  // Stdout and stderr are joined, stdout first, so messages such as the --force hint are found
  // whichever stream the tool used.
  r.output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
  return r;
}

// Suite-wide fixture: the demo database is generated once and every test only queries it. dir_ and
// path_ are static because gtest's suite hooks are static functions.
class DemoDbTest : public ::testing::Test {
 protected:
  // Qt SQL and QProcess need a QCoreApplication. The statics keep argc, argv and the app alive for
  // the whole process, as QCoreApplication requires its arguments to outlive it.
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "test_demo_db";
      static char* argv[] = {name, nullptr};
      static QCoreApplication app(argc, argv);
    }
    // Stops setup with a build hint when the binary is absent, rather than failing later with a
    // vague process error.
    ASSERT_TRUE(QFile::exists(Tool()))
        << "build the kt-demo-db target first: " << Tool().toStdString();
    // Heap-allocated so it outlives this function. TearDownTestSuite deletes it, and every .db
    // file made in it goes with it.
    dir_ = new QTemporaryDir;
    path_ = dir_->filePath(QStringLiteral("demo.db"));
    // A fixed date makes the plant reproducible, so the exact counts checked below hold. The same
    // date serves as the job date throughout.
    const ToolRun r = DemoDb({path_, QStringLiteral("--date"), QStringLiteral("2024/03/01")});
    ASSERT_EQ(r.code, 0) << r.output.toStdString();
    // Registered under a name, so Scalar and the tests fetch it with QSqlDatabase::database
    // without reopening it. The local handle going out of scope leaves the connection open.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo"));
    db.setDatabaseName(path_);
    ASSERT_TRUE(db.open());
  }
  static void TearDownTestSuite() {
    { QSqlDatabase::database(QStringLiteral("demo"), false).close(); }
    QSqlDatabase::removeDatabase(QStringLiteral("demo"));
    delete dir_;
  }

  // Returns the first column of the first row as text. A failed query, or one with no rows, yields
  // "<error: ...>", which never equals an expected value, so the failure message shows the SQL
  // error. Passing false to database() avoids reopening a closed connection.
  static QString Scalar(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo"), false));
    if (!q.exec(sql) || !q.next()) return QStringLiteral("<error: %1>").arg(q.lastError().text());
    return q.value(0).toString();
  }

  static QTemporaryDir* dir_;
  static QString path_;
};

QTemporaryDir* DemoDbTest::dir_ = nullptr;
QString DemoDbTest::path_;

// Open orders of each machine in use.
const char* const kOpenPerMachine =
    "(SELECT M.MACH_CODE, M.FT_CODE, (SELECT COUNT(*) FROM MK_ROLL_ORDER R WHERE R.MACH_CODE = M.MACH_CODE "
    "AND (R.HIDE_YN IS NULL OR R.HIDE_YN <> 'Y')) AS N FROM MK_MACHINE M WHERE M.USE_YN = 'Y')";

// Each case is one scalar query on the fixed-date plant with its expected text. The loop keeps
// going past a mismatch and labels each one with the case's description.
TEST_F(DemoDbTest, HoldsWhatTheScreensAreShownWith) {
  struct Case {
    const char* what;
    QString sql;  // one number
    const char* expected;
  };
  // Subquery giving, for each machine in use, its code, department and count of non-hidden orders.
  // It is spliced into a case below and reused by TheTerminalsStatementsReadThePlant.
  const QString open = QString::fromLatin1(kOpenPerMachine);
  // SQLite prints comparisons as 0 or 1, so the "COUNT(*) > 0" and AND-chained checks read "1"
  // when they hold. The department range is checked by joining MIN and MAX of the two-digit codes,
  // e.g. "01" and "07" give "0107". The lot-page case groups one machine's orders by SERL and
  // lists their lot counts in SERL order.
  const Case cases[] = {
      {"seven departments", "SELECT COUNT(DISTINCT FT_CODE) FROM MK_MACHINE WHERE USE_YN = 'Y'",
       "7"},
      {"department codes 01..07", "SELECT MIN(FT_CODE) || MAX(FT_CODE) FROM MK_MACHINE", "0107"},
      {"a department of 40 to 70 machines in use",
       "SELECT COUNT(*) FROM (SELECT FT_CODE FROM MK_MACHINE WHERE USE_YN = 'Y' GROUP BY FT_CODE "
       "HAVING COUNT(*) BETWEEN 40 AND 70)",
       "1"},
      {"Korean machine names",
       "SELECT COUNT(*) FROM MK_MACHINE WHERE MACH_NAME IN ('환편01', '싱글-12')", "2"},
      // Their roll numbers are plain ASCII, so their labels carry a Code 128 beside the QR code.
      {"Latin machine names in use in department 06",
       "SELECT COUNT(*) FROM MK_MACHINE WHERE FT_CODE = '06' AND USE_YN = 'Y' "
       "AND MACH_NAME GLOB 'R-[0-9][0-9]'",
       "8"},
      {"machines with 0, 1, 5 and 7 open orders",
       "SELECT COUNT(DISTINCT N) FROM " + open + " WHERE N IN (0, 1, 5, 7)", "4"},
      {"day and night schedules on both dates",
       "SELECT COUNT(*) FROM (SELECT DISTINCT ORDER_DATE, DAY_GUBUN FROM MK_DAY_ORDER "
       "WHERE ORDER_DATE IN ('2024/02/29', '2024/03/01'))",
       "4"},
      {"sample orders",
       "SELECT COUNT(*) > 0 FROM MK_ROLL_ORDER R JOIN MK_JSTYLE Z ON Z.PO_NO = R.PO_NO "
       "AND Z.COM_CODE = R.COM_CODE JOIN SMP_REQ G ON G.SMP_NO = R.SMP_NO AND G.BODY_GUBUN = R.BODY_GUBUN "
       "AND G.SERL = R.NAME_NO WHERE Z.STYLE_NO = '샘플'",
       "1"},
      {"orders of company 0002", "SELECT COUNT(*) > 0 FROM MK_ROLL_ORDER WHERE COM_CODE = '0002'",
       "1"},
      {"worker teams 3011 to 3031",
       "SELECT GROUP_CONCAT(TEAM_CODE) FROM (SELECT DISTINCT TEAM_CODE FROM TCFUSER ORDER BY 1)",
       "3011,3012,3013,3021,3022,3023,3031"},
      {"a team of 41 to 80 active workers",
       "SELECT COUNT(*) > 0 FROM (SELECT TEAM_CODE FROM TCFUSER WHERE USE_OX = '0' GROUP BY TEAM_CODE "
       "HAVING COUNT(*) BETWEEN 41 AND 80)",
       "1"},
      {"a team of more than 80 active workers",
       "SELECT COUNT(*) > 0 FROM (SELECT TEAM_CODE FROM TCFUSER WHERE USE_OX = '0' GROUP BY TEAM_CODE "
       "HAVING COUNT(*) > 80)",
       "1"},
      {"the lot pages on 환편03: 20, 21, 41, more than 60 and 5 lots",
       "SELECT GROUP_CONCAT(C) FROM (SELECT COUNT(*) AS C "
       "FROM MK_ROLL_ORDER R JOIN MK_LOT L ON L.COM_CODE = R.COM_CODE AND L.PO_NO = R.PO_NO "
       "AND L.WS_SERL = R.WS_SERL AND L.NAME_NO = R.NAME_NO WHERE R.MACH_CODE = 'M0103' AND R.HIDE_YN <> 'Y' "
       "GROUP BY R.SERL ORDER BY R.SERL)",
       "20,21,41,65,5"},
      {"the order of 41 lots starts on the 25th",
       "SELECT substr(LOT_NO, -3) FROM MK_ROLL_ORDER WHERE MACH_CODE = 'M0103' AND SERL = 3",
       "-25"},
      {"textile groups, buyers and shipments",
       "SELECT (SELECT COUNT(*) FROM MK_TEXTILE_GROUP) > 3 AND (SELECT COUNT(*) FROM MK_BUYER) > 3 "
       "AND (SELECT COUNT(*) FROM MK_SHIPMENT WHERE OUT_DATE = '2024/03/01') > 0",
       "1"},
      {"styles in and out of progress and on hold",
       "SELECT SUM(IS_MAKE = 'Y' AND MAKE_DATE <= '2024/03/01') > 0 AND SUM(MAKE_DATE > '2024/03/01') > 0 "
       "AND SUM(IS_MAKE = 'N') > 0 AND SUM(HOLD_YN = 'Y') > 0 FROM MK_JSTYLE",
       "1"},
      {"rolls made on the job date",
       "SELECT COUNT(*) > 0 FROM MK_DAYMAKE WHERE JOB_DATE = '2024/03/01'", "1"},
      {"no roll in the job date's night shift yet",
       "SELECT COUNT(*) FROM MK_DAYMAKE WHERE JOB_DATE = '2024/03/01' AND DAY_GUBUN = 'N'", "0"},
      {"a past job date stands at its noon: no roll stamped later",
       "SELECT COUNT(*) FROM MK_DAYMAKE WHERE INS_DATE > '2024-03-01 12:00:00'", "0"},
      {"the first machine of every department has an order in the shift",
       "SELECT COUNT(*) FROM (SELECT FT_CODE, MIN(MACH_NAME) AS FIRST FROM MK_MACHINE WHERE USE_YN = 'Y' "
       "GROUP BY FT_CODE) F JOIN MK_MACHINE M ON M.FT_CODE = F.FT_CODE AND M.MACH_NAME = F.FIRST "
       "WHERE EXISTS (SELECT 1 FROM MK_DAY_ORDER D JOIN MK_ROLL_ORDER R ON R.MACH_CODE = D.MACH_CODE "
       "AND R.SERL = D.ORD_SERL AND R.HIDE_YN <> 'Y' WHERE D.MACH_CODE = M.MACH_CODE "
       "AND D.ORDER_DATE = '2024/03/01' AND D.DAY_GUBUN = 'D')",
       "7"},
      {"roll numbers: machine name, date, sequence",
       "SELECT COUNT(*) FROM MK_DAYMAKE D JOIN MK_MACHINE M ON M.MACH_CODE = D.MACH_CODE "
       "WHERE D.ROLL_NUM NOT GLOB M.MACH_NAME || '-' || substr(D.JOB_DATE, 3, 2) || substr(D.JOB_DATE, 6, 2) "
       "|| substr(D.JOB_DATE, 9, 2) || '[0-9][0-9]'",
       "0"},
      {"made weight table agrees with the rolls",
       "SELECT (SELECT ROUND(SUM(WEIGHT), 1) FROM MK_DAYMAKE) = (SELECT ROUND(SUM(WEIGHT), 1) FROM MK_DAYMAKE_MAIN)",
       "1"},
      {"ordinary orders carry empty, not missing, sample keys",
       "SELECT COUNT(*) FROM MK_ROLL_ORDER WHERE SMP_NO IS NULL OR BODY_GUBUN IS NULL", "0"},
      {"routines present", "SELECT COUNT(*) FROM KT_ROUTINE", "3"},
      {"WAL mode", "PRAGMA journal_mode", "wal"},
  };
  for (const Case& c : cases) EXPECT_EQ(Scalar(c.sql), QLatin1String(c.expected)) << c.what;
}

// Every roll is booked as the terminal books one: WEIGHT is REAL_KG through the booked-weight
// rule for the order's company.
TEST_F(DemoDbTest, EveryRollWeightIsItsScaleWeightThroughTheBookedWeightRule) {
  // Every roll comes with its scale weight and booked weight cast to text, plus its order's
  // company through a LEFT JOIN. A roll with no matching order therefore yields a null company and
  // fails the assertion below instead of dropping out.
  QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo"), false));
  ASSERT_TRUE(q.exec(QStringLiteral(
      "SELECT D.ROLL_NUM, CAST(D.REAL_KG AS TEXT), CAST(D.WEIGHT AS TEXT), R.COM_CODE FROM MK_DAYMAKE D "
      "LEFT JOIN MK_ROLL_ORDER R ON R.MACH_CODE = D.MACH_CODE AND R.SERL = D.ORD_SERL")));
  // raised counts rolls of kRaisedWeightCompany, and rounded counts rolls whose booked text
  // differs from the scale text. Both must be non-zero, so both branches of the rule are really
  // exercised, not passed vacuously.
  int rolls = 0, raised = 0, rounded = 0;
  while (q.next()) {
    ++rolls;
    const kt::CaptionWeight real = kt::ParseWeightCaption(q.value(1).toString());
    const kt::CaptionWeight booked = kt::ParseWeightCaption(q.value(2).toString());
    const QString company = q.value(3).toString();
    ASSERT_TRUE(real.ok() && booked.ok() && !q.value(3).isNull())
        << q.value(0).toString().toStdString();
    // Compares formatted text, not doubles. A booked weight matches when it prints the same as
    // NetKgText of the scale weight for that company.
    EXPECT_EQ(kt::RealKgText(booked.value), kt::NetKgText(real.value, company))
        << q.value(0).toString().toStdString() << ": REAL_KG "
        << q.value(1).toString().toStdString() << ", company " << company.toStdString();
    raised += company == kt::kRaisedWeightCompany;
    rounded += kt::RealKgText(booked.value) != kt::RealKgText(real.value);
  }
  EXPECT_GT(rolls, 300);
  EXPECT_GT(raised, 0);   // the 0.25 % of company 0002 is exercised
  EXPECT_GT(rounded, 0);  // and the rounding up to the tenth
}

// Made without a date, the plant is that of the shift now running: nothing is stamped after the
// moment it was made, and the first machine of every department has an order in this shift.
TEST_F(DemoDbTest, MadeNowTheCurrentShiftHasWorkAndNothingIsLater) {
  // A second plant made without --date in the suite folder. Timestamps taken just before and after
  // the run let the checks hold whichever shift the run falls in.
  const QString path = dir_->filePath(QStringLiteral("now.db"));
  const QDateTime before = QDateTime::currentDateTime();
  const ToolRun r = DemoDb({path});
  ASSERT_EQ(r.code, 0) << r.output.toStdString();
  const QDateTime after = QDateTime::currentDateTime();
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("now"));
  db.setDatabaseName(path);
  ASSERT_TRUE(db.open());
  {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), MAX(INS_DATE) FROM MK_DAYMAKE")) &&
                q.next());
    EXPECT_GT(q.value(0).toInt(), 0);
    // INS_DATE is compared as text in the same yyyy-MM-dd HH:mm:ss form, which sorts like time. No
    // roll may be stamped after the tool finished.
    EXPECT_LE(q.value(1).toString(), after.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.finish();
    // The shift at either end of the run (a run across 07:40 or 18:40 may see both).
    int withWork = 0;
    // ShiftAt gives the job date and shift for each instant. The larger count of the two is kept,
    // so a run spanning a shift change passes when either shift has work on all first machines.
    for (const QDateTime& at : {before, after}) {
      const kt::ShiftLabels shift = kt::ShiftAt(at);
      ASSERT_TRUE(
          q.exec(
              QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT FT_CODE, MIN(MACH_NAME) AS FIRST FROM MK_MACHINE WHERE USE_YN = 'Y' "
                  "GROUP BY FT_CODE) F JOIN MK_MACHINE M ON M.FT_CODE = F.FT_CODE AND M.MACH_NAME = F.FIRST "
                  "WHERE EXISTS (SELECT 1 FROM MK_DAY_ORDER D WHERE D.MACH_CODE = M.MACH_CODE "
                  "AND D.ORDER_DATE = '%1' AND D.DAY_GUBUN = '%2')")
                  .arg(shift.jobDate, kt::DayGubunOf(shift.shift))) &&
          q.next());
      withWork = std::max(withWork, q.value(0).toInt());
      q.finish();
    }
    // Seven departments, one first machine each, matching the department count checked on the
    // fixed-date plant.
    EXPECT_EQ(withWork, 7);
  }
  // The handle is closed and reset to an empty QSqlDatabase before removeDatabase, so no live copy
  // of the connection remains when it is removed.
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("now"));
}

// The terminal's own statements on the demo plant: every machine's board lists exactly its open
// orders, some made weight shows for the day shift, and one order is marked over-produced.
TEST_F(DemoDbTest, TheTerminalsStatementsReadThePlant) {
  // Goes through the terminal's connector and recordset rather than QSqlQuery, so the statements
  // run the way the terminal runs them, against the same file as the "demo" connection.
  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(path_);
  ASSERT_TRUE(connector.Connect()) << connector.LastError().toStdString();
  kt::DbRecordset rs;
  rs.Connection(connector);

  // Department "1" is passed without a leading zero. It must yield 44 rows, and field 1 of the
  // current row must be the machine name shown.
  ASSERT_TRUE(rs.OpenRs(kt::MachineListStatement(QStringLiteral("1"))))
      << rs.LastError().toStdString();
  EXPECT_EQ(rs.RecordCount(), 44);
  EXPECT_EQ(rs.FieldValue(1), QStringLiteral("환편01"));

  QSqlQuery q(QSqlDatabase::database(QStringLiteral("demo"), false));
  // For each machine in use, its day-shift board must have exactly the open-order count that
  // kOpenPerMachine computes independently in SQL.
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT MACH_CODE, FT_CODE, N FROM ") +
                     QLatin1String(kOpenPerMachine)));
  int machines = 0, overProduced = 0;
  double made = 0;
  while (q.next()) {
    ++machines;
    const QString mach = q.value(0).toString();
    ASSERT_TRUE(rs.OpenRs(kt::BoardStatement(
        q.value(1).toString(), mach, QStringLiteral("2024/03/01"), QStringLiteral("(Day)"))))
        << mach.toStdString() << ": " << rs.LastError().toStdString();
    EXPECT_EQ(rs.RecordCount(), q.value(2).toInt()) << mach.toStdString();
    // Every board row must have 38 fields. Field 4 is summed as made weight, and field 31 is
    // counted when positive, as over-production.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
      EXPECT_EQ(rs.FieldCount(), 38);
      made += rs.FieldValue(4).toDouble();
      overProduced += rs.FieldValue(31).toDouble() > 0;
    }
    // Each machine's board is closed before rs is opened again for the next machine.
    rs.CloseRs();
  }
  // More than 90 machines in use, and across the whole plant exactly one board row has a positive
  // field 31.
  EXPECT_GT(machines, 90);
  EXPECT_GT(made, 0);
  EXPECT_EQ(overProduced, 1);
}

// The lot panel on 환편03 as the terminal asks for it: the board's rows, the procedure on the job
// date, and the 41-lot order's own lot at position 25 (page 2 of 3).
TEST_F(DemoDbTest, LotPagesOnTheThirdMachine) {
  // Reads machine M0103's day board as the terminal does and copies each row's cells into a
  // BoardRow. It then loads each row's lot list by order key, so the per-row counts must equal the
  // lot-page SQL case in HoldsWhatTheScreensAreShownWith.
  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(path_);
  ASSERT_TRUE(connector.Connect()) << connector.LastError().toStdString();
  kt::DbRecordset rs;
  rs.Connection(connector);
  ASSERT_TRUE(rs.OpenRs(kt::BoardStatement(QStringLiteral("01"), QStringLiteral("M0103"),
                                           QStringLiteral("2024/03/01"), QStringLiteral("(Day)"))));
  std::vector<kt::BoardRow> rows;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    QStringList cells;
    // Cells are taken in field order for every column, so the row keeps the statement's column
    // positions.
    for (int c = 0; c < rs.FieldCount(); ++c) cells << rs.FieldValue(c);
    rows.emplace_back(cells);
  }
  ASSERT_EQ(rows.size(), 5u);
  QStringList counts;
  for (const kt::BoardRow& row : rows) {
    // The board has already been copied into rows, so the same recordset can be reused for each
    // row's lot query on the job date.
    const auto lots =
        kt::LoadLotList(rs, kt::LotKeyOf(row, kt::LotSource::Order), QStringLiteral("2024/03/01"));
    ASSERT_TRUE(lots.ok()) << lots.error().toStdString();
    counts << QString::number(lots->size());
    // Only the 41-lot order is checked. Its lot number, which the SQL case shows ends in -25, must
    // map to LotCell{3, 5}.
    if (lots->size() == 41) {
      EXPECT_EQ(kt::CurrentLotCell(lots.value(), row.cell(kt::kColLotNo)), (kt::LotCell{3, 5}));
    }
  }
  EXPECT_EQ(counts.join(QLatin1Char(',')), QStringLiteral("20,21,41,65,5"));
}

// Generates a plant at the fixed date, then shows three things. A second run on that file is
// refused with a --force hint. The refused run leaves the file untouched. A run with --force
// succeeds.
TEST_F(DemoDbTest, SameDateSamePlantAndNoSilentOverwrite) {
  const QString again = dir_->filePath(QStringLiteral("again.db"));
  ASSERT_EQ(DemoDb({again, QStringLiteral("--date"), QStringLiteral("2024/03/01")}).code, 0);
  // A different date on an existing file must exit non-zero and mention --force in its output.
  const ToolRun refused = DemoDb({again, QStringLiteral("--date"), QStringLiteral("2024/03/02")});
  EXPECT_NE(refused.code, 0);
  EXPECT_TRUE(refused.output.contains(QStringLiteral("--force"))) << refused.output.toStdString();

  // Digest of every roll (number, weight, lot) and every order (machine, serial, PO, work id) in a
  // fixed order. Matching it between the suite's plant and again.db shows that two runs at the
  // same date give identical data and that the refused run changed nothing.
  const QString digest = QStringLiteral(
      "SELECT (SELECT GROUP_CONCAT(ROLL_NUM || ':' || WEIGHT || ':' || LOT_NO, ',') FROM "
      "(SELECT * FROM MK_DAYMAKE ORDER BY ROLL_NUM)) || '|' || (SELECT GROUP_CONCAT(MACH_CODE || SERL || PO_NO "
      "|| WORK_ID, ',') FROM (SELECT * FROM MK_ROLL_ORDER ORDER BY MACH_CODE, SERL))");
  const QString first = Scalar(digest);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("again"));
    db.setDatabaseName(again);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(digest) && q.next());
    EXPECT_EQ(q.value(0).toString(), first);  // the refused run left the file as it was
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("again"));
  // With --force the existing file is regenerated for the new date. Only the exit code is checked.
  EXPECT_EQ(DemoDb({again, QStringLiteral("--date"), QStringLiteral("2024/03/02"),
                    QStringLiteral("--force")})
                .code,
            0);
}

// The benchmark plant holds exactly the rolls asked for, going back day by day from the job date.
TEST_F(DemoDbTest, BenchmarkPlantOfAGivenHistory) {
  const QString large = dir_->filePath(QStringLiteral("large.db"));
  EXPECT_NE(DemoDb({large, QStringLiteral("--rolls"), QStringLiteral("5000")}).code,
            0);  // only with --large
  // A roll count of zero is refused even with --large.
  EXPECT_NE(
      DemoDb({large, QStringLiteral("--large"), QStringLiteral("--rolls"), QStringLiteral("0")})
          .code,
      0);
  // Asks for 6100 rolls back from the job date. At 4,000 rolls a day, the job date takes 4000 and
  // the day before takes the remaining 2100, so the history spans exactly two days.
  const ToolRun made =
      DemoDb({large, QStringLiteral("--large"), QStringLiteral("--rolls"), QStringLiteral("6100"),
              QStringLiteral("--date"), QStringLiteral("2024/03/05")});
  ASSERT_EQ(made.code, 0) << made.output.toStdString();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("large"));
    db.setDatabaseName(large);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // One row holding: the roll count, the first and last job date, rolls summed per order in
    // KT_ORDER_MADE, whether any shipment exists, and the largest number of machines in use in one
    // department.
    ASSERT_TRUE(
        q.exec(QStringLiteral(
            "SELECT COUNT(*), MIN(JOB_DATE), MAX(JOB_DATE), (SELECT SUM(ROLL_CNT) FROM KT_ORDER_MADE), "
            "(SELECT COUNT(*) > 0 FROM MK_SHIPMENT), (SELECT MAX(N) FROM (SELECT COUNT(*) AS N "
            "FROM MK_MACHINE WHERE USE_YN = 'Y' GROUP BY FT_CODE)) FROM MK_DAYMAKE")) &&
        q.next());
    EXPECT_EQ(q.value(0).toInt(), 6100);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2024/03/04"));  // 4,000 rolls a day
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2024/03/05"));
    // KT_ORDER_MADE's ROLL_CNT must add up to the same 6100 rolls as MK_DAYMAKE.
    EXPECT_EQ(q.value(3).toInt(), 6100);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_LE(q.value(5).toInt(), 70);  // every machine of a department has its button
    q.finish();
    db.close();
  }
  // Removed only after the scope ends, so the handle and the query on it are gone first.
  QSqlDatabase::removeDatabase(QStringLiteral("large"));
}

}  // namespace
