// A SQL Server that logs in and then stops answering (a blocking lock, a rebooting switch, a
// half-open connection): the window keeps answering touches, a board press on the hung connection
// fails with the server error after the statement time limit, and with the journal on the rolls
// saved meanwhile are journalled and labelled at once (the lot and worker lists are not asked for
// meanwhile) and reach the database once it answers.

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
#include "gui/support/SqlTraceFile.h"
#include "offline/RollJournal.h"
#include "print/LabelFields.h"

using kt::test::ConnectToHungServer;
using kt::test::ExpectedBox;
using kt::test::HungSqlServer;
using kt::test::PlantFloor;

namespace {

const ExpectedBox kServerError{
    "Server Error",
    "서버와의 연결이 원활하지 않습니다.  관리자에게 문의 하십시오.     "
    "\r\n\r\nServer not connected, please contact the administrator     ",
    QMessageBox::Ok, QMessageBox::Critical};

// The terminal's state folder, where the journal lives.
class StateFolder {
 public:
  StateFolder() { qputenv("STATE_DIRECTORY", QFile::encodeName(dir_.path())); }
  ~StateFolder() { qunsetenv("STATE_DIRECTORY"); }

 private:
  QTemporaryDir dir_;
};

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

}  // namespace

class HungServerTest : public QObject {
  Q_OBJECT

 private slots:
  void aBoardPressOnAHungConnectionFailsWithTheServerErrorAfterTheTimeLimit() {
    HungSqlServer server;  // outlives the terminal's connection to it
    PlantFloor floor({.ini = "[database]\nquery_timeout_s = 1\n"});
    QVERIFY(floor.Ready());
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(ConnectToHungServer(floor.Terminal(), server));

    floor.Boxes().Expect(kServerError);
    QElapsedTimer waited;
    waited.start();
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    // Given up after the limit (FreeTDS cancels, then waits as long for the cancel's answer).
    QVERIFY2(waited.elapsed() >= 900 && waited.elapsed() < 30000,
             qPrintable(QString::number(waited.elapsed())));
    QVERIFY(!floor.Terminal().Connector().IsOpen());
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
};

QTEST_MAIN(HungServerTest)
#include "test_hung_server.moc"
