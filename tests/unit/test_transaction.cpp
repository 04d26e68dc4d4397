// The one transaction step of every write: what it commits, what it takes back, and which reason
// a failure keeps.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <stdexcept>

#include "DbTestSupport.h"
#include "database/Transaction.h"

namespace kt {
namespace {

using test::FixtureDb;

const QString kInsert = QStringLiteral(
    "INSERT INTO TCFUSER (EMP_CODE, EMP_KNAME, TEAM_CODE, USE_OX) VALUES ('T-1', 'N', '3011', "
    "'0')");

class TransactionStep : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.ok());
    rs_.Connection(db_.connector());
  }
  // Read on a connection of its own, so only committed rows count.
  int StoredRows() {
    DbConnector other;
    other.Server(QStringLiteral("sqlite"));
    other.Database(db_.path());
    if (!other.Connect()) return -1;
    DbRecordset rs;
    rs.Connection(other);
    if (!rs.OpenRs(QStringLiteral("SELECT COUNT(*) FROM TCFUSER WHERE EMP_CODE = 'T-1'")))
      return -1;
    return rs.FieldValue(0).toInt();
  }
  // A transaction can begin again only when the step left none open.
  void ExpectNoTransactionOpen() {
    ASSERT_TRUE(rs_.BeginTrans()) << rs_.LastError().toStdString();
    ASSERT_TRUE(rs_.RollbackTrans());
  }

  FixtureDb db_;
  DbRecordset rs_;
};

TEST_F(TransactionStep, CommitsWhatASucceedingBodyWroteAndHandsBackItsValue) {
  const Result<int> done = InTransaction(rs_, [&]() -> Result<int> {
    if (!rs_.ExecuteSql(kInsert)) return Result<int>::Failure(rs_.LastError());
    return rs_.RowsAffected();
  });
  ASSERT_TRUE(done) << done.error().toStdString();
  EXPECT_EQ(done.value(), 1);
  EXPECT_EQ(StoredRows(), 1);
  ExpectNoTransactionOpen();
}

TEST_F(TransactionStep, RollsBackAFailingBodyAndKeepsItsReason) {
  const Status done = InTransaction(rs_, [&]() -> Status {
    if (!rs_.ExecuteSql(kInsert)) return Status::Failure(rs_.LastError());
    return Status::Failure(QStringLiteral("the roll is gone"));
  });
  EXPECT_EQ(done.error(), QStringLiteral("the roll is gone"));
  EXPECT_EQ(StoredRows(), 0);
  ExpectNoTransactionOpen();
}

TEST_F(TransactionStep, RollsBackABodyThatThrowsAndLetsTheExceptionGoOn) {
  EXPECT_THROW(InTransaction(rs_,
                             [&]() -> Status {
                               EXPECT_TRUE(rs_.ExecuteSql(kInsert));
                               throw std::runtime_error("grid call failed");
                             }),
               std::runtime_error);
  EXPECT_EQ(StoredRows(), 0);
  ExpectNoTransactionOpen();
}

TEST_F(TransactionStep, ABeginThatFailsRunsNoBody) {
  DbRecordset unattached;
  bool ran = false;
  const Status done = InTransaction(unattached, [&] {
    ran = true;
    return Status::Ok();
  });
  EXPECT_FALSE(done);
  EXPECT_TRUE(done.error().contains(QLatin1String("not connected"))) << done.error().toStdString();
  EXPECT_FALSE(ran);
}

TEST_F(TransactionStep, ACommitThatFailsIsAFailureWithItsReason) {
  // The file is deleted while the body writes: the commit must refuse, not report a saved row.
  const Status done = InTransaction(rs_, [&]() -> Status {
    if (!rs_.ExecuteSql(kInsert)) return Status::Failure(rs_.LastError());
    QFile::remove(db_.path());
    return Status::Ok();
  });
  EXPECT_FALSE(done);
  EXPECT_TRUE(done.error().contains(QLatin1String("database file deleted")))
      << done.error().toStdString();
}

}  // namespace
}  // namespace kt
