// The window tests' own guards: the operator driver refuses what an operator could not touch, and
// the message box guard fails a test on a box nobody declared or a declared one that never came.
// Each refusal is a test failure, marked as expected here.

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/support/MessageBoxGuard.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/TerminalFixture.h"
#include "widgets/MessageBoxes.h"

using namespace kt;
using kt::test::MessageBoxGuard;
using kt::test::OperatorDriver;
using kt::test::TerminalFixture;

class OperatorDriverTest : public QObject {
  Q_OBJECT

 private slots:
  void refusesWhatAnOperatorCannotTouch() {
    TerminalFixture f;
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    OperatorDriver op(win);
    int clicks = 0;
    auto count = [&](QAbstractButton* b) {
      QObject::connect(b, &QAbstractButton::clicked, [&] { ++clicks; });
    };

    // Hidden itself: a machine button before any department is chosen.
    count(w.machines.BTN_HO[1]);
    QEXPECT_FAIL("", "a hidden control", Continue);
    QVERIFY(!op.Press("BTN_HO(1)"));
    // Not hidden itself, but on a panel that is: BTNSAVE while the home panel shows.
    count(w.entry.BTNSAVE);
    QVERIFY(!w.entry.BTNSAVE->isHidden());
    QEXPECT_FAIL("", "a control on a hidden panel", Continue);
    QVERIFY(!op.Press("BTNSAVE"));
    // Disabled.
    count(w.keypad.BTN_NUM[5]);
    w.keypad.BTN_NUM[5]->setEnabled(false);
    QEXPECT_FAIL("", "a disabled control", Continue);
    QVERIFY(!op.Press("BTN_NUM(5)"));
    // Covered: the order board lies over the middle columns of machine buttons.
    count(w.machines.BTN_HO[31]);
    w.machines.BTN_HO[31]->show();
    win.ShowOnlyPanel(w.board.SP3);
    QEXPECT_FAIL("", "a covered control", Continue);
    QVERIFY(!op.Press("BTN_HO(31)"));
    QEXPECT_FAIL("", "no such control", Continue);
    QVERIFY(!op.Press("BTN_HO(71)"));
    QCOMPARE(clicks, 0);

    // What is on top is pressed, once.
    w.keypad.BTN_NUM[5]->setEnabled(true);
    QVERIFY(op.Press("BTN_NUM(5)"));
    QCOMPARE(clicks, 1);
  }

  void boxesNobodyDeclaredFailAndAreClosed() {
    QWidget parent;
    MessageBoxGuard boxes;
    QEXPECT_FAIL("", "a box nobody declared", Continue);
    // Closed with its escape button: the question returns No and the test goes on.
    QVERIFY(!AskYesNo(&parent, "Question", "?"));
    QCOMPARE(boxes.Seen().size(), size_t(1));

    boxes.Expect({"Save", "LOT", QMessageBox::Ok, QMessageBox::Warning});
    QEXPECT_FAIL("", "a box other than the declared one", Continue);
    ShowMessage(&parent, "Save", "LOT NO", QMessageBox::Warning);

    boxes.Expect({"Question", "?", QMessageBox::Yes});
    QVERIFY(AskYesNo(&parent, "Question", "?"));
    boxes.Allow({"Warning", "again", QMessageBox::Ok});
    for (int i = 0; i < 3; ++i) ShowMessage(&parent, "Warning", "again", QMessageBox::Warning);
    QVERIFY(boxes.VerifyAllShown());

    boxes.Expect({"Save", "never shown"});
    QEXPECT_FAIL("", "a declared box that never came", Continue);
    const bool allShown = boxes.VerifyAllShown();
    QVERIFY(!allShown);
  }
};

QTEST_MAIN(OperatorDriverTest)
#include "test_operator_driver.moc"
