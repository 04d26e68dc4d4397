// The terminal window's shell: start-up state, activation and idle return, the exit screen,
// the keypad and touch targets, and the start-up failures.

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <QWindow>

#include "app/InstanceGuard.h"
#include "app/gui/QtKorean.h"
#include "app/gui/TerminalStartup.h"
#include "config/ConfigWriter.h"
#include "gui/support/FixturePlant.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/StartupBoxes.h"
#include "gui/support/TerminalFixture.h"
#include "print/gui/ReportViewWindow.h"
#include "support/LogCapture.h"
#include "support/StandardErrorCapture.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalStyle.h"
#include "widgets/WidgetEvents.h"

using namespace kt;
using kt::test::FixturePlant;
using kt::test::MessageBoxGuard;
using kt::test::OperatorDriver;
using kt::test::StandardErrorCapture;
using kt::test::TerminalFixture;
using kt::test::Tick;
using kt::test::VisiblePanels;

namespace {

// Types `digits` on the keypad.
bool TypeOnKeypad(OperatorDriver& op, const QString& digits) {
  for (QChar d : digits)
    if (!op.Press(QStringLiteral("BTN_NUM(%1)").arg(d))) return false;
  return true;
}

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

  void hiddenPanelsArriveAfterTheFirstPaintWithoutAVisibleChange() {
    // The machine buttons and the panels hidden at start are built after the start screen is
    // painted; when they arrive the screen shows the same pixels.
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    const QImage start = win.grab().toImage();
    QVERIFY(!win.findChild<QWidget*>(QStringLiteral("SP3")));
    TerminalWidgets& w = win.Widgets();
    QVERIFY(w.board.SP3 && w.machines.BTN_HO[70] && w.exit.cmdEXIT && w.offline.SPRELABEL);
    QCOMPARE(win.grab().toImage(), start);

    // Stacked as when everything was built at once: the panels in their order SP1..sspLot (the
    // worker panel SP7 stays over whichever is shown), the outage widgets above every panel.
    auto rank = [](const QWidget* widget) {  // children() lists siblings from the bottom up
      return widget->parentWidget()->children().indexOf(widget);
    };
    const auto panels = w.Panels();
    for (size_t k = 1; k < panels.size(); ++k)
      QVERIFY2(rank(panels[k - 1]) < rank(panels[k]), qPrintable(panels[k]->objectName()));
    QVERIFY(rank(w.topBar.Picture1) < rank(w.keypad.Picture4));
    QVERIFY(rank(w.keypad.Picture4) < rank(w.offline.LBLOFFLINE));
    QVERIFY(rank(w.keypad.Picture4) < rank(w.offline.SPRELABEL));
  }

  void aTouchBeforeTheHiddenPanelsExistIsHandled() {
    // A touch queued behind the first expose reaches the program before the build queued by the
    // first paint: it finds the machine buttons and their handlers there.
    const FixturePlant plant;
    QVERIFY(plant.ok());
    TerminalFixture f(plant.path(), QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    TerminalWindow& win = f.Window();
    win.show();
    auto* dept = win.findChild<QToolButton*>(QStringLiteral("BTN_S(1)"));
    QVERIFY(dept && !win.findChild<QWidget*>(QStringLiteral("BTN_HO(1)")));
    QTest::mouseClick(dept, Qt::LeftButton);
    auto* machine = win.findChild<QPushButton*>(QStringLiteral("BTN_HO(1)"));
    QVERIFY(machine && !machine->isHidden());
    QVERIFY(dept->isHidden());
  }

  void shiftRuleSetsTheThreeLabels_data() {
    QTest::addColumn<QDateTime>("clock");
    QTest::addColumn<QString>("shift");
    QTest::addColumn<QString>("jobDate");
    QTest::addColumn<QString>("shown");
    auto at = [](int y, int m, int d, int h, int mi) {
      return QDateTime(QDate(y, m, d), QTime(h, mi));
    };
    QTest::newRow("07:39") << at(2024, 3, 5, 7, 39) << "(Night)"
                           << "2024/03/04"
                           << "2024 / 03 / 04";
    QTest::newRow("07:40") << at(2024, 3, 5, 7, 40) << "(Day)"
                           << "2024/03/05"
                           << "2024 / 03 / 05";
    QTest::newRow("12:30") << at(2024, 3, 5, 12, 30) << "(Day)"
                           << "2024/03/05"
                           << "2024 / 03 / 05";
    QTest::newRow("18:40") << at(2024, 3, 5, 18, 40) << "(Day)"
                           << "2024/03/05"
                           << "2024 / 03 / 05";
    QTest::newRow("18:41") << at(2024, 3, 5, 18, 41) << "(Night)"
                           << "2024/03/05"
                           << "2024 / 03 / 05";
    QTest::newRow("23:59") << at(2024, 3, 5, 23, 59) << "(Night)"
                           << "2024/03/05"
                           << "2024 / 03 / 05";
    QTest::newRow("00:00") << at(2024, 3, 6, 0, 0) << "(Night)"
                           << "2024/03/05"
                           << "2024 / 03 / 05";
    QTest::newRow("leap 1 March") << at(2024, 3, 1, 3, 0) << "(Night)"
                                  << "2024/02/29"
                                  << "2024 / 02 / 29";
    QTest::newRow("1 January") << at(2025, 1, 1, 3, 0) << "(Night)"
                               << "2024/12/31"
                               << "2024 / 12 / 31";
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
    win.State().EntryOpen = true;
    win.Activate();
    QCOMPARE(win.State().IdleMs, 60000);
    QCOMPARE(win.State().EntryOpen, false);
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

  void onlyFocusFromAnotherProgramWindowIsAReturn() {
    // A message box belongs to the handler that shows it, and focus handed back by another
    // application (a notification, a screen locker) is no return either: neither may drop the
    // roll being entered. The label window closing is a return and brings the idle return.
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    OperatorDriver op(win);
    auto enteringARoll = [&] {
      win.ShowOnlyPanel(w.entry.SP4);
      win.State().EntryOpen = true;
    };
    auto backToTheTerminal = [&] {
      win.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&win));
      Tick(win);
    };

    f.Boxes().Expect({"Save", "LOT", QMessageBox::Ok, QMessageBox::Warning});
    f.Boxes().Expect({"Question", "?", QMessageBox::No, QMessageBox::Question});
    const std::function<void()> boxes[] = {
        [&] { ShowMessage(&win, "Save", "LOT", QMessageBox::Warning); },
        [&] { AskYesNo(&win, "Question", "?"); },
    };
    for (const auto& showBox : boxes) {
      enteringARoll();
      showBox();
      backToTheTerminal();
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QCOMPARE(win.State().EntryOpen, true);
    }
    QVERIFY(f.Boxes().VerifyAllShown());

    // Another application's window takes the focus and gives it back.
    auto anotherApplication = [&] {
      QWindow other;
      other.show();
      other.requestActivate();
      QVERIFY(QTest::qWaitForWindowActive(&other));
    };
    anotherApplication();
    backToTheTerminal();
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(win.State().EntryOpen, true);

    QWidget label;
    label.setObjectName("FRMPRT");
    label.show();
    label.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&label));
    label.close();
    backToTheTerminal();
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(win.State().EntryOpen, false);

    // That return is spent: the next focus steal is none.
    enteringARoll();
    anotherApplication();
    backToTheTerminal();
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(win.State().EntryOpen, true);
  }

  void idleReturnAfterAMinuteButNeverDuringEntry() {
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    win.ShowOnlyPanel(w.board.SP3);
    win.State().IdleMs = 0;
    Tick(win, 119);  // 59.5 s
    QVERIFY(!w.board.SP3->isHidden());
    Tick(win);  // 60 s
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});

    win.ShowOnlyPanel(w.entry.SP4);
    win.State().EntryOpen = true;
    Tick(win, 10 * 120);  // ten minutes
    QVERIFY(!w.entry.SP4->isHidden());
    QCOMPARE(win.State().IdleMs, 0);
  }

  // The idle minute starts again with any touch on the terminal, on a control with a handler or
  // without one, and not with a touch on a window that is not the terminal's.
  void anyTouchOnTheTerminalRestartsTheIdleMinute() {
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    OperatorDriver op(win);
    QVERIFY(!win.Widgets().home.SP1->isHidden());
    for (const char* control : {"LBLCONN", "Picture2"}) {
      win.State().IdleMs = 4000;
      QVERIFY(op.Press(control));
      QCOMPARE(win.State().IdleMs, 0);
    }

    QWidget other;
    other.resize(200, 100);
    other.show();
    win.State().IdleMs = 4000;
    QTest::mouseClick(&other, Qt::LeftButton);
    QTest::keyClick(&other, Qt::Key_5);
    QCOMPARE(win.State().IdleMs, 4000);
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
    OperatorDriver op(win);
    QSignalSpy exits(&win, &TerminalWindow::exitRequested);

    QVERIFY(op.DoubleTap("LBL"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP2"});
    QTRY_COMPARE(win.State().KeyTarget, KeypadTarget::kPassword);
    QVERIFY(TypeOnKeypad(op, "41"));
    QCOMPARE(w.exit.TXTPW->text(), QStringLiteral("41"));
    QVERIFY(op.DoubleTap("LBL"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(w.exit.TXTPW->text(), QString());
    QCOMPARE(win.State().KeyTarget, KeypadTarget::kNone);

    kt::test::LogCapture log;
    // A code with a blank after it cannot be typed on the keypad; the field is set instead.
    for (const QString& wrong : {QStringLiteral("4127 "), QStringLiteral("412"), QString()}) {
      QVERIFY(op.DoubleTap("LBL"));
      w.exit.TXTPW->setText(wrong);
      w.machines.BTN_HO[1]->show();
      SetBackColor(w.machines.BTN_HO[1], kMachineSelected);
      QVERIFY(op.Press("cmdEXIT"));
      QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
      QCOMPARE(w.exit.TXTPW->text(), wrong);  // kept until the next toggle clears it
      QCOMPARE(BackColor(w.machines.BTN_HO[1]), kMachineNormal);
      QCOMPARE(exits.count(), 0);
    }

    QPointer<ReportViewWindow> viewer = new ReportViewWindow;
    viewer->show();
    QVERIFY(op.DoubleTap("LBL"));
    QVERIFY(TypeOnKeypad(op, "4127"));
    QCOMPARE(w.exit.TXTPW->text(), QStringLiteral("4127"));
    QVERIFY(log.Lines("kt.terminal").isEmpty());  // wrong codes end nothing
    // Each attempt is logged for IT, never with what was typed.
    QCOMPARE(log.Lines("kt.exit"), QStringList(3, QStringLiteral("exit code refused")));
    QVERIFY(op.Press("cmdEXIT"));
    QCOMPARE(exits.count(), 1);
    // A terminal stopped on purpose says so in the operations log, without the code.
    QCOMPARE(log.Lines("kt.terminal"),
             QStringList{QStringLiteral("terminal exit ok by the exit panel's code")});
    QTRY_VERIFY(viewer.isNull());  // the report viewer is unloaded with the terminal
  }

  // Qt's own texts read like the terminal's: standard buttons and the calendar in Korean.
  void qtsOwnTextsAreKorean() {
    const QLocale before;
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
    QTranslator* korean = InstallQtKorean(*QCoreApplication::instance());
    QVERIFY2(korean, "qtbase_ko.qm is not installed (qt6-translations-l10n)");
    QMessageBox translated;
    translated.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
    const QStringList texts{translated.button(QMessageBox::Yes)->text(),
                            translated.button(QMessageBox::No)->text(),
                            translated.button(QMessageBox::Ok)->text()};
    // Reasons Qt takes from the system and its drivers go into the English operations log: a
    // file's errno text and the SQLite driver's own words stay English.
    QFile missing(QStringLiteral("/nonexistent-folder/kt"));
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    const QString fileReason = missing.errorString();
    // As Qt words an errno it knows (qtbase_ko.qm has "권한이 거부됨" for it).
    const QString denied = QCoreApplication::translate("QIODevice", "Permission denied");
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QString driverReason;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ko"));
      db.setDatabaseName(QStringLiteral(":memory:"));
      QVERIFY(db.open());
      QSqlQuery q(db);
      QVERIFY(!q.exec(QStringLiteral("SELEC 1")));
      driverReason = q.lastError().driverText();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ko"));
    QCoreApplication::removeTranslator(korean);
    delete korean;
    const QString january = QLocale().standaloneMonthName(1);
    QLocale::setDefault(before);
    QVERIFY2(texts[0].startsWith(QStringLiteral("예")), qPrintable(texts.join(',')));
    QVERIFY2(texts[1].startsWith(QStringLiteral("아니")), qPrintable(texts.join(',')));
    QVERIFY2(texts[2].startsWith(QStringLiteral("확인")), qPrintable(texts.join(',')));
    QCOMPARE(january, QStringLiteral("1월"));
    QCOMPARE(fileReason, QStringLiteral("No such file or directory"));
    QCOMPARE(denied, QStringLiteral("Permission denied"));
    QVERIFY2(cancel.startsWith(QStringLiteral("취소")), qPrintable(cancel));
    QCOMPARE(driverReason, QStringLiteral("Unable to execute statement"));
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));  // before: English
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
    OperatorDriver op(f.Window());
    QSignalSpy exits(&f.Window(), &TerminalWindow::exitRequested);
    for (const char* code : {"4127", "9051"}) {
      QVERIFY(op.DoubleTap("LBL"));
      QVERIFY(TypeOnKeypad(op, code));
      QVERIFY(op.Press("cmdEXIT"));
    }
    QCOMPARE(exits.count(), 1);
  }

  void keypadTypesIntoTheChosenField() {
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    OperatorDriver op(win);
    win.ShowOnlyPanel(w.entry.SP4);
    w.entry.LBLROLL_COUNT->setText("3");
    QVERIFY(op.Press("LBLROLL_COUNT"));
    QCOMPARE(win.State().KeyTarget, KeypadTarget::kRollCount);
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QString());
    QCOMPARE(BackColor(w.entry.SPROLL_COUNT), kFieldReady);
    QCOMPARE(BackColor(w.entry.SPWEIGHT), kFieldIdle);
    for (const char* key : {"BTN_NUM(1)", "BTN_NUM(2)", "BTN_NUM(13)"}) QVERIFY(op.Press(key));
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QStringLiteral("12, "));
    QVERIFY(op.Press("BTN_STR(4)"));  // letters never reach a count
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QStringLiteral("12, "));
    QVERIFY(op.Press("BTN_STR(26)"));
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QString());

    // With the home panel alone on screen keys do nothing, whatever the target.
    w.entry.LBLROLL_COUNT->setText("5");
    win.ShowOnlyPanel(w.home.SP1);
    QVERIFY(op.Press("BTN_NUM(9)"));
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QStringLiteral("5"));

    // Password: erase on empty stays empty, on three characters keeps two.
    win.ShowOnlyPanel(w.exit.SP2);
    win.State().KeyTarget = KeypadTarget::kPassword;
    QVERIFY(op.Press("BTN_NUM(12)"));
    QCOMPARE(w.exit.TXTPW->text(), QString());
    QVERIFY(TypeOnKeypad(op, "412"));
    QVERIFY(op.Press("BTN_NUM(12)"));
    QCOMPARE(w.exit.TXTPW->text(), QStringLiteral("41"));
    QVERIFY(op.Press("BTN_STR(0)"));
    QCOMPARE(w.exit.TXTPW->text(), QStringLiteral("41A"));
  }

  void rollCountIsChosenByATouchThatEndsOnIt() {
    // A finger that slides off the roll count before lifting chooses nothing; one that lifts
    // on it, on the label or on the panel around it, chooses the field.
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    OperatorDriver op(win);
    win.ShowOnlyPanel(w.entry.SP4);
    w.entry.LBLROLL_COUNT->setText("3");
    for (const char* target : {"LBLROLL_COUNT", "SPROLL_COUNT"}) {
      QVERIFY(op.PressAndSlideOff(target));
      QCOMPARE(win.State().KeyTarget, KeypadTarget::kNone);
      QCOMPARE(w.entry.LBLROLL_COUNT->text(), QStringLiteral("3"));
      QCOMPARE(BackColor(w.entry.SPROLL_COUNT), kFieldIdle);
    }
    QVERIFY(op.Press("SPROLL_COUNT"));
    QCOMPARE(win.State().KeyTarget, KeypadTarget::kRollCount);
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), QString());
  }

  void aClickOnALabelInsideAPanelIsHandledOnce() {
    // Press and release inside the same control, handled by that control alone.
    QFrame panel;
    panel.resize(200, 100);
    auto* label = new QLabel(QStringLiteral("3"), &panel);
    label->setGeometry(20, 20, 100, 40);
    int panelClicks = 0, labelClicks = 0;
    OnClick(&panel, [&] { ++panelClicks; });
    OnClick(label, [&] { ++labelClicks; });
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const struct {
      QWidget* pressed;
      QPoint release;  // in the pressed widget
      int label, panel;
    } cases[] = {
        {label, {50, 20}, 1, 0},    // on the label
        {label, {150, 20}, 0, 0},   // pressed on the label, lifted off it over the panel
        {&panel, {150, 80}, 0, 1},  // on the panel beside the label
        {&panel, {250, 80}, 0, 0},  // off the panel
    };
    for (const auto& c : cases) {
      panelClicks = labelClicks = 0;
      QTest::mousePress(c.pressed, Qt::LeftButton, {}, c.pressed->rect().center());
      QTest::mouseRelease(c.pressed, Qt::LeftButton, {}, c.release);
      QCOMPARE(labelClicks, c.label);
      QCOMPARE(panelClicks, c.panel);
    }
  }

  void secondInstanceIsRefused() {
    QTemporaryDir dir;
    TerminalFixture::RedirectConfiguration(dir.path());
    const QString lock = dir.filePath("terminal.lock");
    InstanceGuard first(lock);
    QVERIFY(first.TryAcquire());
    MessageBoxGuard boxes;
    boxes.Expect(kt::test::AlreadyRunningBox());
    TerminalStartup second(lock);
    QVERIFY(second.Start() == nullptr);
    QVERIFY(boxes.VerifyAllShown());
  }

  // The box is the same for every cause; the cause goes to standard error as one line first.
  void unreadableConfigurationOrDeadServerEndsWithTheStartupMessage() {
    QTemporaryDir dir;
    TerminalFixture::RedirectConfiguration(dir.path());
    struct Case {
      const char* lock;
      QString reasonPart;
    };
    for (const Case& c :
         {Case{"a.lock", dir.filePath("KXCONF_VUVU.DAT")},  // no configuration file at all
          Case{"b.lock", "SQL Server 127.0.0.1 port 1, database PLANT, user knit: "}}) {
      if (QLatin1String(c.lock) == QLatin1String("b.lock"))
        QVERIFY(WriteConfigRecord(dir.path(), {"127.0.0.1,1", "knit", "s3cret", "PLANT"}));
      MessageBoxGuard boxes;
      boxes.Expect(kt::test::StartupFailureBox());
      TerminalStartup startup(dir.filePath(c.lock));
      StandardErrorCapture stderrText;
      QVERIFY(startup.Start() == nullptr);
      const QString written = stderrText.Take();
      QVERIFY(boxes.VerifyAllShown());
      QVERIFY2(written.startsWith("knit-terminal: ") && written.endsWith('\n') &&
                   written.count('\n') == 1,
               qPrintable(written));
      QVERIFY2(written.contains(c.reasonPart), qPrintable(written));
      QVERIFY(!written.contains("s3cret"));
      QVERIFY(!startup.Connector().LastError().contains("s3cret"));
    }
  }
};

QTEST_MAIN(TerminalWindowTest)
#include "test_terminal_window.moc"
