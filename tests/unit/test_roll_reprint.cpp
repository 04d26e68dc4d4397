// A listed roll's label made again: the statement against its golden file, and on the fixture
// plant a roll saved from the order board's row reprints with the texts the save printed, also
// for a sample order, whose fabric name the history lists differently from the board.

#include <gtest/gtest.h>

#include <optional>

#include "DbTestSupport.h"
#include "StatementValues.h"
#include "orders/BoardStatement.h"
#include "rolls/RollHistory.h"
#include "rolls/RollInsertStatement.h"
#include "rolls/RollReprint.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::SampleRollKey;

TEST(ReprintLabelStatement, QuotesAndRefuses) {
  ListedRollKey key = SampleRollKey();
  key.rollNum = QStringLiteral("S'01");
  EXPECT_TRUE(ReprintLabelStatement(key).text.contains(QStringLiteral("A.ROLL_NUM = 'S''01'")));
  key.ordSerl = QStringLiteral("1 OR 1=1");
  EXPECT_FALSE(ReprintLabelStatement(key).ok());
}

TEST(StoredNetKg, TheTextTheSaveWrote) {
  const struct {
    const char* stored;
    bool ok;
    const char* text;
  } cases[] = {
      {"12.4", true, "12.4"}, {"12.40", true, "12.4"}, {"20.1000003814697", true, "20.1"},
      {"20", true, "20"},     {" 40.0 ", true, "40"},  {"", false, ""},
      {"abc", false, ""},
  };
  for (const auto& c : cases) {
    QString text;
    EXPECT_EQ(StoredNetKgText(QString::fromUtf8(c.stored), &text), c.ok) << c.stored;
    if (c.ok) {
      EXPECT_EQ(text.toStdString(), c.text) << c.stored;
    }
  }
}

// The fixture plant with the terminal's record set on it.
class Plant : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.ok());
    rs_.Connection(db_.connector());
  }

  // The board row of an order for 2024/03/01's day shift, as the board statement lists it.
  BoardRow Order(const QString& dept, const QString& mach, const QString& serl) {
    EXPECT_TRUE(rs_.OpenRs(
        BoardStatement(dept, mach, QStringLiteral("2024/03/01"), QStringLiteral("(Day)"))));
    BoardRow found;
    for (rs_.MoveFirst(); !rs_.Eof(); rs_.MoveNext()) {
      QStringList cells;
      for (int c = 0; c < kBoardColumnCount; ++c) cells << rs_.FieldValue(c);
      if (cells[kColOrdSerl - 1].trimmed() == serl) found = BoardRow(cells);
    }
    rs_.CloseRs();
    return found;
  }

  // The roll's row as the shift's history lists it.
  HistoryRow Listed(const QString& dept, const QString& mach, const QString& rollNo) {
    const Result<RollHistory, HistoryLoadFailure> history =
        LoadRollHistory(rs_, dept, mach, QStringLiteral("2024/03/01"), QStringLiteral("D"));
    EXPECT_TRUE(history.ok()) << history.error().toStdString();
    if (history)
      for (const QStringList& cells : history->rows)
        if (cells[kHistRollNum - 1] == rollNo) return HistoryRow(cells);
    ADD_FAILURE() << "not listed: " << rollNo.toStdString();
    return {};
  }

  bool Run(const QString& sql) { return rs_.ExecuteSql(sql); }

  FixtureDb db_;
  DbRecordset rs_;
};

// Saved from the board, listed, reprinted: the same nine texts. The schedule's needle count is
// changed first, so the history row's count differs from the order's that the board shows.
TEST_F(Plant, ReprintGivesTheTextsOfTheSave) {
  ASSERT_TRUE(Run(QStringLiteral("UPDATE MK_DAY_ORDER SET CHIM_SU = 99")));
  const struct {
    const char *dept, *mach, *serl, *rollNo, *wsName;
  } orders[] = {
      {"01", "M103", "2", "A-03-24030105", "폴리 양면 40수"},
      {"02", "M201", "1", "S-01-24030102", "샘플 싱글(몸판)"},
  };
  for (const auto& o : orders) {
    SCOPED_TRACE(o.rollNo);
    const BoardRow order = Order(QString::fromLatin1(o.dept), QString::fromLatin1(o.mach),
                                 QString::fromLatin1(o.serl));
    ASSERT_FALSE(order.cells().isEmpty());
    RollEntryCaptions entry;
    entry.rollNo = QString::fromLatin1(o.rollNo);
    entry.lotNo = order.cell(kColLotNo);
    entry.passCom = order.cell(kColPassCom);
    entry.rpm = QStringLiteral("22");
    entry.rollCount = QStringLiteral("1");
    const RollInsertValues values = RollInsertValuesFor(order, entry, 12.91f);
    ASSERT_TRUE(Run(RollInsertStatement(values).text)) << rs_.LastError().toStdString();
    const RollLabelTexts saved = SavedRollLabelTexts(order, values, order.cell(kColChimSu));
    EXPECT_EQ(saved.wsName.toStdString(), o.wsName);
    EXPECT_NE(saved.chimSu, QStringLiteral("99"));

    const Result<RollLabelTexts, ReprintFailure> again = LoadReprintLabel(
        rs_, Listed(QString::fromLatin1(o.dept), QString::fromLatin1(o.mach), entry.rollNo));
    ASSERT_TRUE(again.ok()) << again.error().toStdString();
    const QStringList a{saved.jobDate, saved.rollNo, saved.styleNo,   saved.custName, saved.lotNo,
                        saved.passCom, saved.wsName, saved.gubunName, saved.netKg,    saved.chimSu};
    const QStringList b{again->jobDate, again->rollNo,  again->styleNo, again->custName,
                        again->lotNo,   again->passCom, again->wsName,  again->gubunName,
                        again->netKg,   again->chimSu};
    EXPECT_EQ(b.join(QLatin1Char('|')).toStdString(), a.join(QLatin1Char('|')).toStdString());
  }
}

// The listed row of A-03-24030104, changed on the panel or in the database before the reprint.
TEST_F(Plant, ReprintReadsTheStoredRoll) {
  const struct {
    const char* what;
    const char* sql;                    // run after the roll was listed
    bool choseLot;                      // a lot chosen on the panel and never saved
    std::optional<ReprintFailure> why;  // none: printed
    const char* texts;                  // lot|pass company|net kg|fabric|needles, when printed
  } cases[] = {
      {"as listed", "", false, std::nullopt, "L24002-01|성원가공|19.8|폴리 양면 40수|28"},
      {"a lot chosen but not saved", "", true, std::nullopt,
       "L24002-01|성원가공|19.8|폴리 양면 40수|28"},
      {"corrected by another terminal",
       "UPDATE MK_DAYMAKE SET LOT_NO = 'L24002-07', PASS_COM = 'O''Neil' "
       "WHERE ROLL_NUM = 'A-03-24030104'",
       false, std::nullopt, "L24002-07|O'Neil|19.8|폴리 양면 40수|28"},
      {"order no longer stored", "DELETE FROM MK_ROLL_ORDER WHERE MACH_CODE = 'M103' AND SERL = 2",
       false, std::nullopt, "L24002-01|성원가공|19.8|폴리 양면 40수|28"},
      {"deleted by another terminal", "DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030104'",
       false, ReprintFailure::Gone, ""},
      {"weight no number", "UPDATE MK_DAYMAKE SET WEIGHT = 'x' WHERE ROLL_NUM = 'A-03-24030104'",
       false, ReprintFailure::Weight, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureDb db;
    ASSERT_TRUE(db.ok());
    rs_.Connection(db.connector());
    HistoryRow row =
        Listed(QStringLiteral("01"), QStringLiteral("M103"), QStringLiteral("A-03-24030104"));
    if (c.choseLot) {
      row.set(kHistLotNo, QStringLiteral("L24002-09"));
      row.set(kHistPassCom, QStringLiteral("동진염색"));
    }
    if (*c.sql) {
      ASSERT_TRUE(Run(QString::fromUtf8(c.sql))) << rs_.LastError().toStdString();
    }

    const Result<RollLabelTexts, ReprintFailure> t = LoadReprintLabel(rs_, row);
    ASSERT_EQ(t.ok(), !c.why) << t.error().toStdString();
    if (!t) {
      EXPECT_EQ(t.reason(), *c.why);
      continue;
    }
    EXPECT_EQ((QStringList{t->jobDate, t->rollNo, t->styleNo, t->custName, t->gubunName})
                  .join('|')
                  .toStdString(),
              "2024/03/01|A-03-24030104|ST-200|태광산업|레드");
    EXPECT_EQ(
        (QStringList{t->lotNo, t->passCom, t->netKg, t->wsName, t->chimSu}).join('|').toStdString(),
        c.texts);
  }
}

TEST(RollLabelRecord, TrimsAllButTheNeedleCount) {
  RollLabelTexts t{" 2024/03/01 ", " A-03-24030105 ",  " ST-200 ", " 태광산업 ", " L24002-01 ",
                   " 성원가공 ",   " 폴리 양면 40수 ", " 레드 ",   " 12.5 ",     " 28 "};
  const LabelRecord r = RollLabelRecord(t);
  EXPECT_EQ(
      (QStringList{r.PrtJobDate, r.PrtRollNo, r.PrtStyleNo, r.PrtCustName, r.PrtLotNo, r.PrtPassCom,
                   r.PrtWsName, r.PrtGubunName, r.PrtNetKg, r.PrtChimSu})
          .join('|')
          .toStdString(),
      "2024/03/01|A-03-24030105|ST-200|태광산업|L24002-01|성원가공|폴리 양면 40수|레드|12.5| 28 ");
}

}  // namespace
}  // namespace kt
