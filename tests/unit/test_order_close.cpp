// Closing an order: the statements as sent, the shift-end rule read against the server's clock,
// the terminal rule on the address, and the hide on the fixture plant, which must change a row
// to count as done.

#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "StatementValues.h"
#include "orders/OrderClose.h"

namespace kt {
namespace {

using test::FixtureDb;

TEST(OrderClose, StatementQuotesAndRefuses) {
  EXPECT_TRUE(OrderCloseStatement(test::ClosingOrderRow(QStringLiteral("0'1")))
                  .text.contains("BODY_GUBUN = '0''1' "));
  EXPECT_FALSE(OrderCloseStatement(test::ClosingOrderRow({}, QStringLiteral("1 OR 1=1"))).ok());
}

// The server time decides whether the last order of a running shift may go; the terminal's
// address whether this terminal may close at all.
TEST(OrderClose, ShiftEndAndTerminalRules) {
  struct Case {
    const char* now;
    const char* shift;
    const char* jobDate;
    bool needsSecond;
  } cases[] = {
      {"2024-03-05 18:29:59", "(Day)", "2024/03/05", true},
      {"2024-03-05 18:30:00", "(Day)", "2024/03/05", false},
      {"2024-03-05 07:45:00", " (Day) ", "2024/03/05", true},
      {"2024-03-05 23:10:00", "(Night)", "2024/03/05", true},
      {"2024-03-06 07:29:59", "(Night)", "2024/03/05", true},
      {"2024-03-06 07:30:00", "(Night)", "2024/03/05", false},
      {"2025-01-01 07:30:00", "(Night)", "2024/12/31", false},
      {"2024-03-01 07:30:00", "(Night)", "2024/02/29", false},  // the leap day's next morning
      {"2024-03-06 08:00:00", "(Night)", "", true},             // no job date: the condition stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(CloseNeedsSecondOrder(QString::fromLatin1(c.now), QString::fromLatin1(c.shift),
                                    QString::fromLatin1(c.jobDate)),
              c.needsSecond)
        << c.now << " " << c.shift;
  EXPECT_EQ(NightCloseLimit(QStringLiteral("2024/03/05")), QStringLiteral("2024-03-06 07:30"));

  struct Ip {
    const char* address;
    const char* minimum;
    bool mayClose;
  } ips[] = {{"10.1.2.161", "160", false}, {"10.1.2.160", "160", false},
             {"10.1.2.100", "160", true},  {"10.1.2.45", "160", true},
             {"10.1.29.5", "160", false},  {"10.1.2.149", "150", true},
             {"10.1.2.150", "150", false}};
  for (const Ip& ip : ips)
    EXPECT_EQ(
        TerminalMayCloseOrders(QString::fromLatin1(ip.address), QString::fromLatin1(ip.minimum)),
        ip.mayClose)
        << ip.address;
}

class CloseOnPlant : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.ok());
    rs_.Connection(db_.connector());
  }
  QString Hidden() {
    EXPECT_TRUE(
        rs_.OpenRs(QStringLiteral("SELECT SERL, ISNULL(HIDE_YN, 'NULL') FROM MK_ROLL_ORDER "
                                  "WHERE MACH_CODE = 'M103' ORDER BY SERL")));
    QStringList rows;
    for (rs_.MoveFirst(); !rs_.Eof(); rs_.MoveNext()) rows << rs_.FieldValue(0) + rs_.FieldValue(1);
    rs_.CloseRs();
    return rows.join(QLatin1Char(' '));
  }
  FixtureDb db_;
  DbRecordset rs_;
};

TEST_F(CloseOnPlant, HidesEveryRowOfTheOrder) {
  ASSERT_TRUE(CloseOrder(rs_, test::ClosingOrderRow()).ok());
  EXPECT_EQ(Hidden(), QStringLiteral("1N 2NULL 3N 4Y 5Y"));
  EXPECT_TRUE(rs_.BeginTrans());  // the close left no transaction open
  EXPECT_TRUE(rs_.RollbackTrans());
}

// An order whose body division is NULL is never matched by the grid's empty text; the close
// must not be reported as done.
TEST_F(CloseOnPlant, AHideThatMatchesNothingIsAFailure) {
  ASSERT_TRUE(rs_.ExecuteSql(
      QStringLiteral("UPDATE MK_ROLL_ORDER SET BODY_GUBUN = NULL WHERE MACH_CODE = 'M103'")));
  const Status nothing = CloseOrder(rs_, test::ClosingOrderRow());
  EXPECT_FALSE(nothing.ok());
  EXPECT_EQ(Hidden(), QStringLiteral("1N 2NULL 3N 4N 5N"));

  const Status refused = CloseOrder(rs_, test::ClosingOrderRow({}, QStringLiteral("1 OR 1=1")));
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(Hidden(), QStringLiteral("1N 2NULL 3N 4N 5N"));
  EXPECT_TRUE(rs_.BeginTrans());  // both were rolled back
  EXPECT_TRUE(rs_.RollbackTrans());
}

TEST_F(CloseOnPlant, ServerTimeInStyle120) {
  const Result<QString> now = ReadServerTime(rs_);
  ASSERT_TRUE(now.ok()) << now.error().toStdString();
  EXPECT_TRUE(QDateTime::fromString(now.value(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
      << now.value().toStdString();
}

}  // namespace
}  // namespace kt
