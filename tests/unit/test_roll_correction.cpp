// The shift's roll history, the shift before the one on screen, and correcting or deleting a
// listed roll: statement texts against their golden files, and the operations on the fixture
// plant (2024/03/01 day shift of machine A-03 holds rolls 01 to 04).

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "DbTestSupport.h"
#include "StatementValues.h"
#include "rolls/RollCorrection.h"
#include "rolls/RollHistory.h"
#include "terminal/ShiftNavigation.h"
#include "terminal/ShiftRule.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::GoldenCorrection;
using test::ListedRoll03;

TEST(RollHistoryStatements, QuoteTextsAndRefuseNonNumbers) {
  RollCorrection c = GoldenCorrection();
  c.roll.lotNo = QStringLiteral("L'7");
  c.lotNo = QStringLiteral("O'Neil-1");
  EXPECT_TRUE(RollUpdateStatement(c).text.contains(QStringLiteral(" LOT_NO = 'O''Neil-1', ")));
  EXPECT_TRUE(RollDeleteStatement(c.roll).text.contains(QStringLiteral(" AND LOT_NO = 'L''7'")));
  EXPECT_TRUE(RollHistoryStatement(QStringLiteral("01"), QStringLiteral("M'1"),
                                   QStringLiteral("2024/03/01"), QStringLiteral("D"))
                  .text.contains(QStringLiteral(" AND A.MACH_CODE = 'M''1' ")));

  // Values written without apostrophes: the keypad's ", " in the count, a serial that is no number.
  const struct {
    const char* what;
    void (*spoil)(RollCorrection&);
    bool rollUpdateOk, orderUpdateOk, deleteOk;
  } refused[] = {
      {"count with the comma key", [](RollCorrection& r) { r.rollCount = QStringLiteral("12,"); },
       false, true, true},
      {"empty count", [](RollCorrection& r) { r.rollCount.clear(); }, false, true, true},
      {"worksheet serial", [](RollCorrection& r) { r.wsSerl = QStringLiteral("1 OR 1=1"); }, true,
       false, true},
      {"order serial", [](RollCorrection& r) { r.roll.ordSerl = QStringLiteral("1; DROP"); }, true,
       true, false},
  };
  for (const auto& r : refused) {
    RollCorrection spoilt = GoldenCorrection();
    r.spoil(spoilt);
    EXPECT_EQ(RollUpdateStatement(spoilt).ok(), r.rollUpdateOk) << r.what;
    EXPECT_EQ(OrderUpdateStatement(spoilt).ok(), r.orderUpdateOk) << r.what;
    EXPECT_EQ(RollDeleteStatement(spoilt.roll).ok(), r.deleteOk) << r.what;
  }
}

TEST(ShiftNavigation, PreviousShiftOfTheShiftOnScreen) {
  const struct {
    QDateTime clock;
    const char* shown;     // "date shift" the buttons read from the top bar
    const char* previous;  // what BTNSBEFORE lists
  } cases[] = {
      {{QDate(2024, 3, 1), QTime(10, 0)}, "2024/03/01 D", "2024/02/29 N"},  // leap day
      {{QDate(2023, 3, 1), QTime(10, 0)}, "2023/03/01 D", "2023/02/28 N"},
      {{QDate(2024, 3, 1), QTime(20, 0)}, "2024/03/01 N", "2024/03/01 D"},
      {{QDate(2024, 1, 1), QTime(7, 40)}, "2024/01/01 D", "2023/12/31 N"},   // year
      {{QDate(2024, 5, 1), QTime(18, 40)}, "2024/05/01 D", "2024/04/30 N"},  // month
      // Just after midnight the night shift of the evening before is on screen.
      {{QDate(2024, 3, 2), QTime(0, 5)}, "2024/03/01 N", "2024/03/01 D"},
      {{QDate(2024, 1, 1), QTime(0, 5)}, "2023/12/31 N", "2023/12/31 D"},
  };
  auto text = [](const ShiftKey& k) {
    return (k.jobDate + QLatin1Char(' ') + k.dayGubun).toStdString();
  };
  for (const auto& c : cases) {
    const ShiftLabels labels = ShiftAt(c.clock);
    EXPECT_EQ(text(ShownShift(labels.jobDate, labels.shift)), c.shown) << c.shown;
    EXPECT_EQ(text(PreviousShift(labels.jobDate, labels.shift)), c.previous) << c.shown;
  }
  // The label is read trimmed; only exactly "(Day)" is the day shift.
  EXPECT_EQ(text(PreviousShift(QStringLiteral(" 2024/03/01 "), QStringLiteral("(Day)"))),
            "2024/02/29 N");
  EXPECT_EQ(text(PreviousShift(QStringLiteral("2024/03/01"), QStringLiteral("(Day) "))),
            "2024/03/01 D");
}

TEST(RollHistoryTotals, CountAndWeightAsShown) {
  const struct {
    int count;
    double kg;
    const char* spcnt;
    const char* spkg;
  } cases[] = {
      {0, 0, "0", "0.00  (Kg)"},
      {5, 12.4 + 12.5 + 13 + 12.3 + 12.8, "5", "63.00  (Kg)"},
      {2, 1234.5, "2", "1,234.50  (Kg)"},
      {1234, 1234567.891, "1,234", "1,234,567.89  (Kg)"},
      {999, 999.995, "999", "1,000.00  (Kg)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RollCountText(c.count).toStdString(), c.spcnt);
    EXPECT_EQ(WeightTotalText(c.kg).toStdString(), c.spkg);
  }
}

// Database checks straight on the plant file, as another terminal would read it.
class PlantFile {
 public:
  explicit PlantFile(FixtureDb& db) : db_(QSqlDatabase::database(db.connector().Connection())) {}
  std::string Row(const QString& sql) {
    QSqlQuery q(db_);
    if (!q.exec(sql)) return "error: " + q.lastError().text().toStdString();
    QStringList rows;
    while (q.next()) {
      QStringList cells;
      for (int c = 0; c < q.record().count(); ++c) cells << q.value(c).toString();
      rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n')).toStdString();
  }
  bool Run(const QString& sql) { return QSqlQuery(db_).exec(sql); }

 private:
  QSqlDatabase db_;
};

const QString kRoll03 = QStringLiteral(
    "SELECT IPT_CODE, LOT_NO, PASS_COM, THIS_COUNT, INS_SCODE, WEIGHT FROM MK_DAYMAKE "
    "WHERE ROLL_NUM = 'A-03-24030103'");
const QString kOrder1 = QStringLiteral(
    "SELECT IPT_CODE, LOT_NO, PASS_COM, WORK_ID FROM MK_ROLL_ORDER WHERE MACH_CODE = 'M103' AND SERL = 1");
const QString kRolls = QStringLiteral(
    "SELECT group_concat(ROLL_NUM || ':' || LOT_NO, ' ') FROM "
    "(SELECT ROLL_NUM, LOT_NO FROM MK_DAYMAKE WHERE MACH_CODE = 'M103' ORDER BY ROLL_NUM)");

TEST(RollCorrectionOnThePlant, ModifyWritesTheRollAndItsOrderTogether) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  PlantFile plant(db);
  const std::string rollBefore = plant.Row(kRoll03), orderBefore = plant.Row(kOrder1);

  // The order update fails: the roll update before it is undone with it.
  ASSERT_TRUE(plant.Run(QStringLiteral(
      "CREATE TRIGGER T_REFUSE BEFORE UPDATE ON MK_ROLL_ORDER BEGIN SELECT RAISE(ABORT, 'refused'); END")));
  EXPECT_FALSE(ModifyRoll(rs, GoldenCorrection()));
  EXPECT_EQ(plant.Row(kRoll03), rollBefore);
  ASSERT_TRUE(plant.Run(QStringLiteral("DROP TRIGGER T_REFUSE")));

  // A count with the keypad's comma is refused before anything is sent.
  RollCorrection comma = GoldenCorrection();
  comma.rollCount = QStringLiteral("2, ");
  EXPECT_FALSE(ModifyRoll(rs, comma));
  EXPECT_EQ(plant.Row(kRoll03), rollBefore);
  EXPECT_EQ(plant.Row(kOrder1), orderBefore);

  const Status done = ModifyRoll(rs, GoldenCorrection());
  EXPECT_TRUE(done) << done.error().toStdString();
  EXPECT_EQ(plant.Row(kRoll03), "03|L24001-05|성원가공|2|E3011001|19");
  EXPECT_EQ(plant.Row(kOrder1), "03|L24001-05|성원가공|E3011001");
  // The shift's made weight follows the roll to its new lot.
  EXPECT_EQ(
      plant.Row(QStringLiteral("SELECT LOT_NO, WEIGHT, ROLL_CNT FROM MK_DAYMAKE_MAIN WHERE "
                               "MACH_CODE = 'M103' AND JOB_DATE = '2024/03/01' AND ORD_SERL = 1 "
                               "ORDER BY LOT_NO")),
      "L24001-02|41.5|2\nL24001-05|19|1");
}

TEST(RollCorrectionOnThePlant, AnOrderThatIsNotFoundStillCommitsTheRoll) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  PlantFile plant(db);
  const std::string orderBefore = plant.Row(kOrder1);
  RollCorrection c = GoldenCorrection();
  c.smpNo = QStringLiteral("SMP-GONE");
  EXPECT_TRUE(ModifyRoll(rs, c));
  EXPECT_EQ(plant.Row(kRoll03), "03|L24001-05|성원가공|2|E3011001|19");
  EXPECT_EQ(plant.Row(kOrder1), orderBefore);
}

TEST(RollCorrectionOnThePlant, DeleteTakesExactlyTheListedRoll) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  PlantFile plant(db);
  // A lot with an apostrophe can be listed, corrected and deleted like any other.
  ASSERT_TRUE(plant.Run(
      QStringLiteral("UPDATE MK_DAYMAKE SET LOT_NO = 'L''02' WHERE ROLL_NUM = 'A-03-24030102'")));
  HistoryRow row = ListedRoll03();
  row.set(kHistRollNum, QStringLiteral("A-03-24030102"));
  row.set(kHistLotNo, QStringLiteral("L24001-05"));  // a lot chosen on the panel since
  const ListedRollKey key = ListedRollKeyOf(row, QStringLiteral("L'02"));

  const Status done = DeleteRoll(rs, key);
  EXPECT_TRUE(done) << done.error().toStdString();
  EXPECT_EQ(
      plant.Row(kRolls),
      "A-03-24022901:L24001-02 A-03-24030101:L24001-02 A-03-24030103:L24001-03 A-03-24030104:L24002-01");

  // Gone already (deleted by another terminal): a failure, and nothing else changes.
  const Status again = DeleteRoll(rs, key);
  EXPECT_FALSE(again);
  RollCorrection gone = GoldenCorrection();
  gone.roll = key;
  EXPECT_FALSE(ModifyRoll(rs, gone));
  EXPECT_EQ(plant.Row(kOrder1), "01|L24001-02|동진염색|E3011001");
  EXPECT_EQ(
      plant.Row(kRolls),
      "A-03-24022901:L24001-02 A-03-24030101:L24001-02 A-03-24030103:L24001-03 A-03-24030104:L24002-01");
}

TEST(RollHistoryOnThePlant, ListsThePickedMachineWithTotals) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  PlantFile plant(db);
  const Result<RollHistory, HistoryLoadFailure> day =
      LoadRollHistory(rs, QStringLiteral("01"), QStringLiteral("M103"),
                      QStringLiteral("2024/03/01"), QStringLiteral("D"));
  ASSERT_TRUE(day) << day.error().toStdString();
  ASSERT_EQ(day->count(), 4);
  EXPECT_DOUBLE_EQ(day->totalKg, 20.5 + 21 + 19 + 19.8);
  for (const QStringList& cells : day->rows) {
    EXPECT_EQ(cells.size(), kHistoryColumnCount);
    EXPECT_EQ(cells[kHistMachCode - 1], QStringLiteral("M103"));
  }

  // Another department's code lists nothing, and a roll without a weight stops the list.
  const Result<RollHistory, HistoryLoadFailure> other =
      LoadRollHistory(rs, QStringLiteral("02"), QStringLiteral("M103"),
                      QStringLiteral("2024/03/01"), QStringLiteral("D"));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->count(), 0);
  ASSERT_TRUE(plant.Run(
      QStringLiteral("UPDATE MK_DAYMAKE SET WEIGHT = NULL WHERE ROLL_NUM = 'A-03-24030102'")));
  const Result<RollHistory, HistoryLoadFailure> unweighed =
      LoadRollHistory(rs, QStringLiteral("01"), QStringLiteral("M103"),
                      QStringLiteral("2024/03/01"), QStringLiteral("D"));
  EXPECT_FALSE(unweighed);
  EXPECT_EQ(unweighed.reason(), HistoryLoadFailure::Weight);
}

}  // namespace
}  // namespace kt
