// The statement time limit on SQL Server, through unixODBC and FreeTDS, against a server that
// logs in and then stops answering (tests/support/HungSqlServer.h): the statement fails, the
// failure names the timeout, the connection is closed and the next use opens it again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "database/Transaction.h"
#include "support/HungSqlServer.h"

namespace kt {
namespace {

using test::HungSqlServer;
using test::TdsReceived;

class QueryTimeout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI")) qputenv("ODBCSYSINI", "/etc");
  }
  void SetUp() override {
    ASSERT_TRUE(server_.Listening());
    connector_.Server(server_.Server());
    connector_.UserID(QStringLiteral("knit"));
    connector_.Password(QStringLiteral("secret"));
    connector_.Database(QStringLiteral("PLANTDB"));
    connector_.SetQueryTimeout(1);
    server_.SetAnswering(true);
    ASSERT_TRUE(connector_.Connect()) << connector_.LastError().toStdString();
    rs_.Connection(connector_);
  }

  HungSqlServer server_;
  DbConnector connector_;
  DbRecordset rs_;
};

TEST_F(QueryTimeout, AStatementOnAHungServerFailsAndTheNextUseConnectsAgain) {
  ASSERT_TRUE(rs_.OpenRs(QStringLiteral("SELECT 1")));
  EXPECT_EQ(rs_.FieldValue(0), QStringLiteral("1"));

  server_.SetAnswering(false);
  QElapsedTimer waited;
  waited.start();
  EXPECT_FALSE(rs_.OpenRs(QStringLiteral("SELECT ROLL_NUM FROM MK_DAYMAKE")));
  // Cancelled after the limit, given up after as long again: never the minutes of a hang.
  EXPECT_GE(waited.elapsed(), 900);
  EXPECT_LT(waited.elapsed(), 30000);
  EXPECT_TRUE(rs_.LastError().startsWith("statement timed out after 1 s (query_timeout_s)"))
      << rs_.LastError().toStdString();
  EXPECT_FALSE(rs_.LastError().contains("secret"));
  EXPECT_FALSE(connector_.IsOpen());
  EXPECT_TRUE(connector_.TimedOut());

  server_.SetAnswering(true);
  ASSERT_TRUE(rs_.OpenRs(QStringLiteral("SELECT 1"))) << rs_.LastError().toStdString();
  EXPECT_EQ(server_.Logins(), 2);
  EXPECT_FALSE(connector_.TimedOut());
}

TEST_F(QueryTimeout, ACommitThatRunsOutOfTimeFailsAndLeavesNoConnection) {
  ASSERT_TRUE(rs_.BeginTrans()) << rs_.LastError().toStdString();
  ASSERT_TRUE(rs_.ExecuteSql(QStringLiteral("UPDATE MK_ORDER SET WEIGHT = 1")))
      << rs_.LastError().toStdString();
  server_.SetAnswering(false);
  EXPECT_FALSE(rs_.CommitTrans());
  EXPECT_TRUE(rs_.LastError().contains("timed out")) << rs_.LastError().toStdString();
  EXPECT_FALSE(connector_.IsOpen());
  // The rest of the lost transaction never runs on a new connection, one statement at a time.
  server_.SetAnswering(true);
  EXPECT_TRUE(rs_.OpenRs(QStringLiteral("SELECT 1"))) << rs_.LastError().toStdString();
}

TEST_F(QueryTimeout, AStatementOfALostTransactionDoesNotReconnect) {
  ASSERT_TRUE(rs_.BeginTrans()) << rs_.LastError().toStdString();
  server_.SetAnswering(false);
  EXPECT_FALSE(rs_.ExecuteSql(QStringLiteral("UPDATE MK_ORDER SET WEIGHT = 1")));
  server_.SetAnswering(true);
  EXPECT_FALSE(rs_.ExecuteSql(QStringLiteral("UPDATE MK_ORDER SET WEIGHT = 2")));
  EXPECT_EQ(server_.Logins(), 1);
  rs_.RollbackTrans();
  EXPECT_TRUE(rs_.OpenRs(QStringLiteral("SELECT 1"))) << rs_.LastError().toStdString();
  EXPECT_EQ(server_.Logins(), 2);
}

// A statement inside a write's transaction that runs out of time: the write fails within the
// limit, and neither the closing of the connection nor the transaction's rollback sends another
// word to the server, whether it confirms the driver's cancel (a statement behind a lock) or not
// (a hung host); the server rolls back what the closed session left.
TEST(QueryTimeoutInATransaction, FailsWithinTheLimitAndSendsNothingMore) {
  if (qEnvironmentVariableIsEmpty("ODBCSYSINI")) qputenv("ODBCSYSINI", "/etc");
  for (const bool cancelConfirmed : {false, true}) {
    SCOPED_TRACE(cancelConfirmed ? "cancel confirmed" : "cancel unanswered");
    HungSqlServer server;
    ASSERT_TRUE(server.Listening());
    server.SetCancelConfirmed(cancelConfirmed);
    server.SetAnswering(true);
    DbConnector connector;
    connector.Target({server.Server(), QStringLiteral("knit"), QStringLiteral("secret"),
                      QStringLiteral("PLANTDB"), 5, 2});
    ASSERT_TRUE(connector.Connect()) << connector.LastError().toStdString();
    DbRecordset rs;
    rs.Connection(connector);

    QElapsedTimer waited;
    const Status written = InTransaction(rs, [&]() -> Status {
      server.SetAnswering(false);
      waited.start();
      if (!rs.ExecuteSql(QStringLiteral("UPDATE MK_ORDER SET WEIGHT = 1")))
        return Status::Failure(rs.LastError());
      return Status::Ok();
    });
    ASSERT_FALSE(written);
    EXPECT_LT(waited.elapsed(), 2000 + 1000);
    EXPECT_TRUE(written.error().contains("timed out")) << written.error().toStdString();
    EXPECT_FALSE(connector.IsOpen());
    const TdsReceived& received = server.Received();
    EXPECT_TRUE(received.SentAfterAHang().isEmpty())
        << received.SentAfterAHang().join('\n').toStdString();
    EXPECT_EQ(received.HungConnections(), std::vector<int>{1});
    QElapsedTimer closing;
    closing.start();
    while (!received.Closed(1) && closing.elapsed() < 1000) QThread::msleep(10);
    EXPECT_TRUE(received.Closed(1)) << "the hung connection was left open";
  }
}

}  // namespace
}  // namespace kt
