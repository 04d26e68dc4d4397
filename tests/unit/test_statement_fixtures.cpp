// The terminal's real statements, as sent (tests/fixtures/statements, values filled in), run
// through the database component on the embedded fixture plant: the translated statements must
// return and change what the plant's server would.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "DbTestSupport.h"

namespace kt {
namespace {

using test::FixtureDb;
using test::Rows;
using test::StatementFixture;

struct QueryCase {
  const char* file;
  std::vector<int> columns;  // 0-based; all when empty
  std::vector<std::string> rows;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.file; }

class StatementQueries : public ::testing::TestWithParam<QueryCase> {};

TEST_P(StatementQueries, ReturnTheExpectedRows) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  ASSERT_TRUE(rs.OpenRs(StatementFixture(QString::fromLatin1(GetParam().file)), 1, 3))
      << rs.LastError().toStdString();
  EXPECT_EQ(rs.RecordCount(), static_cast<int>(GetParam().rows.size()));
  EXPECT_EQ(Rows(rs, GetParam().columns), GetParam().rows);
}

// Board columns checked: name text, target, lot, made, shift, serial, job date, worker code and
// name, MAKE_JAN and its text, body division (0-based query columns).
const std::vector<int> kBoardColumns = {1, 2, 3, 4, 11, 12, 23, 25, 27, 31, 32, 36};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, StatementQueries,
    ::testing::Values(
        QueryCase{
            "machine_list", {}, {"M101|A-01", "M102|A-02", "M103|A-03", "M104|A-04", "M110|A-10"}},
        // Orders without a schedule for the shift are listed too, with target and made 0.
        QueryCase{
            "order_board",
            kBoardColumns,
            {"[ST-100] 면스판 싱글 30수 - 화이트|200|L24001-02|60.5|D|1|2024/03/01|E3011001|김철수|-717.5| [생산잔량 : -717.5 KG]|",
             "[ST-200] 폴리 양면 40수 - 레드|150|L24002-01|19.8|D|2|2024/03/01|E3011002|이영희|-580.2| [생산잔량 : -580.2 KG]|",
             "[ON-1] 레이온 쭈리 - 아이보리|120|L24003-01|0|D|3|2024/03/01|||-450| [생산잔량 : -450 KG]|",
             "[ST-100] 면 싱글 20수 - 멜란지|0|L24004-01|0||4||||-700| [생산잔량 : -700 KG]|",
             "[ST-100] 면 싱글 20수 - 멜란지|0|L24004-01|0||5||||-700| [생산잔량 : -700 KG]|"}},
        QueryCase{"order_board_night",
                  {2, 4, 11, 25, 27},
                  {"180|0|N|E3011002|이영희", "0|0|||", "0|0|||", "0|0|||", "0|0|||"}},
        // A sample order takes its name and target from the sample request.
        QueryCase{
            "order_board_sample",
            {1, 2, 4, 9, 30, 31, 35, 36},
            {"[샘플] SPRING-S1 샘플 싱글(몸판) - 그레이|50|12.5|샘플 싱글(몸판)||-37.5|SMP001|01",
             "[ON-1] 레이온 쭈리 - 베이지|0|0|레이온 쭈리|베이지|-350||"}},
        QueryCase{"roll_number_max", {}, {"A-03-24030104"}},
        QueryCase{"roll_number_check", {}, {"1"}},
        // A lot registered after the job date is not offered; an undated one comes last.
        QueryCase{"lot_list",
                  {},
                  {"L24001-01|동진염색", "L24001-02|동진염색", "L24001-03|성원가공",
                   "L24001-05|동진염색", "L24001-04|성원가공"}},
        QueryCase{"lot_list_sample", {}, {"LS001-01|동진염색", "LS001-02|성원가공"}},
        QueryCase{
            "roll_history",
            {},
            {"A-03-24030101|D|(Day)|[ST-100] 면스판 싱글 30수 - 화이트|200|41.5|01|M103|A-03 호기|ST-100|0001|한솔섬유|면스판 싱글 30수|2|화이트|E3011001|김철수|1|01|2024/03/01|L24001-02|23.5|1|20.5|24|P24001|1|||동진염색",
             "A-03-24030102|D|(Day)|[ST-100] 면스판 싱글 30수 - 화이트|200|41.5|01|M103|A-03 호기|ST-100|0001|한솔섬유|면스판 싱글 30수|2|화이트|E3011001|김철수|1|01|2024/03/01|L24001-02|23.5|1|21|24|P24001|1|||동진염색",
             "A-03-24030103|D|(Day)|[ST-100] 면스판 싱글 30수 - 화이트|200|19|01|M103|A-03 호기|ST-100|0001|한솔섬유|면스판 싱글 30수|2|화이트|E3011002|이영희|1|01|2024/03/01|L24001-03|23.5|1|19|24|P24001|1|||동진염색",
             "A-03-24030104|D|(Day)|[ST-200] 폴리 양면 40수 - 레드|150|19.8|01|M103|A-03 호기|ST-200|0002|태광산업|폴리 양면 40수|1|레드|E3011002|이영희|2|02|2024/03/01|L24002-01|22|2|19.8|28|P24002|1|||성원가공"}},
        // A sample's fabric name as the board builds it, the order's needle count, the order found.
        QueryCase{"roll_label", {}, {"LS001-01|동진염색|12.5|샘플 싱글(몸판)|24|1"}},
        QueryCase{"worker_list", {}, {"3011|E3011001|김철수", "3011|E3011002|이영희"}},
        // The blank entry first, then the groups in SORT_SEQ order with trimmed names.
        QueryCase{"textile_groups", {}, {"||", "T1|싱글|01", "T2|양면|02", "T3|쭈리|03"}},
        QueryCase{
            "progress",
            {3, 4, 5, 8, 9, 10, 11, 12, 19},
            {"ST-100|면스판 싱글 30수|1|블랙|1000|150|350|650|1",
             "ST-100|면스판 싱글 30수|1|화이트|800|50.5|50.5|749.5|1",
             "ST-100|면스판 싱글 30수|2|블랙|500|0|0|500|2",
             "ST-100|면스판 싱글 30수|2|네이비|400|0|0|400|2",
             "ST-100|면스판 싱글 30수|2|그레이|300|0|0|300|2",
             "ST-100|면스판 싱글 30수|2|차콜|200|0|0|200|2",
             "ST-100|면 싱글 20수|1|멜란지|700|0|0|700|1", "ST-600|모달 싱글|1|카키|30|0|0|30|1"}},
        QueryCase{"lookup_buyer", {}, {"B01|NIKE"}},
        QueryCase{"lookup_customer", {}, {"0003|O'Neil"}},
        QueryCase{"finder_customer_wildcards", {}, {}},
        QueryCase{"lookup_style", {}, {"P24001|ST-100", "P24004|ST-100"}},
        QueryCase{"find_dept", {}, {"01", "01"}}),
    [](const auto& info) { return std::string(info.param.file); });

TEST(StatementFixtures, ServerTimeIsTheLocalClockInStyle120) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  ASSERT_TRUE(rs.OpenRs(StatementFixture(QStringLiteral("server_time")), 1, 3))
      << rs.LastError().toStdString();
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);
  ASSERT_EQ(rs.RecordCount(), 1);
  const QString now = rs.FieldValue(0);
  const QDateTime read = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_TRUE(read.isValid()) << now.toStdString();
  EXPECT_GE(read, before.addMSecs(-before.time().msec()));
  EXPECT_LE(read, after);
}

struct ChangeCase {
  const char* name;
  std::vector<const char*> files;  // run in one transaction, in order
  const char* check;               // plain SQLite, read straight from the file afterwards
  std::vector<std::string> rows;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class StatementChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(StatementChanges, LeaveTheExpectedRows) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  ASSERT_TRUE(rs.BeginTrans());
  for (const char* file : GetParam().files)
    ASSERT_TRUE(rs.ExecuteSql(StatementFixture(QString::fromLatin1(file))))
        << file << ": " << rs.LastError().toStdString();
  ASSERT_TRUE(rs.CommitTrans()) << rs.LastError().toStdString();

  QSqlQuery q(QSqlDatabase::database(db.connector().Connection()));
  ASSERT_TRUE(q.exec(QString::fromUtf8(GetParam().check)));
  std::vector<std::string> rows;
  while (q.next()) {
    QStringList cells;
    for (int c = 0; c < q.record().count(); ++c) cells << q.value(c).toString();
    rows.push_back(cells.join(QLatin1Char('|')).toStdString());
  }
  EXPECT_EQ(rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, StatementChanges,
    ::testing::Values(
        // The server's clock fills INS_DATE; the shift's weight table follows the new roll.
        ChangeCase{
            "roll_insert",
            {"roll_insert"},
            "SELECT ROLL_NUM, LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, MANAGER, "
            "PASS_COM, INS_SCODE, substr(INS_DATE, 1, 10) = date('now', 'localtime'), "
            "(SELECT WEIGHT FROM MK_DAYMAKE_MAIN X WHERE X.MACH_CODE = 'M103' AND "
            "X.JOB_DATE = '2024/03/01' AND X.DAY_GUBUN = 'D' AND X.ORD_SERL = 1 AND "
            "X.LOT_NO = 'L24001-02') FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030105'",
            {"A-03-24030105|L24001-02|23.5|1|12.4|12.35|02|E3011002|동진염색|E3011002|1|53.9"}},
        // A replayed roll's INS_DATE is the time it was weighed, as the column holds times.
        ChangeCase{"roll_insert_replayed",
                   {"roll_insert_replayed"},
                   "SELECT ROLL_NUM, INS_DATE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030105'",
                   {"A-03-24030105|2024-03-01 10:40:12"}},
        // The roll's serial is compared as text in the roll update; it must still match.
        ChangeCase{
            "roll_and_order_update",
            {"roll_update", "order_update"},
            "SELECT 'roll', IPT_CODE, LOT_NO, PASS_COM, THIS_COUNT, INS_SCODE FROM MK_DAYMAKE "
            "WHERE ROLL_NUM = 'A-03-24030103' UNION ALL "
            "SELECT 'order ' || SERL, IPT_CODE, LOT_NO, PASS_COM, '', WORK_ID FROM MK_ROLL_ORDER "
            "WHERE MACH_CODE = 'M103' AND SERL IN (1, 2)",
            {"roll|03|L24001-05|성원가공|2|E3011001", "order 1|03|L24001-05|성원가공||E3011001",
             "order 2|02|L24002-01|성원가공||E3011002"}},
        // Every row of the order is hidden, whatever its serial; other orders stay open.
        ChangeCase{
            "order_close",
            {"order_close"},
            "SELECT SERL, IFNULL(HIDE_YN, 'NULL') FROM MK_ROLL_ORDER WHERE MACH_CODE = 'M103' "
            "ORDER BY SERL",
            {"1|N", "2|NULL", "3|N", "4|Y", "5|Y"}},
        ChangeCase{"roll_delete",
                   {"roll_delete"},
                   "SELECT ROLL_NUM FROM MK_DAYMAKE WHERE MACH_CODE = 'M103' UNION ALL "
                   "SELECT WEIGHT FROM MK_DAYMAKE_MAIN WHERE MACH_CODE = 'M103' AND "
                   "JOB_DATE = '2024/03/01' AND LOT_NO = 'L24001-02' ORDER BY 1",
                   {"20.5", "A-03-24022901", "A-03-24030101", "A-03-24030103", "A-03-24030104"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kt
