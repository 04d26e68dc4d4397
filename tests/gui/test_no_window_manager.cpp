// The terminal on an X server without a window manager (Xvfb, as the demo's VNC session shows it),
// touched by xdotool's pointer through the X server as an operator's finger reaches it: no window
// manager hands the focus around, so every activation the program sees is one its own windows and
// touches asked for, arriving when the X server sends it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScrollBar>
#include <QScroller>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "gui/support/FixturePlant.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/PlantTerminal.h"
#include "gui/support/TerminalFixture.h"
#include "inquiry/gui/InquiryOpener.h"
#include "inquiry/gui/InquiryWindow.h"
#include "terminal/HistoryColumns.h"

using namespace kt;

namespace {

// The visible top-level window named `name`, if any.
QWidget* ShownWindow(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == name && top->isVisible()) return top;
  return nullptr;
}

// Where the program last saw the pointer move, on the screen.
struct PointerSeen : QObject {
  PointerSeen() { qApp->installEventFilter(this); }
  ~PointerSeen() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseMove && watched->isWindowType())
      y = qRound(static_cast<QMouseEvent*>(e)->globalPosition().y());
    return false;
  }
  int y = -1;
};

// Whether `control` has had the release of a touch.
struct ReleaseSeen : QObject {
  explicit ReleaseSeen(QWidget* control) : control(control) { qApp->installEventFilter(this); }
  ~ReleaseSeen() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == control && e->type() == QEvent::MouseButtonRelease) seen = true;
    return false;
  }
  QPointer<QWidget> control;
  bool seen = false;
};

bool Exposed(QWidget* window) {
  return window && window->windowHandle() && window->windowHandle()->isExposed();
}

}  // namespace

class NoWindowManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(),
             "xdotool is missing: run scripts/install-deps.sh");
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  }

  // Date label → 조회 → 인쇄 → the preview closed → the inquiry closed → department 1: the first
  // touch on the terminal shows the department's machines, and they stay.
  void firstTouchAfterThePreviewAndTheInquiryIsTaken() {
    test::PlantTerminal t;
    QVERIFY(t.ok());
    TerminalWindow& terminal = t.Window();
    TerminalWidgets& w = terminal.Widgets();
    InquiryOpener* opener = t.Inquiry();
    terminal.move(0, 0);
    terminal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&terminal));

    QVERIFY(Touch(w.topBar.LBLDATE1));
    QTRY_VERIFY(Exposed(opener->Window()));
    QPointer<InquiryWindow> inquiry = opener->Window();
    QVERIFY(Touch(inquiry->Widgets().BTNQUERY));
    QVERIFY(Touch(inquiry->Widgets().BTNPRINT));
    QTRY_VERIFY(Exposed(ShownWindow("FrmRptView")));
    QPointer<QWidget> preview = ShownWindow("FrmRptView");
    QVERIFY(Touch(preview->findChild<QWidget*>("ReportClose")));
    QTRY_VERIFY(preview.isNull());
    QVERIFY(Touch(inquiry->Widgets().BTNEXIT));
    QTRY_VERIFY(inquiry.isNull());
    QCOMPARE(test::VisiblePanels(w), QStringList{"SP1"});

    QVERIFY(w.machines.BTN_HO[3]->isHidden());
    QVERIFY(Touch(w.machines.BTN_S[1]));
    QTRY_VERIFY(!w.machines.BTN_HO[3]->isHidden());
    // The activation the touch asked the X server for has come (or never will), and what the
    // window does with it is done: the idle return's ticks would undo the touch now.
    QTRY_VERIFY(terminal.isActiveWindow());
    QApplication::processEvents();
    test::Tick(terminal, 4);
    QVERIFY(!w.machines.BTN_HO[3]->isHidden());
    QCOMPARE(test::VisiblePanels(w), QStringList{"SP1"});
    QVERIFY(Touch(w.machines.BTN_HO[3]));
    QTRY_COMPARE(test::VisiblePanels(w), QStringList{"SP3"});
  }

  // A finger dragged over the shift's long roll list scrolls it and opens no roll; a tap opens
  // one.
  void fingerScrollsTheRollListAndATapOpensARoll() {
    QString sql;
    for (int i = 5; i <= 21; ++i)
      sql += test::RollSql(QStringLiteral("M103"), 1, QStringLiteral("2024/03/01"),
                           QStringLiteral("D"),
                           QStringLiteral("A-03-240301%1").arg(i, 2, 10, QLatin1Char('0')), 12.5);
    test::FixturePlant plant(sql);
    QVERIFY(plant.ok());
    test::TerminalFixture t(plant.path(), QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    TerminalWindow& terminal = t.Window();
    TerminalWidgets& w = terminal.Widgets();
    terminal.move(0, 0);
    terminal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&terminal));
    test::OperatorDriver op(terminal);
    QVERIFY(op.WalkToBoard(1, QStringLiteral("A-03")));
    QVERIFY(Touch(w.board.BTNSNOW));
    QTRY_COMPARE(test::VisiblePanels(w), QStringList{"SP6"});
    QTableWidget* list = w.history.SS1;
    QCOMPARE(list->rowCount(), 21);
    QScrollBar* bar = list->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(bar->width() >= 40);

    QWidget* glass = list->viewport();
    const QPoint from = glass->mapToGlobal(QPoint(glass->width() / 2, glass->height() - 30));
    // Each step of the finger reaches the window before the next, as a hand moves: the program
    // would otherwise take the queued steps as one jump.
    PointerSeen seen;
    QVERIFY(Xdo({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()),
                 "mousedown", "1"}));
    for (int dy = 10; dy <= 160; dy += 10) {
      QVERIFY(
          Xdo({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y() - dy)}));
      QTRY_COMPARE(seen.y, from.y() - dy);
    }
    QVERIFY(Xdo({"mouseup", "1"}));
    QTRY_VERIFY(bar->value() > 0);
    QTRY_COMPARE(QScroller::scroller(glass)->state(), QScroller::Inactive);
    QCOMPARE(test::VisiblePanels(w), QStringList{"SP6"});
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(terminal.State().EntryOpen, false);

    // A tap on a roll in view opens it.
    const int row = list->rowAt(glass->height() / 2);
    QVERIFY(row >= 0);
    const QString roll = list->item(row, kHistRollNum - 1)->text().trimmed();
    const QRect cell = list->visualRect(list->model()->index(row, kHistRollNum - 1));
    const QPoint tap = glass->mapToGlobal(cell.center());
    QVERIFY(Xdo(
        {"mousemove", "--sync", QString::number(tap.x()), QString::number(tap.y()), "click", "1"}));
    QTRY_COMPARE(test::VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(w.entry.LBLROLL_NO->text(), roll);
  }

 private:
  static bool Xdo(const QStringList& args) {
    QProcess p;
    p.start("xdotool", args);
    const bool done = p.waitForFinished(10000) && p.exitCode() == 0;
    return done;
  }

  // A finger on the middle of `control`, through the X server; returns once the program has
  // taken the touch and done what it does (the operator waits for the screen to answer: touches
  // while a query runs are dropped).
  static bool Touch(QWidget* control) {
    if (!control || !control->isVisible()) return false;
    const QPoint at = control->mapToGlobal(control->rect().center());
    ReleaseSeen seen(control);
    if (!Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click",
              "1"}))
      return false;
    // The check runs between rounds of events: the touch's handler has returned by then.
    return QTest::qWaitFor([&seen] { return seen.seen; }, 10000);
  }
};

// An X server of the test's own, started before the application connects to it.
int main(int argc, char** argv) {
  int ready[2];
  if (pipe(ready) != 0) return 1;
  const pid_t xvfb = fork();
  if (xvfb == 0) {
    // The display number on its standard output, which is the pipe.
    close(ready[0]);
    dup2(ready[1], STDOUT_FILENO);
    close(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  // The number and its line feed come in writes of their own: the pipe stays open to the end of
  // the line, or Xvfb dies on its second write.
  QByteArray number;
  char c = 0;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (xvfb < 0 || number.isEmpty()) {
    std::fprintf(stderr, "Xvfb did not start: run scripts/install-deps.sh\n");
    return 1;
  }
  qputenv("DISPLAY", ":" + number.trimmed());
  qputenv("QT_QPA_PLATFORM", "xcb");
  int rc = 0;
  {
    QApplication app(argc, argv);
    NoWindowManagerTest test;
    rc = QTest::qExec(&test, argc, argv);
  }
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  return rc;
}

#include "test_no_window_manager.moc"
