// Every statement builder, rendered with the fixture plant's values, equals its golden file in
// tests/fixtures/statements byte for byte: pieces, blanks, CR LF and padding included. The same
// files run against the fixture database in test_statement_fixtures, so a builder cannot drift
// from what was checked against the plant's data.
//
// A new builder adds one row to kGolden (and leaves kAwaitingBuilder if its file was there).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <set>

#include "DbTestSupport.h"
#include "StatementValues.h"
#include "inquiry/CodeLookup.h"
#include "inquiry/CodeNameRows.h"
#include "inquiry/InquiryStatements.h"
#include "orders/BoardStatement.h"
#include "orders/DeptLookup.h"
#include "orders/LotList.h"
#include "orders/MachineListStatement.h"
#include "orders/OrderClose.h"
#include "orders/RollNumber.h"
#include "rolls/RollCorrection.h"
#include "rolls/RollHistory.h"
#include "rolls/RollInsertStatement.h"
#include "rolls/RollNumberCheck.h"
#include "rolls/RollReprint.h"
#include "rolls/WorkerList.h"

namespace kt {
namespace {

// One row of the table. `name` names the instantiated test and may differ from `file`, so several
// builds can share one golden file: order_board_untrimmed_captions, for example, is compared with
// order_board.sql.
struct Golden {
  const char* name;  // the case, for the test's name
  const char* file;  // tests/fixtures/statements/<file>.sql
  // Called inside the test, not when the table is built. A result that is not ok() fails the case
  // with its error text before any bytes are compared.
  std::function<SqlStatement()> build;
};

// gtest prints a parameter with this, so a failing row shows its case name instead of the bytes of
// a std::function.
void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

// The same roll as the save gathers it: the picked order's row of SS and the entry panel's
// captions, with the blanks grid cells and captions may carry.
RollInsertValues FixtureRollFromTheScreen() {
  // The cells and captions carry blanks on one or both sides. The roll_insert_from_the_screen row
  // compares the result with the same roll_insert.sql as test::FixtureRoll(), so
  // RollInsertValuesFor must turn these into the same statement.
  BoardRow order;
  order.set(kColMachCode, QStringLiteral(" M103 "));
  order.set(kColComCode, QStringLiteral("0001 "));
  order.set(kColDayGubun, QStringLiteral("D "));
  order.set(kColOrdSerl, QStringLiteral(" 1"));
  order.set(kColOrderDate, QStringLiteral("2024/03/01 "));
  order.set(kColWorkId, QStringLiteral(" E3011002"));
  RollEntryCaptions entry;
  entry.rollNo = QStringLiteral(" A-03-24030105 ");
  entry.lotNo = QStringLiteral("L24001-02 ");
  entry.rpm = QStringLiteral(" 23.5");
  entry.rollCount = QStringLiteral(" 1 ");
  entry.passCom = QStringLiteral(" 동진염색");
  // Only the second room is picked, which IptCodeFor turns into "02", the IPT_CODE the roll_insert
  // fixture check reads back.
  entry.optIpt = {false, true, false, false};
  return RollInsertValuesFor(order, entry, 12.35f);
}

const Golden kGolden[] = {
    {"machine_list", "machine_list", [] { return MachineListStatement(QStringLiteral("1")); }},
    {"order_board", "order_board",
     [] {
       // The day board: department 01, machine M103, the day caption exactly "(Day)".
       return BoardStatement(QStringLiteral("01"), QStringLiteral("M103"),
                             QStringLiteral("2024/03/01"), QStringLiteral("(Day)"));
     }},
    // The machine code and the job date caption are trimmed; the department code is not.
    {"order_board_untrimmed_captions", "order_board",
     [] {
       return BoardStatement(QStringLiteral("01"), QStringLiteral(" M103 "),
                             QStringLiteral(" 2024/03/01 "), QStringLiteral("(Day)"));
     }},
    {"order_board_night", "order_board_night",
     [] {
       return BoardStatement(QStringLiteral("01"), QStringLiteral("M103"),
                             QStringLiteral("2024/03/01"), QStringLiteral("(Night)"));
     }},
    // Only exactly "(Day)" means the day schedules.
    {"order_board_blank_before_Day", "order_board_night",
     [] {
       return BoardStatement(QStringLiteral("01"), QStringLiteral("M103"),
                             QStringLiteral("2024/03/01"), QStringLiteral(" (Day)"));
     }},
    {"order_board_lower_case_day", "order_board_night",
     [] {
       return BoardStatement(QStringLiteral("01"), QStringLiteral("M103"),
                             QStringLiteral("2024/03/01"), QStringLiteral("(day)"));
     }},
    {"order_board_no_shift", "order_board_night",
     [] {
       // An empty shift caption also builds the night statement.
       return BoardStatement(QStringLiteral("01"), QStringLiteral("M103"),
                             QStringLiteral("2024/03/01"), QString());
     }},
    {"order_board_sample", "order_board_sample",
     [] {
       // Another department and machine give the sample board, which takes its name and target
       // from the sample request.
       return BoardStatement(QStringLiteral("02"), QStringLiteral("M201"),
                             QStringLiteral("2024/03/01"), QStringLiteral("(Day)"));
     }},
    {"roll_number_max", "roll_number_max",
     [] { return NextRollNoStatement(QStringLiteral(" M103 "), QStringLiteral(" 2024/03/01 ")); }},
    {"roll_number_check", "roll_number_check",
     [] {
       // Only the roll number carries blanks here; the machine and date are passed as they are.
       return RollNumberCheckStatement(QStringLiteral("M103"), QStringLiteral("2024/03/01"),
                                       QStringLiteral(" A-03-24030104 "));
     }},
    {"roll_insert", "roll_insert", [] { return RollInsertStatement(test::FixtureRoll()); }},
    {"roll_insert_from_the_screen", "roll_insert",
     [] { return RollInsertStatement(FixtureRollFromTheScreen()); }},
    // A roll kept through an outage keeps the time it was weighed.
    {"roll_insert_replayed", "roll_insert_replayed",
     [] {
       RollInsertValues roll = test::FixtureRoll();
       // Blanks around the weighed time. The fixture check reads back INS_DATE as "2024-03-01
       // 10:40:12", so the statement holds the time trimmed rather than the server's clock.
       roll.insDate = QStringLiteral(" 2024-03-01 10:40:12 ");
       return RollInsertStatement(roll);
     }},
    {"find_dept", "find_dept",
     [] {
       return DeptLookupStatement(QStringLiteral("0001"), QStringLiteral("ST-100"),
                                  QStringLiteral("면스판 싱글 30수"));
     }},
    {"roll_history", "roll_history",
     [] {
       return RollHistoryStatement(QStringLiteral("01"), QStringLiteral(" M103 "),
                                   QStringLiteral(" 2024/03/01 "), QStringLiteral("D"));
     }},
    {"roll_update", "roll_update", [] { return RollUpdateStatement(test::GoldenCorrection()); }},
    {"order_update", "order_update", [] { return OrderUpdateStatement(test::GoldenCorrection()); }},
    {"roll_delete", "roll_delete", [] { return RollDeleteStatement(test::ListedRoll02Key()); }},
    {"roll_label", "roll_label", [] { return ReprintLabelStatement(test::SampleRollKey()); }},
    {"lot_list", "lot_list",
     [] { return LotListStatement(test::OrdinaryLotKey(), QStringLiteral(" 2024/03/01 ")); }},
    {"lot_list_sample", "lot_list_sample",
     [] { return LotListStatement(test::SampleLotKey(), QStringLiteral("2024/03/01")); }},
    {"worker_list", "worker_list", [] { return WorkerListStatement(QStringLiteral("3011")); }},
    {"server_time", "server_time", [] { return ServerTimeStatement(); }},
    {"order_close", "order_close", [] { return OrderCloseStatement(test::ClosingOrderRow()); }},
    {"textile_groups", "textile_groups", [] { return TextileGroupStatement(); }},
    {"progress", "progress",
     [] {
       // Only the date and customer are set; every other condition keeps its default.
       ProgressConditions c;
       c.nowDate = QStringLiteral(" 2024/03/01 ");
       c.custCode = QStringLiteral("0001");
       return ProgressStatement(c);
     }},
    {"lookup_buyer", "lookup_buyer",
     [] {
       const LookupDefinition& buyer = BuyerLookup();
       // Looked up by name with blanks around it; run on the fixture plant it returns the single
       // row B01|NIKE.
       return ExactLookupStatement(buyer.table, buyer.codeField, buyer.nameField, LookupMode::Name,
                                   QStringLiteral(" NIKE "));
     }},
    // The name's apostrophe doubled.
    {"lookup_customer", "lookup_customer",
     [] {
       // Only the customer lookup passes its fixed condition; the buyer and style lookups do not.
       const LookupDefinition& cust = CustomerLookup();
       return ExactLookupStatement(cust.table, cust.codeField, cust.nameField, LookupMode::Name,
                                   QStringLiteral("O'Neil"), cust.fixedCondition);
     }},
    // The search dialog after a failed match: the typed wildcards stand for themselves.
    {"finder_customer_wildcards", "finder_customer_wildcards",
     [] {
       // The prefix holds _, %, [ and ]. Taken literally they match no customer, so the fixture
       // run expects no rows.
       const LookupDefinition& cust = CustomerLookup();
       return CodeFinderStatement(cust.table, cust.codeField, cust.nameField,
                                  CustomerPrefixCondition(QStringLiteral(" A_B 100%[1] ")));
     }},
    {"lookup_style", "lookup_style",
     [] {
       const LookupDefinition& style = StyleLookup();
       return ExactLookupStatement(style.table, style.codeField, style.nameField, LookupMode::Name,
                                   QStringLiteral("ST-100"),
                                   StyleCondition({"0001", "T1", "진행", "2024/03/01"}));
     }},
};

// Built from the source tree, so the files are read where they are kept, not from the build
// folder.
QString StatementsDir() { return test::SourceDir() + QStringLiteral("/tests/fixtures/statements"); }

// A missing file records a failure but still returns an empty array. The test then goes on and
// reports the byte where the difference starts (0) and both sizes, rather than stopping there.
QByteArray FileBytes(const QString& name) {
  QFile f(StatementsDir() + QLatin1Char('/') + name + QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "missing golden file " << name.toStdString();
    return {};
  }
  return f.readAll();
}

// The bytes around `at`, control characters and blanks made visible.
std::string Around(const QByteArray& bytes, qsizetype at) {
  // Shows up to 40 bytes before `at` and 40 after, clamped at the start. For example, at = 10
  // shows bytes 0 to 79 and at = 100 shows bytes 60 to 139. mid returns fewer bytes near the end.
  const qsizetype from = qMax<qsizetype>(0, at - 40);
  std::string out;
  for (char c : bytes.mid(from, 80)) {
    // CR, LF and blanks are made visible so that a difference in line endings or padding can be
    // seen in one line of output.
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else if (c == ' ')
      out += "\u00b7";
    else
      out += c;
  }
  return out;
}

class GoldenStatements : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenStatements, EqualTheirFileByteForByte) {
  const SqlStatement statement = GetParam().build();
  ASSERT_TRUE(statement.ok()) << statement.error.toStdString();
  const QByteArray built = statement.text.toUtf8();
  const QByteArray golden = FileBytes(QString::fromLatin1(GetParam().file));
  if (built == golden) return;
  // Stops at the first differing byte, or at the end of the shorter array when one is a prefix of
  // the other. In that case the two sizes in the message show which side has the extra bytes.
  qsizetype at = 0;
  while (at < built.size() && at < golden.size() && built[at] == golden[at]) ++at;
  ADD_FAILURE() << GetParam().file << ".sql differs at byte " << at << " (built " << built.size()
                << " bytes, file " << golden.size() << ")\n  built: " << Around(built, at)
                << "\n  file:  " << Around(golden, at);
}

// One test per row of kGolden, named by `name`. gtest needs these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Builders, GoldenStatements, ::testing::ValuesIn(kGolden),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GoldenStatementFiles, EachIsComparedWithItsBuilder) {
  std::set<std::string> compared;
  for (const Golden& g : kGolden) compared.insert(g.file);
  const QStringList files = QDir(StatementsDir()).entryList({QStringLiteral("*.sql")}, QDir::Files);
  // With a wrong folder the list would be empty and the loop would pass without checking anything.
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files) {
    // Drops ".sql" so the name matches a row's `file`, for example "order_board.sql" becomes
    // "order_board".
    const std::string name = file.chopped(4).toStdString();
    EXPECT_TRUE(compared.count(name))
        << name << ".sql is compared with no builder: add its row to kGolden";
  }
}

}  // namespace
}  // namespace kt
