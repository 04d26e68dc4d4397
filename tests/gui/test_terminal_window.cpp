// The terminal window's shell: start-up state, activation and idle return, the exit screen,
// the keypad, and the start-up failures.

#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <unistd.h>

#include "app/ConfigWriter.h"
#include "app/InstanceGuard.h"
#include "app/Messages.h"
#include "app/gui/MessageBoxes.h"
#include "app/gui/TerminalStartup.h"
#include "gui/support/MessageBoxCatcher.h"
#include "gui/support/TerminalFixture.h"
#include "print/gui/ReportViewWindow.h"
#include "terminal/gui/TerminalStyle.h"

using namespace kt;
using kt::test::MessageBoxCatcher;
using kt::test::TerminalFixture;
using kt::test::Tick;

namespace {

// Standard error of this process, taken into a file while it lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    file_.open();
    ::dup2(file_.handle(), STDERR_FILENO);
  }
  ~StandardErrorCapture() { Restore(); }
  QString Take() {
    Restore();
    file_.seek(0);
    return QString::fromUtf8(file_.readAll());
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  QTemporaryFile file_;
  int saved_ = -1;
};

QStringList VisiblePanels(TerminalWidgets& w) {
  QStringList names;
  for (QFrame* p : w.Panels())
    if (!p->isHidden()) names << p->objectName();
  return names;
}

void DoubleClick(QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton); }

}  // namespace

class TerminalWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startsOnTheHomePanelWithMachinesHidden() {
    TerminalFixture f;
    TerminalWidgets& w = f.Window().Widgets();
    QCOMPARE(f.Window().objectName(), QStringLiteral("FRMFAC"));
    QCOMPARE(f.Window().size(), QSize(1024, 768));
    QVERIFY(f.Window().windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    for (int k = 1; k <= 70; ++k) QVERIFY(w.machines.BTN_HO[k]->isHidden());
    for (int k = 1; k <= 7; ++k) QVERIFY(!w.machines.BTN_S[k]->isHidden());
    QCOMPARE(w.topBar.LBLDATE->text(), QStringLiteral("2024 / 03 / 05"));
    QCOMPARE(f.Window().findChild<QTimer*>(QStringLiteral("Timer1")), &f.Window().Timer1());
    QCOMPARE(f.Window().Timer1().interval(), 500);
    QVERIFY(f.Window().Timer1().isActive());
  }

  void shiftRuleSetsTheThreeLabels_data() {
    QTest::addColumn<QDateTime>("clock");
    QTest::addColumn<QString>("shift");
    QTest::addColumn<QString>("jobDate");
    QTest::addColumn<QString>("shown");
    auto at = [](int y, int m, int d, int h, int mi) { return QDateTime(QDate(y, m, d), QTime(h, mi)); };
    QTest::newRow("07:39") << at(2024, 3, 5, 7, 39) << "(Night)" << "2024/03/04" << "2024 / 03 / 04";
    QTest::newRow("07:40") << at(2024, 3, 5, 7, 40) << "(Day)" << "2024/03/05" << "2024 / 03 / 05";
    QTest::newRow("12:30") << at(2024, 3, 5, 12, 30) << "(Day)" << "2024/03/05" << "2024 / 03 / 05";
    QTest::newRow("18:40") << at(2024, 3, 5, 18, 40) << "(Day)" << "2024/03/05" << "2024 / 03 / 05";
    QTest::newRow("18:41") << at(2024, 3, 5, 18, 41) << "(Night)" << "2024/03/05" << "2024 / 03 / 05";
    QTest::newRow("23:59") << at(2024, 3, 5, 23, 59) << "(Night)" << "2024/03/05" << "2024 / 03 / 05";
    QTest::newRow("00:00") << at(2024, 3, 6, 0, 0) << "(Night)" << "2024/03/05" << "2024 / 03 / 05";
    QTest::newRow("leap 1 March") << at(2024, 3, 1, 3, 0) << "(Night)" << "2024/02/29" << "2024 / 02 / 29";
    QTest::newRow("1 January") << at(2025, 1, 1, 3, 0) << "(Night)" << "2024/12/31" << "2024 / 12 / 31";
  }

  void shiftRuleSetsTheThreeLabels() {
    QFETCH(QDateTime, clock);
    TerminalFixture f;
    f.Clock().Set(clock);
    f.Window().SetShiftAndJobDate();
    TerminalWidgets& w = f.Window().Widgets();
    QTEST(w.topBar.LBLDN->text(), "shift");
    QTEST(w.topBar.LBLDATE->text(), "jobDate");
    QTEST(w.topBar.LBLDATE1->text(), "shown");
    QVERIFY(f.Window().IsShiftCurrent());
    // Once the clock has moved on to the other shift, the one on screen is no longer current.
    const bool day = w.topBar.LBLDN->text() == QLatin1String("(Day)");
    f.Clock().Set(QDateTime(clock.date(), day ? QTime(20, 0) : QTime(12, 0)));
    QVERIFY(!f.Window().IsShiftCurrent());
  }

  void activationReturnsHomeWithinOneTick() {
    TerminalFixture f(QString(), QDateTime(QDate(2024, 3, 5), QTime(19, 0)));
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    win.ShowOnlyPanel(w.board.SP3);
    w.machines.BTN_HO[3]->show();
    w.machines.BTN_S[2]->hide();
    w.entry.LBLWEIGHT->setText("12.35kg");
    win.State().EntryOpen = 1;
    win.Activate();
    QCOMPARE(win.State().IdleMs, 60000);
    QCOMPARE(win.State().EntryOpen, 0);
    Tick(win);
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(w.topBar.LBLDN->text(), QStringLiteral("(Night)"));
    QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("0.0"));
    QVERIFY(w.machines.BTN_HO[3]->isHidden());
    QCOMPARE(BackColor(w.machines.BTN_HO[3]), kMachineNormal);
    QVERIFY(!w.machines.BTN_S[2]->isHidden());
    QCOMPARE(win.State().IdleMs, 0);
    // Scale missing on this machine: the terminal says so and goes on.
    QCOMPARE(w.home.LBLCONN_ENG->text(), QStringLiteral("NOT CONNECTED\r\n"));
  }

  void shownWindowGoesHomeOnTheFirstTick() {
    // The focus the window hands to its first button on showing must not cancel the idle return.
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    win.show();
    win.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&win));
    QTRY_COMPARE_WITH_TIMEOUT(win.Widgets().topBar.LBLDN->text(), QStringLiteral("(Day)"), 2000);
    QCOMPARE(win.Widgets().topBar.LBLDATE1->text(), QStringLiteral("2024 / 03 / 05"));
  }

  void messageBoxesAreNoWindowsOfTheirOwn() {
    // Closing a message box hands the activation back to the terminal, as the window manager
    // does; that is no return from another window and must not drop the roll being entered.
    // Another window of the program closing is one, and brings the idle return.
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    win.show();
    win.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&win));
    Tick(win);
    auto reactivate = [&] {
      win.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&win));
      Tick(win);
    };
    const std::function<void()> others[] = {
        [&] { ShowMessage(&win, "Save", "LOT", QMessageBox::Warning); },
        [&] { AskYesNo(&win, "Question", "?"); },
    };
    for (const auto& showBox : others) {
      win.ShowOnlyPanel(w.entry.SP4);
      win.State().EntryOpen = 1;
      {
        MessageBoxCatcher catcher;
        showBox();
        QCOMPARE(catcher.Seen().size(), size_t(1));
      }
      reactivate();
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QCOMPARE(win.State().EntryOpen, 1);
    }
    QWidget label;
    label.setObjectName("FRMPRT");
    label.show();
    label.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&label));
    label.close();
    reactivate();
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(win.State().EntryOpen, 0);
  }

  void idleReturnAfterAMinuteButNeverDuringEntry() {
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    win.ShowOnlyPanel(w.board.SP3);
    win.State().IdleMs = 0;
    Tick(win, 119);  // 59.5 s
    QVERIFY(!w.board.SP3->isHidden());
    Tick(win);       // 60 s
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});

    win.ShowOnlyPanel(w.entry.SP4);
    win.State().EntryOpen = 1;
    Tick(win, 10 * 120);  // ten minutes
    QVERIFY(!w.entry.SP4->isHidden());
    QCOMPARE(win.State().IdleMs, 0);
  }

  void idleReturnLeavesTheWorkerPanelAlone() {
    TerminalFixture f;
    TerminalWidgets& w = f.Window().Widgets();
    w.worker.SP7->show();
    f.Window().State().IdleMs = 60000;
    Tick(f.Window());
    QVERIFY(!w.worker.SP7->isHidden());
  }

  void exitScreenToggleAndCodes() {
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    QSignalSpy exits(&win, &TerminalWindow::exitRequested);

    DoubleClick(w.topBar.LBL);
    QCOMPARE(VisiblePanels(w), QStringList{"SP2"});
    QTRY_COMPARE(win.State().KeyTarget, kKeyTargetPassword);
    w.exit.TXTPW->setText("41");
    DoubleClick(w.topBar.LBL);
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(w.exit.TXTPW->text(), QString());
    QCOMPARE(win.State().KeyTarget, kKeyTargetNone);

    for (const QString& wrong : {QStringLiteral("4127 "), QStringLiteral("412"), QString()}) {
      DoubleClick(w.topBar.LBL);
      w.exit.TXTPW->setText(wrong);
      w.machines.BTN_HO[1]->show();
      SetBackColor(w.machines.BTN_HO[1], kMachineSelected);
      w.exit.cmdEXIT->click();
      QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
      QCOMPARE(w.exit.TXTPW->text(), wrong);  // kept until the next toggle clears it
      QCOMPARE(BackColor(w.machines.BTN_HO[1]), kMachineNormal);
      QCOMPARE(exits.count(), 0);
    }

    QPointer<ReportViewWindow> viewer = new ReportViewWindow;
    viewer->show();
    DoubleClick(w.topBar.LBL);
    for (int digit : {4, 1, 2, 7}) w.keypad.BTN_NUM[digit]->click();
    QCOMPARE(w.exit.TXTPW->text(), QStringLiteral("4127"));
    w.exit.cmdEXIT->click();
    QCOMPARE(exits.count(), 1);
    QTRY_VERIFY(viewer.isNull());  // the report viewer is unloaded with the terminal
  }

  void closingTheTerminalWindowEndsTheProgram() {
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    QSignalSpy exits(&win, &TerminalWindow::exitRequested);
    ReportViewWindow viewer;  // another window open keeps a plain Qt program running
    viewer.show();
    win.show();
    QVERIFY(QTest::qWaitForWindowExposed(&win));
    win.close();
    QCOMPARE(exits.count(), 1);
    QVERIFY(!win.Timer1().isActive());
  }

  void exitCodeComesFromTheSiteSettings() {
    TerminalFixture f(QString(), QDateTime(QDate(2024, 3, 5), QTime(10, 0)),
                      "[terminal]\nexit_code=9051\n");
    TerminalWidgets& w = f.Window().Widgets();
    QSignalSpy exits(&f.Window(), &TerminalWindow::exitRequested);
    f.Window().ShowOnlyPanel(w.exit.SP2);
    w.exit.TXTPW->setText("4127");
    w.exit.cmdEXIT->click();
    QCOMPARE(exits.count(), 0);
    f.Window().ShowOnlyPanel(w.exit.SP2);
    w.exit.TXTPW->setText("9051");
    w.exit.cmdEXIT->click();
    QCOMPARE(exits.count(), 1);
  }

  void keypadTypesIntoTheChosenField() {
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    win.ShowOnlyPanel(w.entry.SP4);
    w.entry.LBLROLL_COUNT->setText("3");
    QTest::mouseClick(w.entry.LBLROLL_COUNT, Qt::LeftButton);
    QCOMPARE(win.State().KeyTarget, kKeyTargetRollCount);
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QString());
    QCOMPARE(BackColor(w.entry.SPROLL_COUNT), kFieldReady);
    QCOMPARE(BackColor(w.entry.SPWEIGHT), kFieldIdle);
    for (int key : {1, 2, 13}) w.keypad.BTN_NUM[key]->click();
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QStringLiteral("12, "));
    w.keypad.BTN_STR[4]->click();  // letters never reach a count
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QStringLiteral("12, "));
    w.keypad.BTN_STR[26]->click();
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QString());

    // With the home panel alone on screen keys do nothing, whatever the target.
    w.entry.LBLROLL_COUNT->setText("5");
    win.ShowOnlyPanel(w.home.SP1);
    w.keypad.BTN_NUM[9]->click();
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QStringLiteral("5"));

    // Password: erase on empty stays empty, on three characters keeps two.
    win.ShowOnlyPanel(w.exit.SP2);
    win.State().KeyTarget = kKeyTargetPassword;
    w.keypad.BTN_NUM[12]->click();
    QCOMPARE(w.exit.TXTPW->text(), QString());
    for (int key : {4, 1, 2}) w.keypad.BTN_NUM[key]->click();
    w.keypad.BTN_NUM[12]->click();
    QCOMPARE(w.exit.TXTPW->text(), QStringLiteral("41"));
    w.keypad.BTN_STR[0]->click();
    QCOMPARE(w.exit.TXTPW->text(), QStringLiteral("41A"));
  }

  void secondInstanceIsRefused() {
    QTemporaryDir dir;
    TerminalFixture::RedirectConfiguration(dir.path());
    const QString lock = dir.filePath("terminal.lock");
    InstanceGuard first(lock);
    QVERIFY(first.TryAcquire());
    MessageBoxCatcher catcher;
    TerminalStartup second(lock);
    QVERIFY(second.Start() == nullptr);
    QCOMPARE(catcher.Seen().size(), size_t(1));
    QCOMPARE(catcher.Seen()[0].title, QStringLiteral("Warning"));
    QCOMPARE(catcher.Seen()[0].text,
             QStringLiteral("프로그램이 이미 실행중입니다.     \r\n\r\nThe program is already running.     "));
    QCOMPARE(catcher.Seen()[0].icon, QMessageBox::Information);
  }

  // The box is the same for every cause; the cause goes to standard error as one line first.
  void unreadableConfigurationOrDeadServerEndsWithTheStartupMessage() {
    QTemporaryDir dir;
    TerminalFixture::RedirectConfiguration(dir.path());
    struct Case {
      const char* lock;
      QString reasonPart;
    };
    for (const Case& c : {Case{"a.lock", dir.filePath("KXCONF_VUVU.DAT")},  // no configuration file at all
                          Case{"b.lock", "SQL Server 127.0.0.1 port 1, database PLANT, user knit: "}}) {
      if (QLatin1String(c.lock) == QLatin1String("b.lock"))
        WriteConfigFile(dir.path(), ConfigFileContent({"127.0.0.1,1", "knit", "s3cret", "PLANT"}));
      MessageBoxCatcher catcher;
      TerminalStartup startup(dir.filePath(c.lock));
      StandardErrorCapture stderrText;
      QVERIFY(startup.Start() == nullptr);
      const QString written = stderrText.Take();
      QCOMPARE(catcher.Seen().size(), size_t(1));
      QCOMPARE(catcher.Seen()[0].title, msg::kStartupFailureTitle);
      QCOMPARE(catcher.Seen()[0].text, msg::kStartupFailureText);
      QVERIFY2(written.startsWith("knit-terminal: ") && written.endsWith('\n') && written.count('\n') == 1,
               qPrintable(written));
      QVERIFY2(written.contains(c.reasonPart), qPrintable(written));
      QVERIFY(!written.contains("s3cret"));
    }
  }
};

QTEST_MAIN(TerminalWindowTest)
#include "test_terminal_window.moc"
