// LBLSTABLE beside LBLWEIGHT, driven by the scale simulator's lines on a pseudo-terminal: amber
// while the load settles, green once the scale says stable, grey with the seconds of silence when
// the scale stops talking, red "not connected" once the port is gone. LBLWEIGHT is filled exactly
// as before.

#include <QFrame>
#include <QLabel>
#include <QTest>

#include "gui/support/TerminalFixture.h"
#include "scale/ScaleLink.h"
#include "scale/ScaleSimulator.h"
#include "scale/WeightLineReader.h"
#include "support/Pty.h"
#include "widgets/TerminalStyle.h"

using namespace kt;

class ScaleIndicatorTest : public QObject {
  Q_OBJECT

 private slots:
  void followsTheScalesLinesAndSilence() {
    test::Pty scale;
    QVERIFY(scale.ok());
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 0));
    test::TerminalFixture terminal({}, start,
                                   QStringLiteral("[scale]\nport=%1\n").arg(scale.slavePath()));
    TerminalWindow& window = terminal.Window();
    window.Activate();
    test::Tick(window);  // the idle return that follows an activation, done now
    QVERIFY(window.Scale().PortIsOpen());
    RollEntryWidgets& entry = window.Widgets().entry;
    QLabel* indicator = entry.LBLSTABLE;
    QCOMPARE(indicator->parentWidget(), entry.SPWEIGHT);
    auto look = [&] {
      return indicator->isHidden() ? QStringLiteral("hidden")
                                   : indicator->property("look").toString();
    };
    QCOMPARE(look(), QStringLiteral("hidden"));  // nothing heard yet

    // A roll is being weighed: the scale settles after its unstable lines. Each line shows in
    // LBLWEIGHT exactly as without the indicator.
    entry.SPUP->hide();
    ScaleSimulator sim;
    sim.SetWeight(12.35);
    auto weigh = [&](const char* expectedLook) {
      const std::string line = sim.NextLine();
      const QString reading = QString::fromStdString(WeightReadingOf(line));
      return scale.write(line) &&
             QTest::qWaitFor([&] { return entry.LBLWEIGHT->text() == reading; }, 3000) &&
             look() == QLatin1String(expectedLook);
    };
    for (int i = 0; i < ScaleSimulator::kSettlingLines; ++i) QVERIFY(weigh("moving"));
    QCOMPARE(indicator->text(), QStringLiteral("변동  MOVING"));
    QCOMPARE(BackColor(indicator), VbColor(0xf2 + 256 * 0xa2));
    QVERIFY(weigh("stable"));
    QCOMPARE(indicator->text(), QStringLiteral("안정  STABLE"));
    QCOMPARE(BackColor(indicator), VbColor(0x1f + 256 * 0x8f + 65536 * 0x45));
    QCOMPARE(entry.LBLWEIGHT->text(), QStringLiteral("+  12.35kg"));

    // A saved roll is open: LBLWEIGHT holds its weight, which no live state describes; the
    // indicator goes at once and stays away while the scale talks.
    entry.SPUP->show();
    QCOMPARE(look(), QStringLiteral("hidden"));
    entry.LBLWEIGHT->setText(QStringLiteral("18.20"));
    sim.SetWeight(20.4);
    QVERIFY(scale.write(sim.NextLine()));
    QVERIFY(QTest::qWaitFor(
        [&] { return QString::fromStdString(window.Scale().ScaleLine()).contains("kg"); }, 3000));
    test::Tick(window);
    QCOMPARE(look(), QStringLiteral("hidden"));
    QCOMPARE(entry.LBLWEIGHT->text(), QStringLiteral("18.20"));
    // Back to a new roll: the indicator shows the state of the reading shown again.
    entry.SPUP->hide();
    QVERIFY(scale.write(sim.NextLine()));
    QVERIFY(QTest::qWaitFor([&] { return look() == QLatin1String("moving"); }, 3000));

    // The scale falls silent: after more than three seconds the indicator says for how long.
    terminal.Clock().Set(start.addSecs(4));
    QVERIFY(QTest::qWaitFor([&] { return look() == QLatin1String("stale"); }, 3000));
    QCOMPARE(indicator->text(), QStringLiteral("4초 수신 없음  no reading for 4 s"));
    QCOMPARE(BackColor(indicator), VbColor(0x80 + 256 * 0x88 + 65536 * 0x90));
    terminal.Clock().Set(start.addSecs(9));
    QVERIFY(QTest::qWaitFor([&] { return indicator->text().endsWith(QLatin1String("for 9 s")); },
                            3000));
    QVERIFY(indicator->geometry().right() < entry.SPWEIGHT->width());
    QVERIFY(scale.write(sim.NextLine()));
    QVERIFY(QTest::qWaitFor([&] { return look() == QLatin1String("moving"); }, 3000));

    // Unplugged: the port closes and the indicator says so beside the weight, where the home
    // panel's status line is out of sight.
    scale.closeMaster();
    QVERIFY(QTest::qWaitFor([&] { return !window.Scale().PortIsOpen(); }, 3000));
    QVERIFY(QTest::qWaitFor([&] { return look() == QLatin1String("lost"); }, 3000));
    QCOMPARE(indicator->text(), QStringLiteral("연결 해제  NOT CONNECTED"));
    QVERIFY(indicator->geometry().right() < entry.SPWEIGHT->width());
    window.ShowOnlyPanel(entry.SP4);
    if (!qEnvironmentVariableIsEmpty("KT_WRITE_SCREENSHOTS"))
      QVERIFY(window.grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/scale-not-connected.png")));
  }
};

QTEST_MAIN(ScaleIndicatorTest)
#include "test_scale_indicator.moc"
