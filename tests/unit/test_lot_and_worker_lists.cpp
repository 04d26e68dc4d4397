// The lot and worker lists behind the two choice panels: their statements as sent (golden files),
// safe with apostrophes, run on the fixture plant, and the page rules of the lot grid.

#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "StatementValues.h"
#include "orders/LotList.h"
#include "rolls/WorkerList.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::SampleLotKey;
using test::StatementFixture;

TEST(LotList, SampleKeyOnlyForASampleStyleAndQuoted) {
  // "샘플" anywhere in the style sends the sample key; any other style two empty texts, whatever
  // sample key the row holds.
  LotKey inside = SampleLotKey();
  // The style keeps its blanks and text on either side of 샘플 and still sends the sample key, so
  // the word is found inside the text rather than matched whole.
  inside.styleNo = QStringLiteral(" 24샘플-B ");
  EXPECT_TRUE(
      LotListStatement(inside, "2024/03/01").text.endsWith(QStringLiteral("'SMP001', '01'")));
  LotKey plain = SampleLotKey();
  // Only the Korean word counts: a Latin "SAMPLE" style sends the two empty texts after the date.
  plain.styleNo = QStringLiteral("SAMPLE");
  EXPECT_TRUE(
      LotListStatement(plain, "2024/03/01").text.endsWith(QStringLiteral("'2024/03/01', '', ''")));

  // An apostrophe in any value stays inside its own quotes.
  LotKey quotes = SampleLotKey();
  quotes.poNo = QStringLiteral("P'1");
  // Each apostrophe is doubled before the value is quoted: "P'1" goes out as 'P''1' and "0'" as
  // '0''', the last argument, in place of the sample key's '01'.
  quotes.bodyGubun = QStringLiteral("0'");
  // The whole text is compared, including its leading blank, so any change to the argument order
  // or spacing fails here.
  EXPECT_EQ(
      LotListStatement(quotes, "2024/03/01").text,
      QStringLiteral(
          " EXEC CHK_LOT_NO_PASS_COM_MULTI '0001', 'P''1', '1', '1', '2024/03/01', 'SMP001', '0'''"));
}

TEST(LotList, KeyFromTheOrderOrTheSavedRoll) {
  // The order row pads several values with blanks while the history row does not; both keys must
  // give the same golden statement, so LotKeyOf trims what it reads.
  BoardRow order;
  for (auto [col, text] : std::initializer_list<std::pair<int, const char*>>{{8, " 샘플 "},
                                                                             {9, "0001 "},
                                                                             {11, " 1"},
                                                                             {34, "S24001"},
                                                                             {35, "1"},
                                                                             {36, " SMP001"},
                                                                             {37, "01 "}})
    order.set(col, QString::fromUtf8(text));
  BoardRow history;
  for (auto [col, text] : std::initializer_list<std::pair<int, const char*>>{{10, "샘플"},
                                                                             {11, "0001"},
                                                                             {14, "1"},
                                                                             {26, "S24001"},
                                                                             {27, "1"},
                                                                             {28, "SMP001"},
                                                                             {29, "01"}})
    history.set(col, QString::fromUtf8(text));
  for (const LotKey& key :
       {LotKeyOf(order, LotSource::Order), LotKeyOf(history, LotSource::History)}) {
    EXPECT_EQ(LotListStatement(key, "2024/03/01").text, StatementFixture("lot_list_sample"));
    TerminalState state;
    // StoreLotKey and StoredLotKey must round-trip through TerminalState: the key read back gives
    // the same statement as the key stored.
    StoreLotKey(state, key);
    EXPECT_EQ(state.LotSmpNo, QStringLiteral("SMP001"));
    EXPECT_EQ(LotListStatement(StoredLotKey(state), "2024/03/01").text,
              StatementFixture("lot_list_sample"));
  }
  // A lot picked for an order row goes back into columns 4 and 38, one picked for a saved roll
  // into 21 and 30.
  EXPECT_EQ(LotWriteBackOf(LotSource::Order).lotColumn, 4);
  EXPECT_EQ(LotWriteBackOf(LotSource::Order).passComColumn, 38);
  EXPECT_EQ(LotWriteBackOf(LotSource::History).lotColumn, 21);
  EXPECT_EQ(LotWriteBackOf(LotSource::History).passComColumn, 30);
}

TEST(LotList, LoadsLotsWithTheirPassCompanies) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());

  // The style "ON-1" holds no 샘플, so the two empty sample fields are sent as empty texts either
  // way.
  LotKey oneil{QStringLiteral("ON-1"),
               QStringLiteral("0003"),
               QStringLiteral("1"),
               QStringLiteral("P24003"),
               QStringLiteral("1"),
               QString(),
               QString()};
  const auto many = LoadLotList(rs, oneil, QStringLiteral("2024/03/01"));
  ASSERT_TRUE(many.ok()) << many.error().toStdString();
  // The fixture plant holds 61 lots for this key; index 1 is the second lot and index 60 the last.
  ASSERT_EQ(many->size(), 61u);
  EXPECT_EQ(many->at(1).lotNo, QStringLiteral("L24003-02"));
  EXPECT_EQ(many->at(1).passCom, QStringLiteral("성원가공"));
  EXPECT_EQ(many->at(60).lotNo, QStringLiteral("L24003-61"));

  // A key holding an apostrophe is asked as it is: no lot, no broken statement.
  LotKey quote = oneil;
  // ok() together with an empty list shows that the statement ran and matched no lot, rather than
  // failing or returning every lot.
  quote.poNo = QStringLiteral("P24003' OR '1'='1");
  const auto none = LoadLotList(rs, quote, QStringLiteral("2024/03/01"));
  ASSERT_TRUE(none.ok()) << none.error().toStdString();
  EXPECT_TRUE(none->empty());
}

// Columns hold ten lots each and come in pairs, at least two: 41 lots fill five columns, rounded
// up to 6. Lots are paged only past 20, the two columns of one page.
TEST(LotList, PagesOfTwentyInColumnsOfTen) {
  struct Case {
    int lots;
    int columns;
    bool paged;
  } cases[] = {{1, 2, false}, {5, 2, false}, {10, 2, false}, {20, 2, false}, {21, 4, true},
               {30, 4, true}, {40, 4, true}, {41, 6, true},  {61, 8, true},  {80, 8, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(LotColumnCount(c.lots), c.columns) << c.lots;
    EXPECT_EQ(LotsArePaged(c.lots), c.paged) << c.lots;
  }
  // A lot's cell is its column of ten, then its row: lot 25 is (24 / 10 + 1, 24 % 10 + 1) = (3,
  // 5).
  EXPECT_EQ(LotCellOf(1), (LotCell{1, 1}));
  EXPECT_EQ(LotCellOf(10), (LotCell{1, 10}));
  EXPECT_EQ(LotCellOf(25), (LotCell{3, 5}));
  // A page starts on an odd column, so columns 3 and 4 both belong to the page starting at 3.
  EXPECT_EQ(LotPageStart(3), 3);
  EXPECT_EQ(LotPageStart(4), 3);

  // The current lot's cell: the last equal lot, the caption trimmed; (1, 1) when none is equal.
  std::vector<LotEntry> lots;
  // Names run L1 to L29, then L0, then L1 to L11 again; L25 occurs only at lot 25, giving (3, 5)
  // once its caption is trimmed.
  for (int k = 1; k <= 41; ++k) lots.push_back({QStringLiteral("L%1").arg(k % 30), QString()});
  EXPECT_EQ(CurrentLotCell(lots, QStringLiteral(" L25 ")), (LotCell{3, 5}));
  EXPECT_EQ(CurrentLotCell(lots, QStringLiteral("L5")), (LotCell{4, 5}));  // lots 5 and 35
  EXPECT_EQ(CurrentLotCell(lots, QStringLiteral("X")), (LotCell{1, 1}));

  // The page text is (first + 1) / 2 of columns / 2: starting at column 3 of 6 gives "2/3", and
  // next stays enabled until the last page.
  struct Page {
    int first, columns;
    const char* text;
    bool previous, next;
  } pages[] = {{1, 4, "1/2", false, true},
               {3, 4, "2/2", true, false},
               {3, 6, "2/3", true, true},
               {5, 6, "3/3", true, false},
               {1, 8, "1/4", false, true}};
  for (const Page& p : pages) {
    const LotPage page = LotPageAt(p.first, p.columns);
    EXPECT_EQ(page.pageText, QLatin1String(p.text));
    EXPECT_EQ(page.previousEnabled, p.previous) << p.text;
    EXPECT_EQ(page.nextEnabled, p.next) << p.text;
  }

  // Arrows move a page; beyond the last page the last one stays, before the first the first.
  struct Move {
    // Index 1 moves two columns forward and index 0 two back: (3, 6, 1) goes to 5, and (1, 2, 1)
    // stays at 1 because two columns make only one page.
    int first, columns, index, target;
  } moves[] = {{1, 6, 1, 3}, {3, 6, 1, 5}, {5, 6, 1, 5}, {5, 6, 0, 3}, {1, 6, 0, 1}, {1, 2, 1, 1}};
  for (const Move& m : moves)
    EXPECT_EQ(LotMoveTarget(m.first, m.columns, m.index), m.target) << m.first << " " << m.index;
}

TEST(WorkerList, StatementIsSafe) {
  // The team code's apostrophe is doubled inside its quotes, as "30'1" becomes '30''1'.
  EXPECT_TRUE(WorkerListStatement(QStringLiteral("30'1"))
                  .text.contains(QStringLiteral("TEAM_CODE = '30''1' ")));
}

TEST(WorkerList, TeamOfThePickedDepartment) {
  // The picked department is read from eight visibility flags; with every flag visible no
  // department is picked and the team code is empty, as it is for indexes 0 and 8.
  auto visibleExcept = [](std::initializer_list<int> hidden) {
    std::vector<bool> v(8, true);
    for (int i : hidden) v[static_cast<size_t>(i)] = false;
    return v;
  };
  EXPECT_EQ(WorkerTeamCode(PickedDepartmentIndex(visibleExcept({}))), QString());
  EXPECT_EQ(WorkerTeamCode(PickedDepartmentIndex(visibleExcept({3}))), QStringLiteral("3013"));
  EXPECT_EQ(WorkerTeamCode(PickedDepartmentIndex(visibleExcept({2, 7}))), QStringLiteral("3031"));
  EXPECT_EQ(WorkerTeamCode(4), QStringLiteral("3021"));
  EXPECT_EQ(WorkerTeamCode(0), QString());
  EXPECT_EQ(WorkerTeamCode(8), QString());
}

TEST(WorkerList, LoadsAtMostEightyInNameOrder) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  struct Case {
    const char* team;
    int recordCount;
    size_t listed;
    bool tooMany;
    const char* last;
  } cases[] = {{"3011", 2, 2, false, "이영희"},  // the inactive third worker is not listed
               {"3012", 41, 41, false, "작업자41"},
               {"3013", 85, 80, true, "직원80"},
               {"", 0, 0, false, ""}};
  for (const Case& c : cases) {
    const auto list = LoadWorkerList(rs, QString::fromLatin1(c.team));
    ASSERT_TRUE(list.ok()) << list.error().toStdString();
    EXPECT_EQ(list->recordCount, c.recordCount) << c.team;
    EXPECT_EQ(list->workers.size(), c.listed) << c.team;
    EXPECT_EQ(list->tooMany(), c.tooMany) << c.team;
    if (c.listed) {
      EXPECT_EQ(list->workers.back().name, QString::fromUtf8(c.last)) << c.team;
    }
  }
  // Both parts are trimmed, and the name comes first with the code in parentheses on a second line
  // after a CR LF.
  EXPECT_EQ(WorkerNameText({QStringLiteral(" E1 "), QStringLiteral(" 김철수 ")}),
            QStringLiteral("김철수\r\n(E1)"));
  // Each column of ten workers takes two grid columns, code first: worker 41 opens the fifth
  // column of ten, code column 2 × 5 − 1 = 9; worker 80 sits at code column 15, row 10.
  EXPECT_EQ(WorkerCellOf(1).codeColumn, 1);
  EXPECT_EQ(WorkerCellOf(41).codeColumn, 9);
  EXPECT_EQ(WorkerCellOf(80).codeColumn, 15);
  EXPECT_EQ(WorkerCellOf(80).row, 10);
  EXPECT_EQ(WorkerOpeningMove(8), 1);
  EXPECT_EQ(WorkerOpeningMove(0), 1);
  EXPECT_EQ(WorkerOpeningMove(10), 0);
}

}  // namespace
}  // namespace kt
