// Under --kiosk the 1024 x 768 layout is scaled to the largest size that fits the output and
// centred, as main does it: on a 1280 x 720 output (shrunk by the stage) the keypad's bottom row
// and DELETE stay on the screen, on a 1920 x 1080 panel (grown by Qt's scale) every text and key
// grows; a touch on the stage still reaches the control under the finger. Each screen size needs
// its own application (Qt's scale is fixed when it is made), so the test runs itself once per size.
// The grabs are kept in the build folder: kiosk-1280x720.png, kiosk-1920x1080.png.

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/WindowScale.h"
#include "app/gui/KioskStage.h"
#include "gui/support/PlantFloor.h"

using namespace kt;

namespace {

QSize gScreen;
double gFactor = 0;

}  // namespace

class KioskScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void theWholeWindowFitsCentredAndScaled() {
    kt::test::PlantFloor floor;
    QVERIFY(floor.Ready());
    TerminalWindow& window = floor.Window();
    KioskStage stage(window);
    window.show();
    stage.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    QTest::qWait(200);

    // In the screen's own pixels: the stage fills it, the window lies inside, centred.
    const double dpr = stage.devicePixelRatioF();
    QCOMPARE(dpr, gFactor);
    QCOMPARE(QSize(qRound(stage.width() * dpr), qRound(stage.height() * dpr)), gScreen);
    QCOMPARE(window.size(), QSize(1024, 768));  // the layout keeps its units
    auto onScreen = [&](const QWidget* w) {
      const QPointF topLeft = w->mapTo(&window, QPoint(0, 0));
      const QPolygon shown =
          stage.mapFromScene(QRectF(topLeft, QSizeF(w->size())).translated(window.pos()));
      const QRect r = shown.boundingRect();
      return QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr);
    };
    const QRectF shown = onScreen(&window);
    const QRectF screen(QPointF(0, 0), QSizeF(gScreen));
    QVERIFY2(screen.adjusted(-2, -2, 2, 2).contains(shown),
             qPrintable(QString("window at %1,%2 %3x%4")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())));
    QVERIFY(qAbs(shown.left() - (gScreen.width() - shown.right())) <= 3);
    QVERIFY(qAbs(shown.top() - (gScreen.height() - shown.bottom())) <= 3);
    // One side touches the screen's edges: the largest size that fits.
    QVERIFY2(shown.left() <= 2 || shown.top() <= 2,
             qPrintable(QString("%1,%2").arg(shown.left()).arg(shown.top())));

    // The keypad's DELETE, the last of its keys, is on the screen.
    auto* del = window.findChild<QPushButton*>("BTN_STR(26)");
    QVERIFY(del && del->isVisible());
    QVERIFY(screen.adjusted(-2, -2, 2, 2).contains(onScreen(del)));

    const QPixmap grab = QGuiApplication::primaryScreen()->grabWindow(0);
    QCOMPARE(grab.size(), gScreen);
    const QString png = qEnvironmentVariable("KT_BUILD_DIR") +
                        QString("/kiosk-%1x%2.png").arg(gScreen.width()).arg(gScreen.height());
    QVERIFY(grab.save(png));

    // A touch on the stage reaches the control under the finger: department 1's machines.
    auto* dept = window.findChild<QWidget*>("BTN_S(1)");
    QVERIFY(dept && dept->isVisible());
    const QPoint centre =
        stage.mapFromScene(QPointF(dept->mapTo(&window, dept->rect().center())) + window.pos());
    QTest::mouseClick(stage.viewport(), Qt::LeftButton, {}, centre);
    QTRY_VERIFY(window.findChild<QWidget*>("BTN_HO(1)")->isVisible());
  }
};

int main(int argc, char** argv) {
  if (argc == 3 && QByteArray(argv[1]) == "--screen") {
    const QList<QByteArray> size = QByteArray(argv[2]).split('x');
    gScreen = QSize(size.value(0).toInt(), size.value(1).toInt());
    QTemporaryDir dir;
    const QString json = dir.filePath("screen.json");
    QFile f(json);
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(QString("{\"screens\": [{\"name\": \"kiosk\", \"x\": 0, \"y\": 0, \"width\": %1, "
                    "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(gScreen.width())
                .arg(gScreen.height())
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(json));
    qunsetenv("QT_SCALE_FACTOR");
    // As main does under --kiosk with the default [terminal] scale (auto).
    gFactor = ApplyWindowScale(SiteSettings(), true, argv[0]);
    QApplication app(argc, argv);
    KioskScreenTest test;
    char* args[] = {argv[0], nullptr};
    return QTest::qExec(&test, 1, args);
  }
  QCoreApplication app(argc, argv);
  int failed = 0;
  for (const char* screen : {"1280x720", "1920x1080"}) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QString::fromLocal8Bit(argv[0]), {"--screen", screen});
    if (!run.waitForFinished(240000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0) {
      std::fprintf(stderr, "FAIL: on a %s screen\n", screen);
      ++failed;
    }
  }
  return failed;
}

#include "test_kiosk_screen.moc"
