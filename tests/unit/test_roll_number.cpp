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
  EXPECT_EQ(RollNoPrefix(QStringLiteral(" A-07 "), QStringLiteral("2024/03/05")), QStringLiteral("A-07-240305"));
  EXPECT_EQ(RollNoPrefix(QStringLiteral("환편3"), QStringLiteral("1999/12/31")), QStringLiteral("환편3-991231"));
}

TEST(RollNumber, SequenceAfterTheStoredMaximum) {
  using S = NextRollNo::Status;
  const QString prefix = QStringLiteral("A-07-240305");
  const struct {
    const char* max;
    S status;
    const char* rollNo;
  } cases[] = {
      {"", S::Ok, "A-07-24030501"},
      {"A-07-24030501", S::Ok, "A-07-24030502"},
      {"A-07-24030509", S::Ok, "A-07-24030510"},
      {"A-07-24030598", S::Ok, "A-07-24030599"},
      // Another prefix (an older machine name) still only contributes its last two digits.
      {"OLD-24030541", S::Ok, "A-07-24030542"},
      // The 100th roll would wrap to "00" and repeat the day's numbers.
      {"A-07-24030599", S::Full, ""},
      {"A-07-2403051X", S::BadValue, ""},
      {"7", S::BadValue, ""},
  };
  for (const auto& c : cases) {
    const NextRollNo n = NextRollNoAfter(prefix, QString::fromLatin1(c.max));
    EXPECT_EQ(n.status, c.status) << c.max;
    EXPECT_EQ(n.rollNo, QString::fromLatin1(c.rollNo)) << c.max;
    EXPECT_EQ(n.ok(), n.error.isEmpty()) << c.max;
  }
  EXPECT_EQ(NextRollNoAfter(prefix, QStringLiteral("A-07-24030599")).error, kRollNumbersFullText);
}

// The numbering and the check inside the save run against a small MK_DAYMAKE on the embedded
// database, through the same record set the terminal uses.
class RollNumberDb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("plant.db"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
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
  bool Save(const QString& jobDate, const QString& machCode, const QString& dayGubun, const QString& rollNo) {
    QSqlQuery q(QSqlDatabase::database(conn_.Connection()));
    q.prepare(QStringLiteral("INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM)"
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
    row.set(kColMachCode, QStringLiteral(" ") + machCode + QStringLiteral(" "));
    row.set(kColOrderDate, jobDate);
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
  EXPECT_EQ(SetNextRollNo(rs_, Order(QStringLiteral("M07"), date), date).rollNo, QStringLiteral("A-07-24030501"));

  ASSERT_TRUE(Save(date, QStringLiteral("M07"), QStringLiteral("D"), QStringLiteral("A-07-24030501")));
  ASSERT_TRUE(Save(date, QStringLiteral("M07"), QStringLiteral("N"), QStringLiteral("A-07-24030509")));
  ASSERT_TRUE(Save(date, QStringLiteral("M08"), QStringLiteral("D"), QStringLiteral("A-08-24030530")));
  ASSERT_TRUE(Save(QStringLiteral("2024/03/04"), QStringLiteral("M07"), QStringLiteral("D"),
                   QStringLiteral("A-07-24030450")));
  EXPECT_EQ(SetNextRollNo(rs_, Order(QStringLiteral("M07"), date), date).rollNo, QStringLiteral("A-07-24030510"));

  ASSERT_TRUE(Save(date, QStringLiteral("M07"), QStringLiteral("N"), QStringLiteral("A-07-24030599")));
  EXPECT_EQ(SetNextRollNo(rs_, Order(QStringLiteral("M07"), date), date).status, NextRollNo::Status::Full);
}

TEST_F(RollNumberDb, NumberCheckedFreeInsideTheSave) {
  const QString date = QStringLiteral("2024/03/05");
  EXPECT_EQ(CheckRollNumberFree(rs_, QStringLiteral("M07"), date, QStringLiteral("A-07-24030501")),
            RollNumberState::Free);
  ASSERT_TRUE(rs_.BeginTrans());
  ASSERT_TRUE(Save(date, QStringLiteral("M07"), QStringLiteral("D"), QStringLiteral("A-07-24030501")));
  EXPECT_EQ(CheckRollNumberFree(rs_, QStringLiteral(" M07 "), date, QStringLiteral("A-07-24030501 ")),
            RollNumberState::Taken);
  ASSERT_TRUE(rs_.CommitTrans());
  EXPECT_EQ(CheckRollNumberFree(rs_, QStringLiteral("M08"), date, QStringLiteral("A-07-24030501")),
            RollNumberState::Free);
}

TEST(RollNumberCheck, CountReadBack) {
  const struct {
    bool ok, row;
    const char* count;
    RollNumberState state;
  } cases[] = {
      {true, true, "0", RollNumberState::Free},    {true, true, "1", RollNumberState::Taken},
      {true, true, "2", RollNumberState::Taken},   {true, true, "", RollNumberState::Failed},
      {true, false, "", RollNumberState::Failed},  {false, true, "0", RollNumberState::Failed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RollNumberStateFromCount(c.ok, c.row, QString::fromLatin1(c.count)), c.state) << c.count;
}

}  // namespace
}  // namespace kt
