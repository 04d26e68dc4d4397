// The note of rolls whose label is owed: kept across writes and restarts, a damaged file left for
// a person, and at start-up each roll sorted by what the fixture plant stores under its number.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "DbTestSupport.h"
#include "rolls/LabelsOwed.h"

namespace kt {
namespace {

using test::FixtureDb;

OwedLabel Owed(const QString& rollNo, const QString& lot = QStringLiteral("L24001-02")) {
  OwedLabel r{
      QStringLiteral("M103"), QStringLiteral("2024/03/01"), rollNo, QStringLiteral("12.35"), {}};
  r.label.PrtRollNo = rollNo;
  r.label.PrtLotNo = lot;
  r.label.PrtNetKg = QStringLiteral("12.4");
  r.label.PrtCustName = QStringLiteral("대한섬유 \"A\"");
  r.label.PrtChimSu = QStringLiteral("2,280");
  return r;
}

QStringList Numbers(const Result<std::vector<OwedLabel>>& rolls) {
  QStringList out;
  if (rolls)
    for (const OwedLabel& r : rolls.value()) out << r.rollNo;
  return out;
}

TEST(LabelsOwed, NotedUntilClearedAndGoneWhenNothingIsOwed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("state/labels-owed.json"));
  EXPECT_EQ(Numbers(ReadLabelsOwed(path)), QStringList());

  ASSERT_TRUE(NoteLabelOwed(path, Owed(QStringLiteral("A-03-24030105"))).ok());
  ASSERT_TRUE(NoteLabelOwed(path, Owed(QStringLiteral("A-03-24030106"))).ok());
  // The same roll noted again (a save tried again under its number) is one entry, the latest.
  ASSERT_TRUE(NoteLabelOwed(path, Owed(QStringLiteral(" A-03-24030105 "), "L9")).ok());
  const Result<std::vector<OwedLabel>> read = ReadLabelsOwed(path);
  ASSERT_TRUE(read.ok()) << read.error().toStdString();
  EXPECT_EQ(Numbers(read), (QStringList{"A-03-24030106", "A-03-24030105"}));
  // Every label text comes back as printed, quotes and blanks too.
  EXPECT_EQ(read->back().label.PrtLotNo, QStringLiteral("L9"));
  EXPECT_EQ(read->back().label.PrtCustName, QStringLiteral("대한섬유 \"A\""));
  EXPECT_EQ(read->back().label.PrtChimSu, QStringLiteral("2,280"));
  EXPECT_EQ(read->back().scaleKg, QStringLiteral("12.35"));

  // Clearing one of another machine or day clears nothing.
  ASSERT_TRUE(ClearLabelOwed(path, "M102", "2024/03/01", "A-03-24030106").ok());
  ASSERT_TRUE(ClearLabelOwed(path, "M103", "2024/03/02", "A-03-24030106").ok());
  EXPECT_EQ(Numbers(ReadLabelsOwed(path)).size(), 2);
  ASSERT_TRUE(ClearLabelOwed(path, "M103", "2024/03/01", "A-03-24030106").ok());
  ASSERT_TRUE(ClearLabelOwed(path, "M103 ", "2024/03/01", "A-03-24030105").ok());
  EXPECT_FALSE(QFile::exists(path));
}

TEST(LabelsOwed, ADamagedFileIsNamedAndLeftAsItIs) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"cut short by hand", R"({"kind":"knit-terminal labels owed","version":1,"rolls":[{)"},
      {"another file's content", R"({"kind":"knit-terminal lost roll numbers","version":1})"},
      {"a roll without its number",
       R"({"kind":"knit-terminal labels owed","version":1,"rolls":[{"machine":"M103"}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("labels-owed.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    const Result<std::vector<OwedLabel>> read = ReadLabelsOwed(path);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.error().contains(path)) << read.error().toStdString();
    EXPECT_FALSE(NoteLabelOwed(path, Owed(QStringLiteral("A-03-24030105"))).ok());
    EXPECT_FALSE(ClearLabelOwed(path, "M103", "2024/03/01", "A-03-24030105").ok());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.bytes);
  }
}

TEST(LabelsOwed, StartUpTellsStoredRollsFromRollsNeverCommitted) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  // A-03-24030104 is the fixture's last roll of A-03 that day; 05 was never stored.
  const Result<OwedLabelsFound> found = FindOwedLabels(
      rs, {Owed(QStringLiteral("A-03-24030104")), Owed(QStringLiteral("A-03-24030105")),
           Owed(QStringLiteral(" A-03-24030103 "))});
  ASSERT_TRUE(found.ok()) << found.error().toStdString();
  ASSERT_EQ(found->stored.size(), 2u);
  EXPECT_EQ(found->stored[0].rollNo, QStringLiteral("A-03-24030104"));
  ASSERT_EQ(found->notStored.size(), 1u);
  EXPECT_EQ(found->notStored[0].rollNo, QStringLiteral("A-03-24030105"));

  // A refused look-up decides nothing.
  QSqlQuery q(QSqlDatabase::database(db.connector().Connection()));
  ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE MK_DAYMAKE RENAME TO MK_DAYMAKE_AWAY")));
  EXPECT_FALSE(FindOwedLabels(rs, {Owed(QStringLiteral("A-03-24030104"))}).ok());
}

}  // namespace
}  // namespace kt
