// A SQL Server that logs in and then stops answering (a blocking lock, a rebooting switch, a
// half-open connection): the window keeps answering touches, a board press on the hung connection
// fails with the server error within the statement time limit and nothing more is sent on that
// connection, and with the journal on the rolls saved meanwhile are journalled and labelled at
// once (the lot and worker lists are not asked for meanwhile) and reach the database once it
// answers, within a probe's interval of its answering again.

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "database/DatabaseThread.h"
#include "gui/support/HungServerLink.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/OtherTerminal.h"
#include "gui/support/PlantFloor.h"
#include "gui/support/ServerBoxes.h"
#include "gui/support/SqlTraceFile.h"
#include "gui/support/StateFolder.h"
#include "offline/RollJournal.h"
#include "offline/gui/OfflineController.h"
#include "print/LabelFields.h"

using kt::test::ConnectToHungServer;
using kt::test::ExpectedBox;
using kt::test::HungSqlServer;
using kt::test::PlantFloor;
using kt::test::StateFolder;

namespace {

const ExpectedBox kServerError = kt::test::ServerErrorBox();

// The longest the window's thread went without running a 20 ms timer during `ms`: how long a
// touch would have waited.
qint64 LongestStall(int ms) {
  QElapsedTimer since, all;
  qint64 longest = 0;
  QTimer beat;
  beat.setInterval(20);
  QObject::connect(&beat, &QTimer::timeout, [&] { longest = std::max(longest, since.restart()); });
  since.start();
  all.start();
  beat.start();
  while (all.elapsed() < ms) QTest::qWait(10);
  return std::max(longest, since.elapsed());
}

// The states of the journal's rolls, oldest first.
QStringList JournalStates() {
  QStringList states;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "journal-look");
    db.setDatabaseName(kt::RollJournalPath());
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec("SELECT STATE FROM KT_JOURNAL_ROLL ORDER BY ID"))
        while (q.next()) states << q.value(0).toString();
    }
  }
  QSqlDatabase::removeDatabase("journal-look");
  return states;
}

// Whether a connection other than the window's (the first) is open and waiting for an answer
// the server never gave: the outage probe's question on the hung server.
bool ProbeWaiting(const HungSqlServer& server) {
  const kt::test::TdsReceived& received = server.Received();
  for (const int connection : received.HungConnections())
    if (connection != 1 && !received.Closed(connection)) return true;
  return false;
}

}  // namespace

class HungServerTest : public QObject {
  Q_OBJECT

 private slots:
  void aBoardPressOnAHungConnectionFailsWithTheServerErrorWithinTheTimeLimit_data() {
    QTest::addColumn<bool>("cancelConfirmed");
    // A hung host or a half-open connection: the driver's cancel goes unanswered too.
    QTest::newRow("cancel unanswered") << false;
    // A statement behind a lock: the server confirms the cancel and the connection lives on.
    QTest::newRow("cancel confirmed") << true;
  }

  void aBoardPressOnAHungConnectionFailsWithTheServerErrorWithinTheTimeLimit() {
    QFETCH(bool, cancelConfirmed);
    constexpr int kLimitMs = 2000;
    HungSqlServer server;  // outlives the terminal's connection to it
    server.SetCancelConfirmed(cancelConfirmed);
    PlantFloor floor({.ini = "[database]\nquery_timeout_s = 2\n"});
    QVERIFY(floor.Ready());
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(ConnectToHungServer(floor.Terminal(), server));

    floor.Boxes().Expect(kServerError);
    QElapsedTimer waited;
    waited.start();
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    const qint64 waitedMs = waited.elapsed();
    // The server heard nothing after the statement it did not answer (its cancel aside), and the
    // terminal let go of that connection.
    const kt::test::TdsReceived& received = server.Received();
    QVERIFY2(received.SentAfterAHang().isEmpty(), qPrintable(received.SentAfterAHang().join('\n')));
    QCOMPARE(received.HungConnections(), std::vector<int>{1});
    QTRY_VERIFY_WITH_TIMEOUT(received.Closed(1), 1000);
    QVERIFY(!floor.Terminal().Connector().IsOpen());
    // Given up within the limit: cancelled after half of it, the cancel's answer waited for the
    // other half at most; no second wait for a ROLLBACK on the same connection.
    QVERIFY2(waitedMs >= kLimitMs / 2 - 100 && waitedMs < kLimitMs + 1500,
             qPrintable(QString::number(waitedMs)));
    // The next press tries the server again on a new connection and fails the same way.
    floor.Boxes().Expect(kServerError);
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(server.Logins(), 2);
  }

  void withTheJournalRollsAreKeptAtOnceAndSentWhenADatabaseAnswers() {
    StateFolder state;
    HungSqlServer server;
    PlantFloor floor({.ini = "[offline]\njournal = on\n[database]\nquery_timeout_s = 1\n",
                      .pdfLabels = true,
                      .labelWaitSeconds = 0});
    QVERIFY(floor.Ready());
    kt::TerminalWidgets& w = floor.W();
    const QString plant = floor.DatabasePath();
    // Online: the machine list, the board and its numbers are kept for an outage.
    QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
    QVERIFY(ConnectToHungServer(floor.Terminal(), server));

    // The save that meets the hung server waits for the time limit; its roll is kept as
    // "sending" (whether the server took it is not known) and labelled.
    w.entry.LBLWEIGHT->setText("10.50kg");
    QVERIFY(floor.Op().Press("BTNSAVE"));
    QVERIFY(floor.Pdfs().contains(kt::LabelPdfFileName("A-03-24030105")));
    QCOMPARE(JournalStates(), QStringList{"sending"});

    // Offline now: the next saves are journalled and labelled without asking the server.
    for (const QString weight : {"11.10", "12.35"}) {
      QElapsedTimer saving;
      saving.start();
      QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
      const QString roll = w.entry.LBLROLL_NO->text();
      w.entry.LBLWEIGHT->setText(weight + "kg");
      QVERIFY(floor.Op().Press("BTNSAVE"));
      QVERIFY2(saving.elapsed() < 2000, qPrintable(QString::number(saving.elapsed())));
      QVERIFY(floor.Pdfs().contains(kt::LabelPdfFileName(roll)));
    }
    QCOMPARE(w.offline.LBLOFFLINE->text(),
             QString("서버 연결 끊김 — 롤 3개 임시 저장 / Server offline — 3 rolls kept on this "
                     "terminal"));

    // Offline, the lot and worker lists are not asked of the hung server: each touch shows the
    // server error at once instead of waiting out the time limit first.
    {
      kt::test::SqlTraceFile trace;
      for (const QString list : {"LBLLOT_NO", "LBLWORKER"}) {
        QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
        floor.Boxes().Expect(kServerError);
        QElapsedTimer touched;
        touched.start();
        QVERIFY(floor.Op().Press(list));
        QVERIFY(floor.Boxes().VerifyAllShown());
        QVERIFY2(touched.elapsed() < 1500, qPrintable(QString::number(touched.elapsed())));
      }
      const QString sent = trace.Statements().join('\n');
      QVERIFY2(!sent.contains("CHK_LOT_NO_PASS_COM_MULTI") && !sent.contains("TCFUSER"),
               qPrintable(sent));
    }

    // The probe waits on the hung server every few seconds; the window goes on answering.
    const int statements = server.Statements();
    QTRY_VERIFY_WITH_TIMEOUT(server.Statements() > statements, 10000);
    QVERIFY2(LongestStall(5000) < 1000, "the window's thread stalled");
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));

    // The hung server is replaced by a working database: the journal is sent, the "sending"
    // roll looked for first and stored once.
    kt::DbConnector& connector = floor.Terminal().Connector();
    floor.Window().Database().Run([&] {
      connector.Server("sqlite");
      connector.Database(plant);
    });
    QTRY_VERIFY_WITH_TIMEOUT(w.offline.LBLOFFLINE->isHidden(), 30000);
    QCOMPARE(kt::test::NewRollsOfA03(plant),
             (QStringList{"A-03-24030105|10.5|10.5", "A-03-24030106|11.1|11.1",
                          "A-03-24030107|12.35|12.4"}));
  }

  void theReplayStartsWithinAProbeIntervalOnceTheServerAnswersAgain() {
    StateFolder state;
    HungSqlServer server;
    // The site's limit is long; the probe's question has a short one of its own.
    PlantFloor floor({.ini = "[offline]\njournal = on\n[database]\nquery_timeout_s = 6\n",
                      .pdfLabels = true,
                      .labelWaitSeconds = 0});
    QVERIFY(floor.Ready());
    kt::TerminalWidgets& w = floor.W();
    const QString plant = floor.DatabasePath();
    QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
    QVERIFY(ConnectToHungServer(floor.Terminal(), server));
    w.entry.LBLWEIGHT->setText("10.50kg");
    QVERIFY(floor.Op().Press("BTNSAVE"));
    QCOMPARE(JournalStates(), QStringList{"sending"});

    // The server comes back while the probe waits for it: the probe's question in flight is
    // never answered (a connection the server lost as it hung), as the worst moment for it.
    QTRY_VERIFY_WITH_TIMEOUT(ProbeWaiting(server), 20000);
    server.AnswerFrom(plant);
    QElapsedTimer back;
    back.start();
    QTRY_VERIFY_WITH_TIMEOUT(!kt::test::NewRollsOfA03(plant).isEmpty(), 30000);
    QVERIFY2(back.elapsed() < kt::kReplayIntervalMs + 2000,
             qPrintable(QString::number(back.elapsed())));
    QCOMPARE(kt::test::NewRollsOfA03(plant), QStringList{"A-03-24030105|10.5|10.5"});
    QTRY_VERIFY_WITH_TIMEOUT(w.offline.LBLOFFLINE->isHidden(), 10000);
  }
};

QTEST_MAIN(HungServerTest)
#include "test_hung_server.moc"
