// The real `knit-terminal --kiosk` under the real kiosk compositor (cage, on its X11 back end
// inside Xvfb), at the smallest and the largest screen the plant uses. An operator's clicks
// (xdotool) raise a message box (SAVE with the roll count erased is refused) and the label window
// (a roll of the shift's list reprinted); each is found on the captured screen by its pixels and
// must lie inside the stage's area, centred, without a title bar, dark text on a light ground.
//
// cage refuses to run as root: run as root (CI), the test runs it as an unprivileged user of its
// own, made once. The captures are kept in the build folder: kiosk-cage-<size>-{box,label}.png.

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <optional>

#include "config/ConfigWriter.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/ScreenWindows.h"
#include "gui/support/TerminalFixture.h"
#include "scale/SerialLock.h"
#include "support/XwdImage.h"
#include "terminal/HistoryColumns.h"

using namespace kt;
using namespace kt::test;

namespace {

constexpr char kStageUser[] = "kt-stage-test";
const QSize kLayout(1024, 768);

QString BuildDir() { return qEnvironmentVariable("KT_BUILD_DIR"); }

bool Run(const QString& program, const QStringList& args, QByteArray* out = nullptr,
         const QByteArray& input = {}) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(10000)) return false;
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return false;
  }
  if (out) *out = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A lock file that a killed program left on this pseudo-terminal's number (another test's, run as
// root) would keep the stage's user off the scale: one whose process is gone is removed.
void RemoveStaleLock(const QString& device) {
  QFile lock(SerialLockFilePath(device));
  if (!lock.open(QIODevice::ReadOnly)) return;
  const qint64 pid = lock.readLine().trimmed().toLongLong();
  if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) QFile::remove(lock.fileName());
}

// The controls the operator touches, where the layout puts them (the window's own pixels).
struct Touches {
  QPoint department, machine, order, rollCount, erase, one, save, thisShift, firstRoll, reprint;
};

// A process run as the stage's user (or as whoever runs the test, when that is not root).
class UserProcess {
 public:
  UserProcess(const QStringList& environment, const QStringList& command) {
    QStringList args;
    QString program = QStringLiteral("env");
    if (getuid() == 0) {
      program = QStringLiteral("runuser");
      args << "-u" << kStageUser << "--"
           << "env";
    }
    args << environment << command;
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, args);
  }
  ~UserProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished();
    }
  }
  QByteArray Output() { return process_.readAll(); }
  bool Running() const { return process_.state() == QProcess::Running; }

 private:
  QProcess process_;
};

}  // namespace

class KioskCompositorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    for (const char* tool : {"cage", "Xvfb", "xdotool", "xwd"})
      QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(),
               qPrintable(QString("%1 is missing: run scripts/install-deps.sh").arg(tool)));
    if (getuid() == 0 && !getpwnam(kStageUser))
      QVERIFY(Run("useradd",
                  {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", kStageUser}));
    // Everything the stage's user reads or writes lies in one folder of its own: the build
    // folder may sit under root's home, which that user cannot enter.
    work_.emplace(QDir::tempPath() + "/kt-stage-XXXXXX");
    QVERIFY(work_->isValid());
    for (const char* program : {"knit-terminal", "kt-demo-db", "kt-scale-sim"})
      QVERIFY(QFile::copy(BuildDir() + "/" + program, Dir(program)));
    QVERIFY(Run(Dir("kt-demo-db"), {Dir("plant.db")}));
    QVERIFY(WriteConfigRecord(Dir(), {"sqlite", "demo", "demo", "plant.db"}).ok());
    QFile ini(Dir("terminal.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[scale]\nport=%1\nrequire_stable=on\n[printer]\npdf_dir=%2\n"
                             "[terminal]\nexit_code=4127\nlocal_ip=192.168.0.100\n")
                  .arg(Dir("scale"), Dir("labels"))
                  .toUtf8());
    ini.close();
    QVERIFY(QDir().mkpath(Dir("labels")));
    // A sanitizer build reads its suppression files at start: copies the stage's user can read.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS"}) {
      QStringList options = qEnvironmentVariable(name).split(':', Qt::SkipEmptyParts);
      if (options.isEmpty()) continue;
      for (QString& option : options)
        if (const QString key = "suppressions="; option.startsWith(key)) {
          const QString file = option.mid(key.size());
          const QString copy = Dir(QFileInfo(file).fileName());
          QVERIFY(QFile::exists(copy) || QFile::copy(file, copy));
          option = "suppressions=" + copy;
        }
      sanitizerOptions_ << QString("%1=%2").arg(name, options.join(':'));
    }
    QVERIFY(QFile::copy(Dir("plant.db"), Dir("layout.db")));
    touches_ = FindTouches();
    QVERIFY(!touches_.save.isNull());
    QVERIFY(!touches_.reprint.isNull());
    if (getuid() == 0) QVERIFY(Run("chown", {"-R", kStageUser, Dir()}));
    QVERIFY(Run("chmod", {"-R", "go+rX", Dir()}));
  }

  void boxAndLabelWindowStandOnTheStage_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
  }

  void boxAndLabelWindowStandOnTheStage() {
    QFETCH(QSize, screen);
    // Xvfb chooses a free display itself and names it once it takes connections.
    QProcess xvfb;
    xvfb.start("Xvfb",
               {"-displayfd", "1", "-screen", "0",
                QString("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten", "tcp"});
    QVERIFY(xvfb.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine(), 20000);
    const QString display = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
    auto stopXvfb = qScopeGuard([&] {
      xvfb.terminate();
      xvfb.waitForFinished();
    });

    const QString runtime = Dir("run" + display.mid(1));
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (getuid() == 0) QVERIFY(Run("chown", {kStageUser, runtime}));
    QFile::remove(Dir("knit-terminal.go"));

    UserProcess scale({}, {Dir("kt-scale-sim"), "--link", Dir("scale"), "--weights", "12.35",
                           "--hold-ms", "600000"});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Dir("scale")), 10000);
    RemoveStaleLock(QFileInfo(Dir("scale")).symLinkTarget());

    // The terminal waits for the word "go": cage's window on Xvfb starts at 1024 x 768 and is
    // sized to the screen first, as a real output would be from the start.
    const QString waitThenRun =
        QStringLiteral("while [ ! -e \"$0.go\" ]; do sleep 0.1; done; exec \"$0\" --kiosk");
    const QStringList environment = QStringList{"DISPLAY=" + display,
                                                "WLR_BACKENDS=x11",
                                                "WLR_RENDERER=pixman",
                                                "XDG_RUNTIME_DIR=" + runtime,
                                                "QT_QPA_PLATFORM=wayland",
                                                "KT_CONFIG_DIR=" + Dir(),
                                                "KT_LOCK_FILE=" + Dir("terminal.lock"),
                                                "HOME=" + Dir(),
                                                "LANG=C.UTF-8"} +
                                    sanitizerOptions_;
    UserProcess cage(environment,
                     {"cage", "--", "/bin/sh", "-c", waitThenRun, Dir("knit-terminal")});
    display_ = display;
    auto report = qScopeGuard([&] {
      // Stopped as the kiosk service stops it, so that it lets the scale's port (and its lock
      // file) go: cage ends with its client.
      Run("pkill", {"-TERM", "-x", "-u", StageUserName(), "knit-terminal"});
      QTRY_VERIFY_WITH_TIMEOUT(!cage.Running(), 10000);
      if (QTest::currentTestFailed())
        qWarning().noquote() << "the terminal said:\n" << cage.Output() << scale.Output();
    });
    QTRY_VERIFY_WITH_TIMEOUT(
        Xdo({"search", "--class", "", "windowsize", "%@", QString::number(screen.width()),
             QString::number(screen.height())}) &&
            Capture().size() == screen && CageSized(screen),
        15000);
    QTest::qWait(1000);  // cage takes the new size to its output
    QFile go(Dir("knit-terminal.go"));
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();

    // The stage: the layout scaled to the largest size that fits, centred.
    const double f = std::min(double(screen.width()) / kLayout.width(),
                              double(screen.height()) / kLayout.height());
    const QRectF stage((screen.width() - kLayout.width() * f) / 2,
                       (screen.height() - kLayout.height() * f) / 2, kLayout.width() * f,
                       kLayout.height() * f);
    auto at = [&](QPoint p) { return (stage.topLeft() + QPointF(p) * f).toPoint(); };
    QTRY_VERIFY2_WITH_TIMEOUT(
        qGray(Capture().pixel(stage.center().toPoint())) > 0 || !cage.Running(),
        qPrintable(QString::fromLocal8Bit(cage.Output())), 30000);
    QVERIFY2(cage.Running(), qPrintable(QString::fromLocal8Bit(cage.Output())));
    QTest::qWait(1500);  // the rest of the window is built behind the first paint

    Touch(at(touches_.department));
    QTest::qWait(800);
    Touch(at(touches_.machine));
    QTest::qWait(1500);
    Touch(at(touches_.order));
    QTest::qWait(2500);  // the entry panel, and the scale's settled weight
    Touch(at(touches_.rollCount));
    QTest::qWait(300);
    Touch(at(touches_.erase));
    QTest::qWait(500);
    const QImage entry = Capture();
    Touch(at(touches_.save));
    const QImage boxShot = Settled(entry);
    const QRect box = Check(entry, boxShot, stage, f, "box");
    QVERIFY(!box.isNull());
    Xdo({"key", "Return"});  // its only button, OK: the keys go to the box
    // Gone where it stood (elsewhere a key may still show the touch that left it).
    QImage closed;
    QTRY_VERIFY2_WITH_TIMEOUT(
        NewWindowRect(entry.copy(box), (closed = Capture()).copy(box)).isNull(),
        qPrintable(Shot(closed, "after-enter")), 5000);

    Touch(at(touches_.one));
    QTest::qWait(500);
    Touch(at(touches_.save));
    QTest::qWait(5000);  // the roll's label window, its three seconds, and the way home

    // A reprint from the shift's list: the label window over a screen that stays as it was.
    Touch(at(touches_.machine));
    QTest::qWait(1500);
    Touch(at(touches_.thisShift));
    QTest::qWait(1500);
    Touch(at(touches_.firstRoll));
    QTest::qWait(1500);
    const QImage correction = Capture();
    Touch(at(touches_.reprint));
    const QImage labelShot = Settled(correction);
    Check(correction, labelShot, stage, f, "label");
  }

 private:
  QString Dir(const QString& name = {}) const {
    return name.isEmpty() ? work_->path() : work_->filePath(name);
  }

  static QString StageUserName() {
    if (getuid() == 0) return QString::fromLatin1(kStageUser);
    const passwd* me = getpwuid(getuid());
    return me ? QString::fromLocal8Bit(me->pw_name) : QString::number(getuid());
  }

  bool Xdo(const QStringList& args, QByteArray* out = nullptr) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    const bool done = p.waitForFinished(10000) && p.exitCode() == 0;
    if (out) *out = p.readAllStandardOutput();
    return done;
  }

  void Touch(QPoint p) const {
    Xdo({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
    Xdo({"click", "1"});
  }

  QImage Capture() const {
    QByteArray xwd;
    if (!Run("xwd", {"-root", "-silent", "-display", display_}, &xwd)) return {};
    return ReadXwd(xwd);
  }

  // cage's window (and the root) have the screen's size.
  bool CageSized(QSize screen) const {
    QByteArray out;
    Xdo({"search", "--class", "", "getwindowgeometry", "%@"}, &out);
    return out.count(QString("%1x%2").arg(screen.width()).arg(screen.height()).toUtf8()) >= 2;
  }

  // The first capture after `before` that shows a new window and then holds still.
  QImage Settled(const QImage& before) const {
    QImage last;
    for (int i = 0; i < 40; ++i) {
      QTest::qWait(150);
      const QImage now = Capture();
      if (!NewWindowRect(before, now).isNull() && now == last) return now;
      last = now;
    }
    return last;
  }

  // Kept in the build folder for whoever reads a failure; returns its name.
  static QString Shot(const QImage& screen, const char* what) {
    const QString png =
        BuildDir() +
        QString("/kiosk-cage-%1x%2-%3.png").arg(screen.width()).arg(screen.height()).arg(what);
    screen.save(png);
    return png;
  }

  // The window that appeared between the two captures, judged; null when it failed.
  QRect Check(const QImage& before, const QImage& after, const QRectF& stage, double f,
              const char* what) {
    QRect found;
    Judge(before, after, stage, f, what, &found);
    return QTest::currentTestFailed() ? QRect() : found;
  }

  void Judge(const QImage& before, const QImage& after, const QRectF& stage, double f,
             const char* what, QRect* found) {
    const QString png = Shot(after, what);
    const QRect window = NewWindowRect(before, after);
    QVERIFY2(!window.isNull(), qPrintable(QString("no %1 appeared: %2").arg(what, png)));
    *found = window;
    const QString where = QString("%1 at %2,%3 %4x%5 on the stage %6,%7 %8x%9 (%10)")
                              .arg(what)
                              .arg(window.x())
                              .arg(window.y())
                              .arg(window.width())
                              .arg(window.height())
                              .arg(stage.x())
                              .arg(stage.y())
                              .arg(stage.width())
                              .arg(stage.height())
                              .arg(png);
    QVERIFY2(stage.adjusted(-1, -1, 1, 1).contains(QRectF(window)), qPrintable(where));
    const QPointF off = QRectF(window).center() - stage.center();
    QVERIFY2(qAbs(off.x()) <= 3 && qAbs(off.y()) <= 3, qPrintable("not centred: " + where));
    const WindowColours colours = MeasureColours(after, window);
    QVERIFY2(RelativeLuminance(colours.background) > 0.6,
             qPrintable(QString("a dark ground #%1: ").arg(colours.background, 6, 16) + where));
    QVERIFY2(
        ContrastRatio(colours.text, colours.background) >= 4.5,
        qPrintable(
            QString("text #%1 on #%2: ").arg(colours.text, 6, 16).arg(colours.background, 6, 16) +
            where));
    QVERIFY2(colours.share > 0.005, qPrintable("no readable text: " + where));
    // No title bar: the window's top edge is its own ground, not a bar with a title and buttons
    // (a title bar is some 20 px high, its title and buttons in its middle).
    const QRect band(window.left(), window.top() + 1, window.width(), qMax(4, int(6 * f)));
    QVERIFY2(BandIsPlain(after, band, colours.background, 24),
             qPrintable("a title bar drawn: " + where));
  }

  Touches FindTouches() {
    // The same plant and the same hour as the terminal under cage: the controls the operator
    // will meet, where the layout puts them, found by walking there in a window of this process.
    TerminalFixture terminal(Dir("layout.db"), QDateTime::currentDateTime(),
                             QStringLiteral("[terminal]\nlocal_ip=192.168.0.100\n"));
    TerminalWindow& window = terminal.Window();
    OperatorDriver op(window);
    auto centre = [&](const QString& name) -> QPoint {
      auto* w = window.findChild<QWidget*>(name);
      return w && w->isVisible() ? w->mapTo(&window, w->rect().center()) : QPoint();
    };
    Touches t;
    int machineIndex = 0;
    t.department = centre("BTN_S(1)");
    op.Press("BTN_S(1)");
    for (int i = 1; i <= 70 && t.order.isNull(); ++i) {
      const QString name = QString("BTN_HO(%1)").arg(i);
      if (centre(name).isNull()) continue;
      op.Press(name);
      machineIndex = i;
      t.machine = centre(name);
      t.order = centre("BTNORD(1)");
    }
    if (t.order.isNull()) return t;
    op.Press("BTNORD(1)");
    t.rollCount = centre("LBLROLL_COUNT");
    t.erase = centre("BTN_NUM(12)");
    t.one = centre("BTN_NUM(1)");
    t.save = centre("BTNSAVE");
    op.Press("BTNCANCEL");
    op.Press(QString("BTN_HO(%1)").arg(machineIndex));
    t.thisShift = centre("BTNSNOW");
    op.Press("BTNSNOW");
    auto* list = qobject_cast<QTableWidget*>(window.findChild<QWidget*>("SS1"));
    if (!list || list->rowCount() == 0) return t;
    const QRect cell = list->visualRect(list->model()->index(0, kHistRollNum - 1));
    t.firstRoll = list->viewport()->mapTo(&window, cell.center());
    op.PressCell("SS1", 1, kHistRollNum);
    t.reprint = centre("BTNREPRINT");
    return t;
  }

  std::optional<QTemporaryDir> work_;
  QStringList sanitizerOptions_;
  Touches touches_;
  QString display_;
};

QTEST_MAIN(KioskCompositorTest)
#include "test_kiosk_compositor.moc"
