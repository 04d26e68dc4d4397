// Picking an order on the board: the roll entry panel, the question, the refusals, the next roll
// number and the inspection room preset, through the real buttons of the terminal window on the
// fixture plant; and department → machine → order on the demo plant.

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "gui/support/OperatorDriver.h"
#include "gui/support/PlantFloor.h"
#include "gui/support/TerminalFixture.h"
#include "orders/OrderPick.h"
#include "widgets/Messages.h"
#include "widgets/TerminalStyle.h"

using namespace kt;
using kt::test::OperatorDriver;
using kt::test::PlantFloor;
using kt::test::RollSql;
using kt::test::TerminalFixture;
using kt::test::VisiblePanels;

namespace {

// Builds a clock time on the given day of the month all rows share, at the whole hour; At(1, 10)
// and At(1, 20) are the same day's day-shift and night-shift clocks the rows below use.
QDateTime At(int day, int hour) { return QDateTime(QDate(2024, 3, day), QTime(hour, 0)); }

// Terminal settings with nothing but the local address. By the rows of
// inspectionRoomFollowsTheTerminalAddress, an address whose last part is 170 presets inspection
// room 4, which is why every test run on these settings expects CheckedRoom to be 4.
const QString kIni = QStringLiteral("[terminal]\nlocal_ip=10.20.30.170\n");

// The fixture plant's machine A-0`machine` of department 1: the board of the clock's shift.
bool OpenBoard(OperatorDriver& op, int machine) {
  // The machine number is zero-padded to two digits, so 2 walks to "A-02" and 12 to "A-12"; the
  // result is WalkToBoard's success, and every caller wraps it in QVERIFY.
  return op.WalkToBoard(1, QStringLiteral("A-%1").arg(machine, 2, 10, QLatin1Char('0')));
}

// The object name the driver presses for an order button on the board; Slot(3) gives "BTNORD(3)".
QString Slot(int slot) { return QStringLiteral("BTNORD(%1)").arg(slot); }

// Returns the one checked inspection-room radio among OPTIPT[1] to OPTIPT[4], 0 when none is
// checked and -1 when more than one is, so comparing with a room number also fails on a double
// check.
int CheckedRoom(TerminalWidgets& w) {
  int room = 0;
  // Trace: with only OPTIPT[4] checked, room goes from 0 to 4; with OPTIPT[2] and OPTIPT[4]
  // checked, room becomes 2, then -1 at k = 4, and a third check leaves it at -1.
  for (int k = 1; k <= 4; ++k)
    if (w.entry.OPTIPT[k]->isChecked()) room = room ? -1 : k;
  return room;
}

}  // namespace

// Each slot builds its own PlantFloor or TerminalFixture, so no window, database or clock state
// carries from one slot to the next.
class OrderPickTest : public QObject {
  Q_OBJECT

 private slots:
  void pickFillsTheEntryPanel_data() {
    QTest::addColumn<QDateTime>("clock");
    QTest::addColumn<int>("machine");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("extraSql");
    // The order of these captions is the order of the `shown` list in pickFillsTheEntryPanel,
    // label by label.
    QTest::addColumn<QStringList>("captions");  // SNAME, make date, worker, RPM, lot, pass, count
    // A colour constant, compared with the name panel's back colour after converting it through
    // VbColor.
    QTest::addColumn<quint32>("namePanel");
    // Neither rollNo nor chimSu is fetched; QTEST reads them by column name at the comparisons.
    QTest::addColumn<QString>("rollNo");
    QTest::addColumn<QString>("chimSu");

    // Slot 1 of A-02 in the day shift. The roll number is the machine, then the job date's digits,
    // then a two-digit sequence that counts on from the rolls already stored.
    QTest::newRow("A-02 day")
        << At(1, 10) << 2 << 1 << QString()
        << QStringList{"[ST-100] 면스판 싱글 30수 - 블랙\r\n[생산잔량 : -975 KG]",
                       "2024 / 03 / 01 (Day)",
                       "김철수\r\n(E3011001)",
                       "24",
                       "L24001-01",
                       "동진염색",
                       "1"}
        << quint32(kColourPanelOtherCompany) << "A-02-24030102"
        << "24";
    // Company 0002 turns the name panel light yellow.
    QTest::newRow("company 0002")
        << At(1, 10) << 3 << 2 << QString()
        << QStringList{"[ST-200] 폴리 양면 40수 - 레드\r\n[생산잔량 : -580.2 KG]",
                       "2024 / 03 / 01 (Day)",
                       "이영희\r\n(E3011002)",
                       "22",
                       "L24002-01",
                       "성원가공",
                       "2"}
        << quint32(kColourPanelCompany0002) << "A-03-24030105"
        << "28";
    // The order has no worker in the schedule, so the worker caption is empty instead of a name
    // with its code in brackets.
    QTest::newRow("no worker in the schedule")
        << At(1, 10) << 3 << 3 << QString()
        << QStringList{"[ON-1] 레이온 쭈리 - 아이보리\r\n[생산잔량 : -450 KG]",
                       "2024 / 03 / 01 (Day)",
                       "",
                       "20",
                       "L24003-01",
                       "동진염색",
                       "1"}
        << quint32(kColourPanelOtherCompany) << "A-03-24030105"
        << "32";
    // The day shift's four rolls count for the night shift of the same job date.
    QTest::newRow("night, day rolls count")
        << At(1, 20) << 3 << 1 << QString()
        << QStringList{"[ST-100] 면스판 싱글 30수 - 화이트\r\n[생산잔량 : -717.5 KG]",
                       "2024 / 03 / 01 (Night)",
                       "이영희\r\n(E3011002)",
                       "23.5",
                       "L24001-02",
                       "동진염색",
                       "1"}
        << quint32(kColourPanelOtherCompany) << "A-03-24030105"
        << "24";
    // A-04 has no stored roll for the job date, so the sequence starts at 01.
    QTest::newRow("first roll of the date")
        << At(1, 10) << 4 << 1 << QString()
        << QStringList{"[ST-100] 면스판 싱글 30수 - 블랙\r\n[생산잔량 : -500 KG]",
                       "2024 / 03 / 01 (Day)",
                       "김철수\r\n(E3011001)",
                       "24",
                       "L24001-11",
                       "동진염색",
                       "1"}
        << quint32(kColourPanelOtherCompany) << "A-04-24030101"
        << "24";
    // The extra roll is a night roll of A-02 with sequence 09 on the same job date. The day-shift
    // pick still numbers on from it, to 10, so the sequence counts across shifts and carries over
    // to two digits.
    QTest::newRow("after 09 comes 10")
        << At(1, 10) << 2 << 1 << RollSql("M102", 1, "2024/03/01", "N", "A-02-24030109", 0)
        << QStringList{"[ST-100] 면스판 싱글 30수 - 블랙\r\n[생산잔량 : -975 KG]",
                       "2024 / 03 / 01 (Day)",
                       "김철수\r\n(E3011001)",
                       "24",
                       "L24001-01",
                       "동진염색",
                       "1"}
        << quint32(kColourPanelOtherCompany) << "A-02-24030110"
        << "24";
    // Rolls of another machine or another job date do not count.
    QTest::newRow("other machine and date")
        << At(1, 10) << 4 << 1
        << RollSql("M102", 1, "2024/03/01", "D", "A-02-24030150", 0) +
               RollSql("M104", 1, "2024/03/02", "D", "A-04-24030230", 0)
        << QStringList{"[ST-100] 면스판 싱글 30수 - 블랙\r\n[생산잔량 : -500 KG]",
                       "2024 / 03 / 01 (Day)",
                       "김철수\r\n(E3011001)",
                       "24",
                       "L24001-11",
                       "동진염색",
                       "1"}
        << quint32(kColourPanelOtherCompany) << "A-04-24030101"
        << "24";
  }

  void pickFillsTheEntryPanel() {
    QFETCH(QDateTime, clock);
    QFETCH(int, machine);
    QFETCH(int, slot);
    QFETCH(QString, extraSql);
    QFETCH(QStringList, captions);
    QFETCH(quint32, namePanel);
    // The clock is fixed before the window opens, so the board shows the shift that the row's
    // clock falls in.
    PlantFloor f({.extraSql = extraSql, .now = clock, .ini = kIni});
    QVERIFY(f.Ready());
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(OpenBoard(op, machine));
    // Set beforehand so that the comparison with 0 below proves the pick resets the idle count
    // rather than finding it already 0.
    win.State().IdleMs = 4000;

    // A positive shortfall on the current shift: no question (the guard fails on any box).
    QVERIFY(op.Press(Slot(slot)));

    // Only the entry panel SP4 is left visible; the board's panel is hidden.
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QVERIFY(!w.entry.SPINS->isHidden());
    QVERIFY(w.entry.SPUP->isHidden());
    QCOMPARE(win.State().EntryOpen, true);
    QCOMPARE(win.State().IdleMs, 0);
    // Draft.OrderRow keeps the 1-based slot, while the board grid's current row is 0-based, hence
    // slot - 1 below.
    QCOMPARE(win.State().Draft.OrderRow, slot);
    QCOMPARE(w.board.SS->currentRow(), slot - 1);
    const QStringList shown{w.entry.LBLSNAME->text(),     w.entry.LBLMAKEDATE->text(),
                            w.entry.LBLWORKER->text(),    w.entry.LBLRPM->text(),
                            w.entry.LBLLOT_NO->text(),    w.entry.LBLPASS_COM->text(),
                            w.entry.LBLROLL_COUNT->text()};
    QCOMPARE(shown, captions);
    // The company colour is checked through the panel's painted back colour, not through a stored
    // code.
    QCOMPARE(BackColor(w.entry.SSPanel23), VbColor(namePanel));
    QTEST(w.entry.LBLROLL_NO->text(), "rollNo");
    QTEST(win.State().PrtChimSu, "chimSu");
    QCOMPARE(CheckedRoom(w), 4);
  }

  void unusualPickAsksFirst_data() {
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<QDateTime>("clockAtPick");
    QTest::addColumn<QString>("shortfall");
    QTest::addColumn<bool>("yes");
    // One day roll of 275 on A-02 makes the shortfall 0. The 287.5 row gives 275 - 287.5 = -12.5,
    // so the shortfall shown is the target less the kilograms already rolled.
    const QString fulfilled = RollSql("M102", 1, "2024/03/01", "D", "A-02-24030102", 275);
    QTest::newRow("fulfilled, No") << fulfilled << At(1, 10) << "0" << false;
    QTest::newRow("fulfilled, Yes") << fulfilled << At(1, 10) << "0" << true;
    QTest::newRow("over target, No")
        << RollSql("M102", 1, "2024/03/01", "D", "A-02-24030102", 287.5) << At(1, 10) << "-12.5"
        << false;
    // The board still shows the day shift; the clock has moved on to the night.
    QTest::newRow("shift ended, No") << QString() << At(1, 19) << "275" << false;
    QTest::newRow("shift ended, Yes") << QString() << At(1, 19) << "275" << true;
  }

  void unusualPickAsksFirst() {
    QFETCH(QString, extraSql);
    QFETCH(QDateTime, clockAtPick);
    QFETCH(QString, shortfall);
    QFETCH(bool, yes);
    // No .now here: the board opens on the fixture's default clock, and the clock is moved only
    // afterwards.
    PlantFloor f({.extraSql = extraSql, .ini = kIni});
    QVERIFY(f.Ready());
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(OpenBoard(op, 2));
    // Moved after the board is open, so the board's shift and the clock's shift can differ at the
    // moment of the pick.
    f.Clock().Set(clockAtPick);
    // A marker text: on No, finding it unchanged proves the roll number was never written.
    w.entry.LBLROLL_NO->setText("untouched");
    // Queues the question with the answer the box must give; %1 takes the row's shortfall.
    f.Boxes().Expect(
        {"Message",
         QStringLiteral("선택하신 작지정보는 \r\n작지정보 : 2024/03/01 (Day)\r\n"
                        "원단명 : [ST-100] 면스판 싱글 30수 - 블랙\r\n작업자 : 김철수 입니다. \r\n"
                        "미달량 : %1\r\n이작지정보로 작업하시겠습니까?")
             .arg(shortfall),
         yes ? QMessageBox::Yes : QMessageBox::No, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No});

    QVERIFY(op.Press(Slot(1)));

    // Fails if any expected box did not appear.
    QVERIFY(f.Boxes().VerifyAllShown());
    // The row is recorded before the question is answered, since it is 1 on No as well.
    QCOMPARE(win.State().Draft.OrderRow, 1);
    if (yes) {
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QCOMPARE(win.State().EntryOpen, true);
      // Only the machine and date prefix is checked, since the sequence depends on the rolls
      // stored for the row.
      QVERIFY(w.entry.LBLROLL_NO->text().startsWith(QStringLiteral("A-02-240301")));
    } else {
      QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
      QCOMPARE(win.State().EntryOpen, false);
      QCOMPARE(w.entry.LBLROLL_NO->text(), QStringLiteral("untouched"));
    }
  }

  // The question is answered with a finger, often gloved: its text and buttons are as large as
  // the entry panel's own (a desktop box has 16 px text and an OK of 78 x 27 px).
  void questionBoxIsMadeForAFinger() {
    PlantFloor f(
        {.extraSql = RollSql("M102", 1, "2024/03/01", "D", "A-02-24030102", 275), .ini = kIni});
    QVERIFY(f.Ready());
    OperatorDriver& op = f.Op();
    QVERIFY(OpenBoard(op, 2));
    // Makes each seen box carry an image of its face, along with the text size and smallest button
    // size checked below.
    f.Boxes().GrabFaces(true);
    f.Boxes().Expect({"Message",
                      QStringLiteral("선택하신 작지정보는 \r\n작지정보 : 2024/03/01 (Day)\r\n"
                                     "원단명 : [ST-100] 면스판 싱글 30수 - 블랙\r\n작업자 : 김철수 "
                                     "입니다. \r\n미달량 : 0\r\n이작지정보로 작업하시겠습니까?"),
                      QMessageBox::No, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No});

    QVERIFY(op.Press(Slot(1)));

    QVERIFY(f.Boxes().VerifyAllShown());
    // The last box seen is the question, the only one expected in this test.
    const kt::test::SeenBox& box = f.Boxes().Seen().back();
    QVERIFY2(box.textPixels >= 20, qPrintable(QString::number(box.textPixels)));
    QVERIFY2(box.smallestButton.width() >= 120 && box.smallestButton.height() >= 48,
             qPrintable(QStringLiteral("%1 x %2")
                            .arg(box.smallestButton.width())
                            .arg(box.smallestButton.height())));
    // The screenshot is written into the source tree only when KT_WRITE_SCREENSHOTS is set, so a
    // plain test run writes nothing.
    if (!qEnvironmentVariableIsEmpty("KT_WRITE_SCREENSHOTS"))
      QVERIFY(box.face.save(QStringLiteral(KT_SOURCE_DIR "/docs/message-box.png")));
  }

  void overProducedOrderIsRefused_data() {
    QTest::addColumn<QDateTime>("clock");
    // An empty question means only the over-production warning is expected.
    QTest::addColumn<QString>("question");  // empty: none
    QTest::newRow("short in the shift: no question") << At(1, 10) << QString();
    // No night schedule: nothing missing, so the question comes first.
    QTest::newRow("after the question")
        << At(1, 20)
        << QStringLiteral(
               "선택하신 작지정보는 \r\n작지정보 : 2024/03/01 (Night)\r\n"
               "원단명 : [ST-600] 모달 싱글 - 카키\r\n작업자 :  입니다. \r\n"
               "미달량 : 0\r\n이작지정보로 작업하시겠습니까?");
  }

  void overProducedOrderIsRefused() {
    QFETCH(QDateTime, clock);
    QFETCH(QString, question);
    // Serial 7 of A-04, 40 kg made of 30 kg ordered, moved to the first slot.
    PlantFloor f(
        {.extraSql = QStringLiteral(
             "UPDATE MK_ROLL_ORDER SET INS_DATE = '2024-01-01 08:00:00' WHERE MACH_CODE = 'M104' AND SERL = 7;"),
         .now = clock,
         .ini = kIni});
    QVERIFY(f.Ready());
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(OpenBoard(op, 4));
    w.entry.LBLROLL_NO->setText("untouched");
    if (!question.isEmpty())
      f.Boxes().Expect({"Message", question, QMessageBox::Yes, QMessageBox::Question});
    f.Boxes().Expect({"Warning", "오버 생산되었습니다 !\n\nOverProduction !", QMessageBox::Ok,
                      QMessageBox::Warning});

    QVERIFY(op.Press(Slot(1)));

    QVERIFY(f.Boxes().VerifyAllShown());
    // A refused pick leaves the board showing, keeps the entry closed, and writes no roll number.
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    QCOMPARE(win.State().EntryOpen, false);
    QCOMPARE(w.entry.LBLROLL_NO->text(), QStringLiteral("untouched"));
  }

  // The pick asks the board's own verdict on the order's row, not the face of its button: an
  // over-produced order repainted in the normal colour is refused all the same.
  void overProductionFollowsTheBoardNotTheButtonFace() {
    PlantFloor f(
        {.extraSql = QStringLiteral(
             "UPDATE MK_ROLL_ORDER SET INS_DATE = '2024-01-01 08:00:00' WHERE MACH_CODE = 'M104' AND SERL = 7;"),
         .now = At(1, 10),
         .ini = kIni});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(OpenBoard(op, 4));
    // Confirms the board painted the order as over-produced before its face is repainted in the
    // normal colour.
    QCOMPARE(BackColor(w.board.BTNORD[1]), kOrderOver);
    SetBackColor(w.board.BTNORD[1], kOrderNormal);
    f.Boxes().Expect({"Warning", "오버 생산되었습니다 !\n\nOverProduction !", QMessageBox::Ok,
                      QMessageBox::Warning});

    QVERIFY(op.Press(Slot(1)));

    QVERIFY(f.Boxes().VerifyAllShown());
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    QCOMPARE(f.Window().State().EntryOpen, false);
  }

  void hundredthRollIsRefusedInsteadOfRepeating00() {
    PlantFloor f(
        {.extraSql = RollSql("M102", 1, "2024/03/01", "N", "A-02-24030199", 0), .ini = kIni});
    QVERIFY(f.Ready());
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(OpenBoard(op, 2));
    w.entry.LBLROLL_NO->setText("untouched");
    // The pick is refused with this warning rather than handing out a roll number that ends in 00.
    f.Boxes().Expect(
        {"Warning",
         "이 기계의 해당 작업일 단번(01~99)을 모두 사용하였습니다. 관리자에게 문의 하십시오.     \r\n\r\n"
         "All roll numbers (01-99) of this machine for the job date are used. Please contact "
         "the administrator.     ",
         QMessageBox::Ok, QMessageBox::Warning});

    QVERIFY(op.Press(Slot(1)));

    QVERIFY(f.Boxes().VerifyAllShown());
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    QCOMPARE(win.State().EntryOpen, false);
    QCOMPARE(w.entry.LBLROLL_NO->text(), QStringLiteral("untouched"));
  }

  void numberThatCannotBeMadeLeavesNothingToSave_data() {
    QTest::addColumn<QString>("ini");
    QTest::newRow("without the journal") << kIni;
    // The same refusal is required whether or not the offline journal is on.
    QTest::newRow("with the journal") << kIni + QStringLiteral("[offline]\njournal=on\n");
  }

  // A stored number without a sequence on A-03, picked right after an order of A-02: the entry
  // must not stay open with A-02's number for A-03's order.
  void numberThatCannotBeMadeLeavesNothingToSave() {
    QFETCH(QString, ini);
    PlantFloor f(
        {.extraSql = RollSql("M103", 1, "2024/03/01", "D", "A-03-2403019A", 0), .ini = ini});
    QVERIFY(f.Ready());
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(OpenBoard(op, 2));
    QVERIFY(op.Press(Slot(1)));
    // The A-02 pick opens the entry with A-02's number, the state that the A-03 pick below must
    // not leave behind.
    QCOMPARE(w.entry.LBLROLL_NO->text(), QStringLiteral("A-02-24030102"));
    // Switches to machine 3's board, A-03, while A-02's entry is still filled in.
    QVERIFY(op.Press("BTN_HO(3)"));
    f.Boxes().Expect({"자료 관리",
                      "이 기계의 다음 롤 번호를 정할 수 없어 이 오더를 선택할 수 없습니다. "
                      "관리자에게 문의하여 주십시오.     \r\n"
                      "Roll number does not end in a sequence: \"A-03-2403019A\"\r\n\r\n"
                      "The machine's next roll number cannot be worked out, so this order cannot "
                      "be picked. Please contact the administrator.     ",
                      QMessageBox::Ok, QMessageBox::Warning});

    QVERIFY(op.Press(Slot(1)));

    QVERIFY(f.Boxes().VerifyAllShown());
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    QCOMPARE(win.State().EntryOpen, false);
    // The save button is not visible either, so A-02's number cannot be saved for A-03's order.
    QVERIFY(!w.entry.BTNSAVE->isVisible());
  }

  void fabricNameTakesTheRemainingQuantityOnItsLineWhenLong_data() {
    QTest::addColumn<int>("nameLength");  // of the board's name text
    QTest::addColumn<bool>("sameLine");
    QTest::addColumn<int>("pointSize");
    // The remaining-quantity text "[생산잔량 : -975 KG]" has 16 characters.
    QTest::newRow("40: second line, 58 in all") << 40 << false << 12;
    QTest::newRow("50: second line") << 50 << false << 11;
    QTest::newRow("51: same line") << 51 << true << 11;
    QTest::newRow("80: same line, 96 in all") << 80 << true << 8;
  }

  void fabricNameTakesTheRemainingQuantityOnItsLineWhenLong() {
    QFETCH(int, nameLength);
    QFETCH(bool, sameLine);
    QFETCH(int, pointSize);
    // "[ST-100] " + fabric + " - 블랙" is the name text.
    const QString fabric(nameLength - 14, QLatin1Char('F'));
    // Replaces the fabric part of the name of slot 1's worksheet on A-02; the board wraps it with
    // the code in brackets and the colour.
    PlantFloor f(
        {.extraSql =
             QStringLiteral(
                 "UPDATE MK_WORKSHEET SET WS_NAME = '%1' WHERE PO_NO = 'P24001' AND WS_SERL = 1;")
                 .arg(fabric),
         .ini = kIni});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(OpenBoard(op, 2));
    QVERIFY(op.Press(Slot(1)));
    const QString name = QStringLiteral("[ST-100] ") + fabric + QStringLiteral(" - 블랙");
    // Guards the arithmetic above: the name built is as long as the row says.
    QCOMPARE(name.size(), nameLength);
    QCOMPARE(w.entry.LBLSNAME->text(), name + (sameLine ? QString() : QStringLiteral("\r\n")) +
                                           QStringLiteral("[생산잔량 : -975 KG]"));
    QCOMPARE(w.entry.LBLSNAME->font().pointSize(), pointSize);
  }

  void longLotNumberShrinksItsLabelForGood() {
    PlantFloor f(
        {.extraSql = QStringLiteral(
             "UPDATE MK_ROLL_ORDER SET LOT_NO = 'L24001-02-REDYED-SECOND' WHERE MACH_CODE = 'M103' AND SERL = 1;"),
         .ini = kIni});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(OpenBoard(op, 3));
    // The lot label's size before any long lot is shown, taken as the normal size.
    const int normal = w.entry.LBLLOT_NO->font().pointSize();
    QVERIFY(op.Press(Slot(2)));  // 9 characters
    QCOMPARE(w.entry.LBLLOT_NO->font().pointSize(), normal);
    QVERIFY(op.Press("BTN_HO(3)"));
    QVERIFY(op.Press(Slot(1)));  // 23 characters
    QCOMPARE(w.entry.LBLLOT_NO->text(), QStringLiteral("L24001-02-REDYED-SECOND"));
    // A 23-character lot shrinks the label to kLotShrunkFontSize.
    QCOMPARE(w.entry.LBLLOT_NO->font().pointSize(), kLotShrunkFontSize);
    QVERIFY(op.Press("BTN_HO(3)"));
    QVERIFY(op.Press(Slot(2)));
    QCOMPARE(w.entry.LBLLOT_NO->text(), QStringLiteral("L24002-01"));
    // A later 9-character lot leaves the label shrunk; the shrink is not undone.
    QCOMPARE(w.entry.LBLLOT_NO->font().pointSize(), kLotShrunkFontSize);
  }

  void inspectionRoomFollowsTheTerminalAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("room");
    // By last part of the address: 161 gives room 1, 164 room 2, 165 and 166 room 3, and 170 room
    // 4; an address of another form ending in 61 also gives room 4.
    QTest::newRow("161") << "10.1.2.161" << 1;
    QTest::newRow("164") << "10.1.2.164" << 2;
    QTest::newRow("165") << "10.1.2.165" << 3;
    QTest::newRow("166") << "10.1.2.166" << 3;
    QTest::newRow("170") << "10.1.2.170" << 4;
    QTest::newRow(".61") << "192.168.0.61" << 4;
  }

  void inspectionRoomFollowsTheTerminalAddress() {
    QFETCH(QString, address);
    QFETCH(int, room);
    PlantFloor f({.ini = QStringLiteral("[terminal]\nlocal_ip=%1\n").arg(address)});
    QVERIFY(f.Ready());
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    // The window has taken its local address from the settings file.
    QCOMPARE(win.State().LocalIp, address);
    // Checks a different room first, 2 when room 1 is expected and 1 otherwise, so matching the
    // expected room afterwards proves the pick moved the check.
    w.entry.OPTIPT[room == 1 ? 2 : 1]->setChecked(true);  // the preset must move it
    QVERIFY(OpenBoard(op, 2));
    QVERIFY(op.Press(Slot(1)));
    QCOMPARE(CheckedRoom(w), room);
  }

  void demoPlantClickThrough() {
    // The demo tool is looked for in KT_BUILD_DIR; when it is not there, the test is skipped
    // rather than failed.
    const QString tool = qEnvironmentVariable("KT_BUILD_DIR") + QStringLiteral("/kt-demo-db");
    if (!QFile::exists(tool)) QSKIP("kt-demo-db is not built");
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("demo.db"));
    QProcess make;
    // The tool writes a demo database for the given job date into the temporary directory, which
    // is removed with `dir`.
    make.start(tool, {db, QStringLiteral("--date"), QStringLiteral("2024/03/05")});
    // Waits up to 120000 ms, two minutes; on failure the tool's error output becomes the test's
    // message.
    QVERIFY(make.waitForFinished(120000));
    QVERIFY2(make.exitCode() == 0, make.readAllStandardError().constData());

    // The terminal clock is 10:30 on the demo's job date, so the boards show that date's day
    // shift.
    TerminalFixture f(db, QDateTime(QDate(2024, 3, 5), QTime(10, 30)), kIni);
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = win.Widgets();
    OperatorDriver op(win);
    // Some machines of the demo plant have no open order, and say so when pressed.
    f.Boxes().Allow(
        {"Warning",
         QStringLiteral(
             "등록된 생산스케줄이 없습니다.     \r\n\r\nSchedule is not registered.     "),
         QMessageBox::Ok, QMessageBox::Warning});
    // Opens department 1's machine list; machine 1's button must be shown.
    QVERIFY(op.Press("BTN_S(1)"));
    QVERIFY(!w.machines.BTN_HO[1]->isHidden());

    // The first machine with a full board.
    int machine = 0;
    // Tries up to 70 machine buttons, stopping at the first hidden one, which ends the list, or at
    // the first board whose fifth order row is shown.
    for (int k = 1; k <= 70 && !machine; ++k) {
      if (w.machines.BTN_HO[k]->isHidden()) break;
      QVERIFY(op.Press(QStringLiteral("BTN_HO(%1)").arg(k)));
      if (!w.board.SPORD[5]->isHidden()) machine = k;
    }
    QVERIFY(machine > 0);
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    const QString screenshots = qEnvironmentVariable("KT_WRITE_SCREENSHOTS");
    const QString docs = QStringLiteral(KT_SOURCE_DIR "/docs/");
    if (!screenshots.isEmpty()) QVERIFY(win.grab().save(docs + QStringLiteral("board.png")));

    int slot = 1;
    while (slot < 5 && BackColor(w.board.BTNORD[slot]) == kOrderOver) ++slot;
    QVERIFY(op.Press(Slot(slot)));
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    // The expected prefix is the machine button's caption followed by the job date's six digits;
    // the two characters after it are the sequence.
    const QString prefix = w.machines.BTN_HO[machine]->text() + QStringLiteral("-240305");
    QVERIFY2(w.entry.LBLROLL_NO->text().startsWith(prefix), qPrintable(w.entry.LBLROLL_NO->text()));
    QCOMPARE(w.entry.LBLROLL_NO->text().size(), prefix.size() + 2);
    QVERIFY(!w.entry.LBLSNAME->text().isEmpty());
    QVERIFY(!w.entry.LBLLOT_NO->text().isEmpty());
    QCOMPARE(CheckedRoom(w), 4);
    if (!screenshots.isEmpty()) QVERIFY(win.grab().save(docs + QStringLiteral("entry.png")));
  }
};

// QTEST_MAIN supplies main for the test class; the moc include that follows provides the Q_OBJECT
// code.
QTEST_MAIN(OrderPickTest)
#include "test_order_pick_window.moc"
