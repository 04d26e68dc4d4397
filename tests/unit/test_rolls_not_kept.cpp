// Which numbers of a lost journal's rolls are still to be booked: those of a job date not over
// that no roll in the database carries, on the fixture plant.

#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "database/DbRecordset.h"
#include "offline/RollsNotKept.h"

namespace kt {
namespace {

QStringList Names(const std::vector<LostRollNumber>& numbers) {
  QStringList out;
  for (const LostRollNumber& n : numbers) out << n.machCode + " " + n.jobDate + " " + n.rollNo;
  return out;
}

TEST(RollsNotKept, ANumberOfAJobDateThatIsOverCountsNoMore) {
  const std::vector<LostRollNumber> lost{{"M103", "2024/02/29", "A-03-24022907"},
                                         {"M103", "2024/03/01", "A-03-24030105"},
                                         {"M104", "2024/03/02", "A-04-24030201"}};
  EXPECT_EQ(Names(NumbersOfDaysNotOver(lost, "2024/03/01")),
            (QStringList{"M103 2024/03/01 A-03-24030105", "M104 2024/03/02 A-04-24030201"}));
  EXPECT_EQ(Names(NumbersOfDaysNotOver(lost, "2024/03/02")),
            QStringList{"M104 2024/03/02 A-04-24030201"});
  EXPECT_TRUE(NumbersOfDaysNotOver(lost, "2024/03/03").empty());
}

TEST(RollsNotKept, BookedIsARollInTheDatabaseWithTheSameMachineDayAndNumber) {
  test::FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  // The fixture has A-03-24030101..04 on M103, 2024/03/01.
  const std::vector<LostRollNumber> numbers{
      {"M103", "2024/03/01", "A-03-24030104"},    // booked
      {"M103", "2024/03/01", "A-03-24030105"},    // not
      {"M102", "2024/03/01", "A-03-24030104"},    // another machine's
      {"M103", "2024/03/02", "A-03-24030104"},    // another day's
      {"M103 ", "2024/03/01", " A-03-24030103"},  // as the journal may pad them
  };
  const Result<std::vector<LostRollNumber>> booked = FindBookedRollNumbers(rs, numbers);
  ASSERT_TRUE(booked) << booked.error().toStdString();
  EXPECT_EQ(Names(booked.value()),
            (QStringList{"M103 2024/03/01 A-03-24030104", "M103  2024/03/01  A-03-24030103"}));

  // A refused query is a failure, not "none booked".
  ASSERT_TRUE(rs.ExecuteSql(QStringLiteral("DROP TABLE MK_DAYMAKE")))
      << rs.LastError().toStdString();
  EXPECT_FALSE(FindBookedRollNumbers(rs, numbers));
}

}  // namespace
}  // namespace kt
