/*
 * Tests roll numbering: RollNoPrefix joins a trimmed machine name to the job date as yymmdd, and
 * NextRollNoAfter adds one to the last two digits of the day's stored maximum. SetNextRollNo and
 * CheckRollNumberFree are run through DbRecordset against a small MK_DAYMAKE in a temporary SQLite
 * file. RollNumberStateFromCount turns a count that was read back into Free or Taken. The fixture
 * creates the table on its own "setup" connection and removes that connection before DbConnector
 * opens the same file.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "orders/RollNumber.h"
#include "rolls/RollNumberCheck.h"

namespace kt {
namespace {

TEST(RollNumber, Prefix) {
  // Blanks around the machine name are dropped and the date keeps only yymmdd: 2024/03/05 becomes
  // 240305.
  EXPECT_EQ(RollNoPrefix(QStringLiteral(" A-07 "), QStringLiteral("2024/03/05")),
            QStringLiteral("A-07-240305"));
  EXPECT_EQ(RollNoPrefix(QStringLiteral("환편3"), QStringLiteral("1999/12/31")),
            QStringLiteral("환편3-991231"));
}

TEST(RollNumber, SequenceAfterTheStoredMaximum) {
  const QString prefix = QStringLiteral("A-07-240305");
  // Each case gives the stored maximum, the expected number and whether the day is full. The empty
  // maximum stands for a day with no rolls yet.
  const struct {
    const char* max;
    const char* rollNo;  // nullptr: a failure
    bool full;
  } cases[] = {
      {"", "A-07-24030501", false},
      {"A-07-24030501", "A-07-24030502", false},
      {"A-07-24030509", "A-07-24030510", false},
      {"A-07-24030598", "A-07-24030599", false},
      // Another prefix (an older machine name) still only contributes its last two digits.
      {"OLD-24030541", "A-07-24030542", false},
      // The 100th roll would wrap to "00" and repeat the day's numbers.
      {"A-07-24030599", "", true},
      {"A-07-2403051X", nullptr, false},
      {"7", nullptr, false},
  };
  for (const auto& c : cases) {
    const Result<NextRollNo> n = NextRollNoAfter(prefix, QString::fromLatin1(c.max));
    ASSERT_EQ(n.ok(), c.rollNo != nullptr) << c.max;
    if (!n) {
      // A maximum that cannot be read must be named in the error text, so the failing row can be
      // found.
      EXPECT_TRUE(n.error().contains(QString::fromLatin1(c.max))) << c.max;
      continue;
    }
    EXPECT_EQ(n->rollNo, QString::fromLatin1(c.rollNo)) << c.max;
    EXPECT_EQ(n->full, c.full) << c.max;
  }
}

// The numbering and the check inside the save run against a small MK_DAYMAKE on the embedded
// database, through the same record set the terminal uses.
class RollNumberDb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("plant.db"));
    {
      // The handle lives in an inner scope so it is gone before removeDatabase; Qt warns when a
      // connection is removed while a handle to it still exists.
      QSqlDatabase db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
      db.setDatabaseName(path_);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      ASSERT_TRUE(q.exec(QStringLiteral(
          "CREATE TABLE MK_DAYMAKE (JOB_DATE TEXT, MACH_CODE TEXT, ORD_SERL INTEGER, DAY_GUBUN TEXT,"
          " ROLL_NUM TEXT, LOT_NO TEXT, RPM NUMERIC, THIS_COUNT NUMERIC, WEIGHT REAL, REAL_KG REAL,"
          " IPT_CODE TEXT, MANAGER TEXT, PASS_COM TEXT, INS_DATE TEXT, INS_SCODE TEXT)")));
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    conn_.Server(QStringLiteral("sqlite"));
    conn_.Database(path_);
    ASSERT_TRUE(conn_.Connect()) << conn_.LastError().toStdString();
    rs_.Connection(conn_);
  }

  // Rows go in directly: this fixture checks the numbering, not the roll insert.
  bool Save(const QString& jobDate, const QString& machCode, const QString& dayGubun,
            const QString& rollNo) {
    // The insert runs on the connector's own named connection. That lets it join a transaction
    // opened with rs_.BeginTrans, as in NumberCheckedFreeInsideTheSave.
    QSqlQuery q(QSqlDatabase::database(conn_.Connection()));
    q.prepare(
        QStringLiteral("INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM)"
                       " VALUES (?, ?, 1, ?, ?)"));
    q.addBindValue(jobDate);
    q.addBindValue(machCode);
    q.addBindValue(dayGubun);
    q.addBindValue(rollNo);
    const bool ok = q.exec();
    if (!ok) ADD_FAILURE() << q.lastError().text().toStdString();
    return ok;
  }

  BoardRow Order(const QString& machCode, const QString& jobDate) {
    BoardRow row;
    // The machine code is padded with blanks, and the expected numbers show that the lookup still
    // matches the rows saved as "M07".
    row.set(kColMachCode, QStringLiteral(" ") + machCode + QStringLiteral(" "));
    row.set(kColOrderDate, jobDate);
    // The machine name is fixed, so every prefix is "A-07-yymmdd" whichever machine code is asked
    // for.
    row.set(kColMachName, QStringLiteral(" A-07 "));
    return row;
  }

  QTemporaryDir dir_;
  QString path_;
  DbConnector conn_;
  DbRecordset rs_;
};

TEST_F(RollNumberDb, CountsPerMachineAndJobDateOverBothShifts) {
  const QString date = QStringLiteral("2024/03/05");
  EXPECT_EQ(SetNextRollNo(rs_, Order(QStringLiteral("M07"), date), date)->rollNo,
            QStringLiteral("A-07-24030501"));

  ASSERT_TRUE(
      Save(date, QStringLiteral("M07"), QStringLiteral("D"), QStringLiteral("A-07-24030501")));
  ASSERT_TRUE(
      Save(date, QStringLiteral("M07"), QStringLiteral("N"), QStringLiteral("A-07-24030509")));
  ASSERT_TRUE(
      Save(date, QStringLiteral("M08"), QStringLiteral("D"), QStringLiteral("A-08-24030530")));
  ASSERT_TRUE(Save(QStringLiteral("2024/03/04"), QStringLiteral("M07"), QStringLiteral("D"),
                   QStringLiteral("A-07-24030450")));
  // The maximum counts both shifts of M07 on 2024/03/05, so 09 from the night shift gives 10.
  // M08's 30 and the 50 of 2024/03/04 are not counted.
  EXPECT_EQ(SetNextRollNo(rs_, Order(QStringLiteral("M07"), date), date)->rollNo,
            QStringLiteral("A-07-24030510"));

  ASSERT_TRUE(
      Save(date, QStringLiteral("M07"), QStringLiteral("N"), QStringLiteral("A-07-24030599")));
  // Once 99 is stored, the next number would wrap to 00, so the day is reported full.
  EXPECT_TRUE(SetNextRollNo(rs_, Order(QStringLiteral("M07"), date), date)->full);
}

TEST_F(RollNumberDb, NumberCheckedFreeInsideTheSave) {
  const QString date = QStringLiteral("2024/03/05");
  EXPECT_EQ(CheckRollNumberFree(rs_, QStringLiteral("M07"), date, QStringLiteral("A-07-24030501"))
                .value(),
            RollNumberState::Free);
  ASSERT_TRUE(rs_.BeginTrans());
  ASSERT_TRUE(
      Save(date, QStringLiteral("M07"), QStringLiteral("D"), QStringLiteral("A-07-24030501")));
  // The row is not yet committed but is seen as Taken, because the check runs on the same
  // connection. Blanks around the machine code and the roll number do not stop the match.
  EXPECT_EQ(
      CheckRollNumberFree(rs_, QStringLiteral(" M07 "), date, QStringLiteral("A-07-24030501 "))
          .value(),
      RollNumberState::Taken);
  ASSERT_TRUE(rs_.CommitTrans());
  // The same number on another machine is Free, because uniqueness is per machine and job date.
  EXPECT_EQ(CheckRollNumberFree(rs_, QStringLiteral("M08"), date, QStringLiteral("A-07-24030501"))
                .value(),
            RollNumberState::Free);
  // A check that cannot run is no answer: the save must stop.
  DbRecordset unattached;
  // A record set with no connection cannot run the check, so the result is an error and never
  // Free.
  EXPECT_FALSE(
      CheckRollNumberFree(unattached, QStringLiteral("M07"), date, QStringLiteral("A-07-24030502"))
          .ok());
}

TEST(RollNumberCheck, CountReadBack) {
  const struct {
    bool row;
    const char* count;
    bool ok;
    RollNumberState state;
  } cases[] = {
      {true, "0", true, RollNumberState::Free},
      {true, "1", true, RollNumberState::Taken},
      {true, "2", true, RollNumberState::Taken},
      {true, "", false, {}},
      {false, "", false, {}},
  };
  // A count of 0 reads as Free and any higher count as Taken. An empty count, or no row at all, is
  // an error.
  for (const auto& c : cases) {
    const Result<RollNumberState> state =
        RollNumberStateFromCount(c.row, QString::fromLatin1(c.count));
    ASSERT_EQ(state.ok(), c.ok) << c.count;
    if (c.ok) {
      EXPECT_EQ(state.value(), c.state) << c.count;
    }
  }
}

}  // namespace
}  // namespace kt
