// What the service manager and the plant's monitoring hear from a terminal through an outage:
// ready once painted, a status line online → offline with the roll waiting → online once it is
// sent, and the metrics file saying the same, each version a valid Prometheus text file.

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/gui/ServiceReporter.h"
#include "gui/support/OtherTerminal.h"
#include "gui/support/PlantFloor.h"
#include "gui/support/StateFolder.h"
#include "terminal/TerminalStatus.h"

using namespace kt;
using kt::test::PlantFloor;
using kt::test::StateFolder;

namespace {

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// promtool's word on the file: empty when it has nothing to say.
QString PromtoolSays(const QString& path) {
  QProcess promtool;
  promtool.setStandardInputFile(path);
  promtool.start("promtool", {"check", "metrics"});
  if (!promtool.waitForFinished(30000)) return "promtool did not run (Debian package prometheus)";
  const QString said = QString::fromUtf8(promtool.readAll());
  return promtool.exitCode() == 0 ? said : "exit " + QString::number(promtool.exitCode()) + said;
}

}  // namespace

class ServiceStatusTest : public QObject {
  Q_OBJECT

 private slots:
  void statusAndMetricsFollowAnOutage() {
    QTemporaryDir state;
    qputenv("STATE_DIRECTORY", QFile::encodeName(state.path()));
    const QString metrics = state.filePath("knit-terminal.prom");
    PlantFloor floor({.ini = "[offline]\njournal = on\n[terminal]\nlocal_ip=10.1.2.3\n"
                             "[metrics]\ntextfile = " +
                             metrics + "\n",
                      .pdfLabels = true,
                      .labelWaitSeconds = 0});
    QVERIFY(floor.Ready());
    QList<QByteArray> sent;
    ServiceReporter reporter(
        floor.Window(), [&](const QByteArray& s) { sent << s; }, 0);
    floor.Window().update();
    QTRY_VERIFY(sent.contains("READY=1"));
    auto lastStatus = [&] {
      for (auto it = sent.crbegin(); it != sent.crend(); ++it)
        if (it->startsWith("STATUS=")) return QString::fromUtf8(it->mid(7));
      return QString();
    };
    QVERIFY2(lastStatus().startsWith("database online, rolls waiting 0, labels to replace 0"),
             qPrintable(lastStatus()));
    // The metrics file says the same; both shown in the metrics's own words below.
    const QString ip = "{local_ip=\"10.1.2.3\"}";
    QVERIFY(ReadAll(metrics).contains("knit_terminal_database_online" + ip + " 1"));

    // The server goes away and a roll is saved: it waits in the journal.
    const QString plant = floor.DatabasePath();
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(QFile::rename(plant, plant + ".away"));
    QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
    floor.W().entry.LBLWEIGHT->setText("12.35kg");
    QVERIFY(floor.Op().Press("BTNSAVE"));
    QTRY_VERIFY2(lastStatus().startsWith("database offline, rolls waiting 1, labels to replace 0, "
                                         "scale "),
                 qPrintable(lastStatus()));
    QVERIFY2(lastStatus().endsWith(", last roll A-03-24030105 at 2024-03-01 10:00:00"),
             qPrintable(lastStatus()));
    // At most every ten seconds: the file follows within them.
    QTRY_VERIFY_WITH_TIMEOUT(ReadAll(metrics).contains("knit_terminal_rolls_waiting" + ip + " 1"),
                             20000);
    const QString offline = ReadAll(metrics);
    QVERIFY(offline.contains("knit_terminal_database_online" + ip + " 0"));
    QVERIFY(offline.contains("knit_terminal_rolls_saved_total" + ip + " 1"));
    QVERIFY(offline.contains("knit_terminal_last_save_timestamp_seconds" + ip + " " +
                             QString::number(floor.Clock().Now().toSecsSinceEpoch())));
    QCOMPARE(PromtoolSays(metrics), QString());

    // The server is back: the roll is sent and the terminal is online again.
    QVERIFY(QFile::rename(plant + ".away", plant));
    QTRY_VERIFY_WITH_TIMEOUT(lastStatus().startsWith("database online, rolls waiting 0"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(ReadAll(metrics).contains("knit_terminal_rolls_waiting" + ip + " 0"),
                             20000);
    QVERIFY(ReadAll(metrics).contains("knit_terminal_database_online" + ip + " 1"));
    QCOMPARE(PromtoolSays(metrics), QString());
    // In that order, and never the same line twice running.
    QStringList statuses;
    for (const QByteArray& s : sent)
      if (s.startsWith("STATUS=")) statuses << QString::fromUtf8(s.mid(7));
    for (int i = 1; i < statuses.size(); ++i) QVERIFY(statuses[i] != statuses[i - 1]);
    const QStringList seen = statuses.replaceInStrings(QRegularExpression(",? ?labels.*$"), "");
    const qsizetype away = seen.indexOf("database offline, rolls waiting 1");
    QVERIFY2(seen.indexOf("database online, rolls waiting 0") < away && away >= 0 &&
                 seen.lastIndexOf("database online, rolls waiting 0") > away,
             qPrintable(seen.join('\n')));

    reporter.Stopping();
    QVERIFY(ReadAll(metrics).contains("knit_terminal_up" + ip + " 0"));
    QCOMPARE(sent.last(), QByteArray("STOPPING=1"));
    qunsetenv("STATE_DIRECTORY");
  }

  // Two rolls kept offline, then the journal deleted: they are in no file and no database. The
  // status and the metrics say so at once and keep saying it once the server is back, until a
  // roll is booked by hand under its label's number (one fewer) and the job date is over (none).
  void rollsNotKeptAfterAJournalLossUntilBookedOrTheDayIsOver() {
    StateFolder state;
    const QString metrics = state.Path() + "/knit-terminal.prom";
    PlantFloor floor({.ini = "[offline]\njournal = on\n[terminal]\nlocal_ip=10.1.2.3\n"
                             "[metrics]\ntextfile = " +
                             metrics + "\n",
                      .pdfLabels = true,
                      .labelWaitSeconds = 0});
    QVERIFY(floor.Ready());
    QList<QByteArray> sent;
    ServiceReporter reporter(
        floor.Window(), [&](const QByteArray& s) { sent << s; }, 0);
    floor.Window().update();
    QTRY_VERIFY(sent.contains("READY=1"));
    const TerminalStatus& status = floor.Window().StatusModel();
    const QString ip = "{local_ip=\"10.1.2.3\"}";
    const QString plant = floor.DatabasePath();
    QVERIFY(floor.Op().WalkToBoard(1, "A-03"));
    QVERIFY(QFile::rename(plant, plant + ".away"));
    for (const char* kg : {"11.10kg", "12.35kg"}) {
      QVERIFY(floor.Op().WalkToOrder(1, "A-03", "1"));
      floor.W().entry.LBLWEIGHT->setText(kg);
      QVERIFY(floor.Op().Press("BTNSAVE"));
    }
    QCOMPARE(status.RollsWaiting(), 2);
    QCOMPARE(status.RollsNotKept(), 0);

    QVERIFY(QFile::remove(state.Journal()));
    QTRY_VERIFY_WITH_TIMEOUT(status.RollsNotKept() == 2, 10000);
    QCOMPARE(status.RollsWaiting(), 0);
    QVERIFY2(StatusLine(status).startsWith("database offline, rolls waiting 0, rolls not kept 2, "),
             qPrintable(StatusLine(status)));
    QTRY_VERIFY_WITH_TIMEOUT(sent.last().startsWith("STATUS=database offline, rolls waiting 0, "
                                                    "rolls not kept 2, "),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(ReadAll(metrics).contains("knit_terminal_rolls_not_kept" + ip + " 2"),
                             20000);
    QCOMPARE(PromtoolSays(metrics), QString());

    // The server is back: the rolls are still in no database.
    QVERIFY(QFile::rename(plant + ".away", plant));
    QTRY_VERIFY_WITH_TIMEOUT(status.DatabaseOnline(), 15000);
    auto* recount = floor.Window().findChild<QTimer*>("TimerNotKept");
    QVERIFY(recount);
    recount->setInterval(100);  // a minute in the terminal; the test does not wait for it

    // Booked by hand under the number its label carries.
    QVERIFY(kt::test::OtherTerminal(plant).Run(
        "INSERT INTO MK_DAYMAKE SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, "
        "'A-03-24030105', LOT_NO, RPM, THIS_COUNT, 11.1, 11.1, IPT_CODE, MANAGER, "
        "PASS_COM, INS_DATE, INS_SCODE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030104'"));
    // One fewer, not none: the other was looked for too and is still in no database.
    QTRY_VERIFY_WITH_TIMEOUT(status.RollsNotKept() == 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ReadAll(metrics).contains("knit_terminal_rolls_not_kept" + ip + " 1"),
                             20000);

    // The next job date: that day's books are closed.
    floor.Clock().Set(QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(status.RollsNotKept() == 0, 10000);
    QVERIFY2(!StatusLine(status).contains("not kept"), qPrintable(StatusLine(status)));
  }
};

QTEST_MAIN(ServiceStatusTest)
#include "test_service_status.moc"
