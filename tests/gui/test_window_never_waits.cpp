// The window never waits on the network: a statement hanging on a live connection holds the
// database thread, not the window's. The window runs every call posted to it within 100 ms, says
// that it waits for the server, drops the touches made meanwhile, and goes on with the outcome
// (with the journal on: after save_wait_s, offline, with what the journal kept). While idle the
// database thread asks the server now and then, so a server gone or back is known without a
// touch.

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "database/DatabaseThread.h"
#include "gui/support/HungServerLink.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/OtherTerminal.h"
#include "gui/support/PlantFloor.h"
#include "gui/support/ServerBoxes.h"
#include "gui/support/StateFolder.h"
#include "gui/support/WindowPings.h"
#include "print/LabelFields.h"
#include "terminal/TerminalStatus.h"

using kt::test::ConnectToHungServer;
using kt::test::ExpectedBox;
using kt::test::HungSqlServer;
using kt::test::PingSpread;
using kt::test::PlantFloor;
using kt::test::StateFolder;
using kt::test::WindowPings;

namespace {

const ExpectedBox kServerError = kt::test::ServerErrorBox();

const char kWaitText[] = "서버 응답 대기 중 / Waiting for the server";

bool WaitLineShown(QWidget& window) {
  const auto* line = window.findChild<QLabel*>(QStringLiteral("LBLSERVER_WAIT"));
  return line && line->isVisible() && line->text() == QString::fromUtf8(kWaitText);
}

}  // namespace

class WindowNeverWaitsTest : public QObject {
  Q_OBJECT

 private slots:
  void aHungLiveConnectionNeverHoldsTheWindow_data() {
    QTest::addColumn<bool>("journal");
    QTest::newRow("journal off: the server error after the time limit") << false;
    QTest::newRow("journal on: offline after save_wait_s, the kept list") << true;
  }
  void aHungLiveConnectionNeverHoldsTheWindow() {
    QFETCH(bool, journal);
    StateFolder state;
    HungSqlServer server;  // outlives the terminal's connection to it
    PlantFloor floor({.ini = journal ? "[offline]\njournal = on\nsave_wait_s = 1\n"
                                       "[database]\nquery_timeout_s = 3\n"
                                     : "[database]\nquery_timeout_s = 2\n"});
    QVERIFY(floor.Ready());
    kt::TerminalWidgets& w = floor.W();
    // Online on the plant first: with the journal on, machine A-03's board is kept.
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY2(ConnectToHungServer(floor.Terminal(), server),
             qPrintable(floor.Terminal().Connector().LastError()));

    WindowPings pings;
    // Measured while the touch waits for the server; the box it shows afterwards is no wait.
    QObject::connect(&floor.Window().Database(), &kt::DatabaseThread::waitingShown, &floor.Window(),
                     [&](bool shown) {
                       if (!shown) pings.Stop();
                     });
    bool lineShown = false, otherTouchTaken = false;
    // Under way: the line says why nothing happens, and another department's touch is dropped.
    QTimer::singleShot(300, &floor.Window(), [&] {
      lineShown = WaitLineShown(floor.Window());
      if (!journal && !qEnvironmentVariableIsEmpty("KT_WRITE_SCREENSHOTS"))
        floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/server-wait.png"));
    });
    QTimer::singleShot(400, &floor.Window(),
                       [&] { otherTouchTaken = floor.Op().Press("BTN_S(2)"); });
    if (!journal) floor.Boxes().Expect(kServerError);
    QElapsedTimer touched;
    touched.start();
    QVERIFY(floor.Op().Press("BTN_HO(3)"));
    const qint64 waited = touched.elapsed();
    QVERIFY(floor.Boxes().VerifyAllShown());
    QTest::qWait(200);  // a touch kept for later would run now

    const PingSpread spread = pings.Finish();
    QVERIFY2(spread.max <= 100,
             qPrintable(QStringLiteral("a posted call waited %1 ms").arg(spread.max)));
    QVERIFY(spread.ran >= 5);
    QVERIFY(lineShown);
    QVERIFY(otherTouchTaken);  // pressed like an operator; the terminal dropped it
    QVERIFY(!WaitLineShown(floor.Window()));
    // Department 1 is still the chosen one: its button lies hidden over its pressed face.
    QVERIFY(w.machines.BTN_S[1]->isHidden());
    QVERIFY(!w.machines.BTN_S[2]->isHidden());
    if (journal) {
      // Given up after save_wait_s: offline, the board as the journal kept it.
      QVERIFY2(waited >= 900 && waited < 2500, qPrintable(QString::number(waited)));
      QVERIFY(!w.offline.LBLOFFLINE->isHidden());
      QVERIFY(!w.board.SP3->isHidden());
      QVERIFY(!w.board.SPORD[1]->isHidden());
    } else {
      QVERIFY2(waited >= 1900, qPrintable(QString::number(waited)));
      QVERIFY(floor.Window().StatusModel().DatabaseOnline() == false);
    }
  }

  // A server that answers every statement, only 4 s late: with the journal on it counts as away
  // after save_wait_s. The roll is labelled within that wait, and the save still under way on
  // the database thread and the replay once the server is back to its pace store it once.
  void aSlowServerCostsARollNoMoreThanTheSaveWait() {
    StateFolder state;
    HungSqlServer server;
    PlantFloor floor({.ini = "[offline]\njournal = on\n[database]\nquery_timeout_s = 15\n",
                      .pdfLabels = true,
                      .labelWaitSeconds = 0});
    QVERIFY(floor.Ready());
    kt::TerminalWidgets& w = floor.W();
    const QString plant = floor.DatabasePath();
    QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
    // The terminal moves to a SQL Server working on the same plant, which then slows down.
    server.AnswerFrom(plant);
    QVERIFY(ConnectToHungServer(floor.Terminal(), server));
    server.SetAnswerDelay(4000);

    w.entry.LBLWEIGHT->setText("10.50kg");
    QElapsedTimer saving;
    saving.start();
    QVERIFY(floor.Op().Press("BTNSAVE"));
    QVERIFY2(saving.elapsed() < 5500, qPrintable(QString::number(saving.elapsed())));
    QVERIFY(floor.Pdfs().contains(kt::LabelPdfFileName("A-03-24030105")));
    QVERIFY(!w.offline.LBLOFFLINE->isHidden());

    // The save given up on goes on on the database thread and commits, slowly; the server is
    // as good as away while it stays this slow. Back to its pace, the replay finds the roll
    // stored: stored once.
    QTRY_VERIFY_WITH_TIMEOUT(!floor.Window().Database().Stuck(), 30000);
    server.SetAnswerDelay(0);
    QTRY_VERIFY_WITH_TIMEOUT(w.offline.LBLOFFLINE->isHidden(), 30000);
    QCOMPARE(kt::test::NewRollsOfA03(plant), QStringList{"A-03-24030105|10.5|10.5"});
  }

  void theIdleProbeSeesTheServerGoAndComeBack_data() {
    QTest::addColumn<bool>("journal");
    QTest::newRow("journal off: the status line") << false;
    QTest::newRow("journal on: the band too") << true;
  }
  void theIdleProbeSeesTheServerGoAndComeBack() {
    QFETCH(bool, journal);
    StateFolder state;
    HungSqlServer server;
    PlantFloor floor({.ini = QStringLiteral("[offline]\njournal = %1\nprobe_s = 5\n"
                                            "[database]\nquery_timeout_s = 1\n")
                                 .arg(journal ? "on" : "off")});
    QVERIFY(floor.Ready());
    QVERIFY2(ConnectToHungServer(floor.Terminal(), server),
             qPrintable(floor.Terminal().Connector().LastError()));
    server.SetAnswering(true);
    const kt::TerminalStatus& status = floor.Window().StatusModel();
    QVERIFY(status.DatabaseOnline());

    // Nobody touches the terminal: the probe finds the server hung.
    server.SetAnswering(false);
    QTRY_VERIFY_WITH_TIMEOUT(!status.DatabaseOnline(), 15000);
    if (journal) QVERIFY(!floor.W().offline.LBLOFFLINE->isHidden());

    // And back.
    server.SetAnswering(true);
    QTRY_VERIFY_WITH_TIMEOUT(status.DatabaseOnline(), 20000);
    if (journal) QVERIFY(floor.W().offline.LBLOFFLINE->isHidden());
  }
};

QTEST_MAIN(WindowNeverWaitsTest)
#include "test_window_never_waits.moc"
