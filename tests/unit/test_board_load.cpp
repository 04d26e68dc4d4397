// Loading the machine buttons, the order board and a worksheet's department on the fixture plant.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "orders/DeptLookup.h"
#include "orders/MachineList.h"
#include "orders/OrderBoardLoad.h"

namespace kt {
namespace {

using test::FixtureDb;

// Each test gets its own fixture database and a recordset attached to it, so no test sees rows
// written or left open by another.
class BoardLoad : public ::testing::Test {
 protected:
  // The recordset must be attached before any Load call, because an unattached recordset refuses
  // every query (see RefusedQueriesAreFailures); a fixture database that did not open stops the
  // test here.
  void SetUp() override {
    ASSERT_TRUE(db_.ok());
    rs_.Connection(db_.connector());
  }
  FixtureDb db_;
  DbRecordset rs_;
};

TEST_F(BoardLoad, MachinesInUseInNameOrder) {
  // Department "1" has five machines in use, read back as "code|name" in name order. Department
  // "4" has none and gives an empty list, which is still a success.
  const Result<std::vector<MachineEntry>> machines = LoadMachineList(rs_, QStringLiteral("1"));
  ASSERT_TRUE(machines.ok()) << machines.error().toStdString();
  QStringList read;
  for (const MachineEntry& m : machines.value()) read << m.code + QLatin1Char('|') + m.name;
  EXPECT_EQ(read, QStringList({"M101|A-01", "M102|A-02", "M103|A-03", "M104|A-04", "M110|A-10"}));
  EXPECT_TRUE(LoadMachineList(rs_, QStringLiteral("4"))->empty());
}

TEST_F(BoardLoad, EveryOpenOrderWithAllColumns) {
  // The machine code is passed with blanks around it (" M103 ") and still finds the five open
  // orders of M103.
  const Result<std::vector<BoardRow>> board =
      LoadOrderBoardRows(rs_, QStringLiteral("01"), QStringLiteral(" M103 "),
                         QStringLiteral("2024/03/01"), QStringLiteral("(Day)"));
  ASSERT_TRUE(board.ok()) << board.error().toStdString();
  ASSERT_EQ(board->size(), 5u);
  const BoardRow& first = board->front();
  // The first row holds every board column. Its remaining-quantity cell keeps its leading blank
  // and brackets and can be negative (-717.5 KG).
  EXPECT_EQ(first.cells().size(), kBoardColumnCount);
  EXPECT_EQ(first.cell(kColLotNo), QStringLiteral("L24001-02"));
  EXPECT_EQ(first.cell(kColEmpKName), QStringLiteral("김철수"));
  EXPECT_EQ(first.cell(kColRemainText), QStringLiteral(" [생산잔량 : -717.5 KG]"));
  EXPECT_EQ(board->back().cell(kColOrdSerl), QStringLiteral("5"));

  // Another department's code finds no order of the machine: no row, no failure.
  const Result<std::vector<BoardRow>> none =
      LoadOrderBoardRows(rs_, QStringLiteral("02"), QStringLiteral("M103"),
                         QStringLiteral("2024/03/01"), QStringLiteral("(Day)"));
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->empty());
}

TEST_F(BoardLoad, RefusedQueriesAreFailures) {
  DbRecordset unattached;  // no connection: every query is refused
  const Result<std::vector<BoardRow>> board =
      LoadOrderBoardRows(unattached, QStringLiteral("01"), QStringLiteral("M103"),
                         QStringLiteral("2024/03/01"), QStringLiteral("(Day)"));
  EXPECT_FALSE(board.ok());
  // The failure carries the connection's own reason as its error text.
  EXPECT_EQ(board.error(), QStringLiteral("database not connected"));
  EXPECT_FALSE(LoadMachineList(unattached, QStringLiteral("1")).ok());
}

TEST_F(BoardLoad, DepartmentOfAWorksheet) {
  // Company "0001" with this style code and name maps to department "01". Company "0009" finds
  // nothing, and unlike the empty machine list and board, that is a failure with its own message.
  const Result<QString> dept = FNFind_Dept(rs_, QStringLiteral("0001"), QStringLiteral("ST-100"),
                                           QStringLiteral("면스판 싱글 30수"));
  ASSERT_TRUE(dept.ok()) << dept.error().toStdString();
  EXPECT_EQ(dept.value(), QStringLiteral("01"));
  const Result<QString> none = FNFind_Dept(rs_, QStringLiteral("0009"), QStringLiteral("ST-100"),
                                           QStringLiteral("면스판 싱글 30수"));
  EXPECT_FALSE(none.ok());
  EXPECT_EQ(none.error(), QStringLiteral("No department for the worksheet"));
}

}  // namespace
}  // namespace kt
