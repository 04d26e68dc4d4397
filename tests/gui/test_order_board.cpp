// Department and machine buttons and the order board, driven through the real buttons of the
// terminal window on the fixture plant (db/fixture.sql, job dates 2024/02/29 and 2024/03/01).

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "gui/support/OperatorDriver.h"
#include "gui/support/PlantFloor.h"
#include "gui/support/TerminalFixture.h"
#include "orders/gui/OrderGrid.h"
#include "support/LogCapture.h"
#include "widgets/Messages.h"
#include "widgets/TerminalStyle.h"

using namespace kt;
using kt::test::OperatorDriver;
using kt::test::PlantFloor;
using kt::test::RollSql;
using kt::test::TerminalFixture;
using kt::test::Tick;
using kt::test::VisibleMachines;
using kt::test::VisiblePanels;

namespace {

const QString kNoSchedule =
    QStringLiteral("등록된 생산스케줄이 없습니다.     \r\n\r\nSchedule is not registered.     ");
// The database component's server error, as the plant's operators know it.
const QString kServerErrorTitle = QStringLiteral("Server Error");
const QString kServerErrorText = QStringLiteral(
    "서버와의 연결이 원활하지 않습니다.  관리자에게 문의 하십시오.     \r\n\r\n"
    "Server not connected, please contact the administrator     ");

QString Button(const char* name, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QDateTime At(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2024, 3, day), QTime(hour, minute));
}

// Machines named `prefix` + 001.. for department `dept`, in use.
QString Machines(const QString& dept, const QString& prefix, int count) {
  QStringList rows;
  for (int i = 1; i <= count; ++i) {
    const QString serial = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    rows << QStringLiteral("('X") + dept + serial + QStringLiteral("', '") + prefix + serial +
                QStringLiteral("', 'Y', '") + dept + QStringLiteral("')");
  }
  return QStringLiteral("INSERT INTO MK_MACHINE (MACH_CODE, MACH_NAME, USE_YN, FT_CODE) VALUES ") +
         rows.join(QStringLiteral(", ")) + QStringLiteral(";");
}

QString Hex(VbColor c) { return QString::number(c, 16); }

// One slot as the operator reads it: target, made and shortfall (a "~" marks grey figures),
// the shortfall's colour, and the close button's colour or "-" when it is hidden.
QString Slot(TerminalWidgets& w, int i) {
  auto figure = [](QLabel* l) {
    return l->text() + (ForeColor(l) == 0x808080 ? QStringLiteral("~") : QString());
  };
  return QStringLiteral("%1 %2 %3 mi=%4 end=%5")
      .arg(figure(w.board.LBLORD_TARGETS[i]), figure(w.board.LBLORD_MAKE[i]),
           w.board.LBLMI[i]->text(), Hex(ForeColor(w.board.LBLMI[i])),
           w.board.BTNEND[i]->isHidden() ? QStringLiteral("-") : Hex(BackColor(w.board.BTNEND[i])));
}

// Departments whose pressed face shows, and whether the home picture still asks for one.
QString Departments(TerminalWidgets& w) {
  QString faces;
  for (int k = 1; k <= 7; ++k)
    if (!w.machines.IMG_S_ON[k]->isHidden()) faces += QString::number(k);
  const bool prompt = !w.home.LBLHOME_PROMPT->isHidden() && !w.home.LBLHOME_PROMPT_ENG->isHidden();
  return faces + (prompt ? QStringLiteral(" prompt") : QString());
}

// Pixels of the amber pressed face inside a department button's place.
int AmberPixels(TerminalWidgets& w, int k) {
  const QImage place = w.topBar.Picture1->grab(w.machines.BTN_S[k]->geometry()).toImage();
  int amber = 0;
  for (int y = 0; y < place.height(); ++y)
    for (int x = 0; x < place.width(); ++x) {
      const QColor c = place.pixelColor(x, y);
      if (c.red() > 180 && c.green() > 90 && c.blue() < 110 && c.red() - c.blue() > 110) ++amber;
    }
  return amber;
}

QStringList Board(TerminalWidgets& w) {
  QStringList shown;
  for (int i = 1; i <= 5; ++i)
    if (!w.board.SPORD[i]->isHidden()) shown << Slot(w, i);
  return shown;
}

// First and last pixel row of `button` holding caption ink (the dark text colour; the frame and
// face are light), or {-1, -1}.
std::pair<int, int> CaptionInkRows(QWidget* button) {
  const QImage image = button->grab().toImage();
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 4; x < image.width() - 4; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) >= 0x60) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  }
  return {first, last};
}

// The order button as it painted before its faces were kept: every paint straight onto the
// button. A kept face must show exactly this.
class DirectOrderButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QStringList lines = option.text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                  .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                  .split(QLatin1Char('\n'));
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QFontMetrics metrics(font());
    const int step = QFontInfo(font()).pixelSize();
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("[가]"));
    int baseline = (height() - (step * (int(lines.size()) - 1) + ink.height())) / 2 - ink.top();
    for (const QString& line : lines) {
      style()->drawItemText(
          &painter, QRect(0, baseline - metrics.ascent(), width(), metrics.height()),
          Qt::AlignHCenter | Qt::AlignTop, option.palette, isEnabled(), line, QPalette::ButtonText);
      baseline += step;
    }
  }
};

// `reference` shown where `button` is, with its look and caption: what a kept face must equal.
void ShowLike(QPushButton& reference, const QPushButton& button) {
  reference.setGeometry(button.geometry());
  reference.setFont(button.font());
  reference.setPalette(button.palette());
  reference.setAutoFillBackground(button.autoFillBackground());
  reference.setEnabled(button.isEnabled());
  reference.setText(button.text());
  reference.show();
}

}  // namespace

class OrderBoardTest : public QObject {
  Q_OBJECT

 private slots:
  void departmentListsItsMachinesInUseSortedAsText_data() {
    QTest::addColumn<int>("dept");
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<QStringList>("machines");
    QTest::addColumn<bool>("tooMany");

    QStringList seventy;
    for (int i = 1; i <= 70; ++i) seventy << QStringLiteral("N-%1").arg(i, 3, 10, QLatin1Char('0'));
    QTest::newRow("no machine") << 4 << QString() << QStringList() << false;
    // A-99 is out of use.
    QTest::newRow("in use only") << 1 << QString()
                                 << QStringList{"A-01", "A-02", "A-03", "A-04", "A-10"} << false;
    QTest::newRow("names as text")
        << 5
        << "INSERT INTO MK_MACHINE VALUES ('K2', 'K-2', 'Y', '05'), ('K10', 'K-10', 'Y', '05'), "
           "('K1', 'K-1', 'Y', '05');"
        << QStringList{"K-1", "K-10", "K-2"} << false;
    QTest::newRow("exactly 70") << 6 << Machines("06", "N-", 70) << seventy << false;
    QTest::newRow("71") << 7 << Machines("07", "N-", 71) << seventy << true;
  }

  void departmentListsItsMachinesInUseSortedAsText() {
    QFETCH(int, dept);
    QFETCH(QString, extraSql);
    QFETCH(QStringList, machines);
    QFETCH(bool, tooMany);
    PlantFloor f({.extraSql = extraSql});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    // The seventy buttons stay filled; the 71st machine is the handler's failure.
    if (tooMany)
      f.Boxes().Expect({"자료 관리", "기계 버튼은 70개까지입니다. (BTN_HO(71) does not exist)",
                        QMessageBox::Ok, QMessageBox::Warning});

    QVERIFY(op.Press(Button("BTN_S", dept)));

    QCOMPARE(VisibleMachines(w), machines);
    for (int k = 1; k <= machines.size(); ++k)
      QVERIFY(!w.machines.BTN_HO[k]->property("Tag").toString().isEmpty());
    QVERIFY(f.Boxes().VerifyAllShown());
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    for (int k = 1; k <= 7; ++k) QCOMPARE(w.machines.BTN_S[k]->isHidden(), k == dept);
    QCOMPARE(f.Window().State().DeptCode, QStringLiteral("0%1").arg(dept));
  }

  void machineButtonCarriesCodeAndOpensTheBoard() {
    PlantFloor f;
    QVERIFY(f.Ready());
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    win.ShowOnlyPanel(w.history.SP6);
    win.State().EntryOpen = true;
    w.exit.TXTPW->setText("41");

    QVERIFY(op.Press("BTN_S(1)"));
    QCOMPARE(w.machines.BTN_HO[3]->property("Tag").toString(), QStringLiteral("M103"));
    QVERIFY(op.Press("BTN_HO(3)"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    QCOMPARE(win.State().EntryOpen, false);
    QCOMPARE(win.State().MachIndex, 3);
    QCOMPARE(w.exit.TXTPW->text(), QString());
    for (int k = 1; k <= 5; ++k)
      QCOMPARE(BackColor(w.machines.BTN_HO[k]), k == 3 ? kMachineSelected : kMachineNormal);
    QCOMPARE(w.board.SS->rowCount(), 5);
    QCOMPARE(GridCell(w.board.SS, 1, 7), QStringLiteral("M103"));
    QCOMPARE(GridCell(w.board.SS, 5, 13), QStringLiteral("5"));

    // Another department: home panel, the highlight gone, the new department's machines.
    QVERIFY(op.Press("BTN_S(2)"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(VisibleMachines(w), (QStringList{"S-01", "S-02"}));
    for (int k = 1; k <= 70; ++k) QCOMPARE(BackColor(w.machines.BTN_HO[k]), kMachineNormal);
    QVERIFY(!w.machines.BTN_S[1]->isHidden());
    QVERIFY(w.machines.BTN_S[2]->isHidden());
    QCOMPARE(win.State().DeptCode, QStringLiteral("02"));
  }

  void refusedQueryShowsTheServerError() {
    TerminalFixture f;  // an empty database: no tables at all
    TerminalWidgets& w = f.Window().Widgets();
    OperatorDriver op(f.Window());
    f.Boxes().Expect({kServerErrorTitle, kServerErrorText, QMessageBox::Ok, QMessageBox::Critical});
    QVERIFY(op.Press("BTN_S(1)"));
    QCOMPARE(VisibleMachines(w), QStringList());
    QVERIFY(f.Boxes().VerifyAllShown());
  }

  void boardShowsTheShiftOfTheClock_data() {
    QTest::addColumn<QDateTime>("clock");
    QTest::addColumn<int>("machine");
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<int>("orders");
    QTest::addColumn<QStringList>("shown");

    // Dark red (c0) for weight still missing; orange (80ff) and a light red close button
    // (8080ff) once nothing is missing; the only order of a machine closes only then.
    QTest::newRow("one order, short")
        << At(1, 10) << 2 << QString() << 1 << QStringList{"300.00 25.00 275.00 mi=c0 end=-"};
    QTest::newRow("one order, fulfilled")
        << At(1, 10) << 2 << RollSql("M102", 1, "2024/03/01", "D", "A-02-24030102", 275) << 1
        << QStringList{"300.00 300.00 0.00 mi=80ff end=8080ff"};
    QTest::newRow("one order, over target")
        << At(1, 10) << 2 << RollSql("M102", 1, "2024/03/01", "D", "A-02-24030102", 280.125) << 1
        << QStringList{"300.00 305.13 -5.13 mi=80ff end=8080ff"};
    // Serials 4 and 5 have no schedule for the shift: all figures 0.00.
    QTest::newRow("day schedules")
        << At(1, 10) << 3 << QString() << 5
        << QStringList{
               "200.00 60.50 139.50 mi=c0 end=e6d9d9", "150.00 19.80 130.20 mi=c0 end=e6d9d9",
               "120.00 0.00~ 120.00 mi=c0 end=e6d9d9", "0.00~ 0.00~ 0.00 mi=80ff end=8080ff",
               "0.00~ 0.00~ 0.00 mi=80ff end=8080ff"};
    QTest::newRow("night schedules")
        << At(1, 20) << 3 << QString() << 5
        << QStringList{"180.00 0.00~ 180.00 mi=c0 end=e6d9d9",
                       "0.00~ 0.00~ 0.00 mi=80ff end=8080ff", "0.00~ 0.00~ 0.00 mi=80ff end=8080ff",
                       "0.00~ 0.00~ 0.00 mi=80ff end=8080ff",
                       "0.00~ 0.00~ 0.00 mi=80ff end=8080ff"};
    // 03:00 on 1 March belongs to the night of 29 February.
    QTest::newRow("night before") << At(1, 3) << 3 << QString() << 5
                                  << QStringList{"180.00 22.00 158.00 mi=c0 end=e6d9d9",
                                                 "0.00~ 0.00~ 0.00 mi=80ff end=8080ff",
                                                 "0.00~ 0.00~ 0.00 mi=80ff end=8080ff",
                                                 "0.00~ 0.00~ 0.00 mi=80ff end=8080ff",
                                                 "0.00~ 0.00~ 0.00 mi=80ff end=8080ff"};
    // Seven open orders (serial 4 is marked 'X', still open; serial 8 is closed): five slots.
    QTest::newRow("seven orders") << At(1, 10) << 4 << QString() << 7
                                  << QStringList{"100.00 0.00~ 100.00 mi=c0 end=e6d9d9",
                                                 "100.00 0.00~ 100.00 mi=c0 end=e6d9d9",
                                                 "100.00 0.00~ 100.00 mi=c0 end=e6d9d9",
                                                 "100.00 0.00~ 100.00 mi=c0 end=e6d9d9",
                                                 "100.00 0.00~ 100.00 mi=c0 end=e6d9d9"};
  }

  void boardShowsTheShiftOfTheClock() {
    QFETCH(QDateTime, clock);
    QFETCH(int, machine);
    QFETCH(QString, extraSql);
    QFETCH(int, orders);
    QFETCH(QStringList, shown);
    PlantFloor f({.extraSql = extraSql, .now = clock});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(op.Press("BTN_S(1)"));
    QVERIFY(op.Press(Button("BTN_HO", machine)));
    QCOMPARE(Board(w), shown);
    QCOMPARE(w.board.SS->rowCount(), orders);
    QCOMPARE(w.board.SS->columnCount(), 38);
    // Every row is in the grid, in a slot or not, in creation order.
    for (int r = 1; r <= orders; ++r) QCOMPARE(GridCell(w.board.SS, r, 13), QString::number(r));
    // A scheduled row carries the shift of its schedule, an unscheduled one none.
    const QString shift = clock.time().hour() == 10 ? QStringLiteral("D") : QStringLiteral("N");
    for (int r = 1; r <= orders; ++r)
      QCOMPARE(GridCell(w.board.SS, r, 12),
               GridCell(w.board.SS, r, 24).isEmpty() ? QString() : shift);
    for (int i = 1; i <= 5; ++i) QVERIFY(w.board.BTNORD[i]->isEnabled());
  }

  // A board shown over another machine's shows its own slots only: the slots after its orders
  // go, and an order whose figures are no numbers stops the board after the slots before it.
  void boardOverAnotherShowsOnlyItsOwnSlots() {
    PlantFloor f({.extraSql = QStringLiteral(
                      "UPDATE MK_DAY_ORDER SET ORDER_KG = 'x' WHERE MACH_CODE = 'M103' AND "
                      "ORD_SERL = 2 AND ORDER_DATE = '2024/03/01' AND DAY_GUBUN = 'D';"),
                  .now = At(1, 10)});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(op.Press("BTN_S(1)"));
    QVERIFY(op.Press("BTN_HO(4)"));  // seven orders
    QCOMPARE(Board(w).size(), 5);
    f.Boxes().Expect({msg::kCommonErrorTitle, "Target weight is not a number: \"x\"",
                      QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(op.Press("BTN_HO(3)"));
    QVERIFY(f.Boxes().VerifyAllShown());
    QCOMPARE(Board(w), QStringList{"200.00 60.50 139.50 mi=c0 end=e6d9d9"});
    QVERIFY(op.Press("BTN_HO(4)"));
    QCOMPARE(Board(w).size(), 5);
    QVERIFY(op.Press("BTN_HO(2)"));  // one order
    QCOMPARE(Board(w), QStringList{"300.00 25.00 275.00 mi=c0 end=-"});
    QCOMPARE(GridCell(w.board.SS, 1, 7), QStringLiteral("M102"));
  }

  void orderButtonShowsNameLotAndRemainingQuantity_data() {
    QTest::addColumn<int>("captionLength");
    QTest::addColumn<int>("pointSize");
    const int cases[][2] = {{68, 12}, {69, 11}, {77, 11}, {78, 10},
                            {86, 10}, {87, 9},  {95, 9},  {96, 8}};
    for (const auto& c : cases) QTest::addRow("%d characters", c[0]) << c[0] << c[1];
  }

  void orderButtonShowsNameLotAndRemainingQuantity() {
    QFETCH(int, captionLength);
    QFETCH(int, pointSize);
    // "[ST-100] 면스판 싱글 30수 - 블랙" (24) + CR LF + "     LOT NO : " (14) + the lot.
    const QString lot = QString(captionLength - 40, QLatin1Char('L'));
    PlantFloor f(
        {.extraSql =
             QStringLiteral("UPDATE MK_ROLL_ORDER SET LOT_NO = '%1' WHERE MACH_CODE = 'M102';")
                 .arg(lot)});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(op.WalkToBoard(1, "A-02"));
    const QString caption =
        QStringLiteral("[ST-100] 면스판 싱글 30수 - 블랙\r\n     LOT NO : ") + lot;
    QCOMPARE(caption.size(), captionLength);
    QCOMPARE(w.board.BTNORD[1]->text(), caption + QStringLiteral("    [생산잔량 : -975 KG]"));
    QCOMPARE(w.board.BTNORD[1]->font().pointSize(), pointSize);
    QCOMPARE(BackColor(w.board.BTNORD[1]), kOrderNormal);
    // Both lines whole inside the 37 px button, clear of its frame (a line at the outer row is
    // cut by it).
    const auto [top, bottom] = CaptionInkRows(w.board.BTNORD[1]);
    QVERIFY2(top >= 2 && bottom <= w.board.BTNORD[1]->height() - 3,
             qPrintable(QStringLiteral("caption ink rows %1..%2").arg(top).arg(bottom)));
  }

  // A face painted once is copied on later paints; painted afresh or copied, each order button
  // (normal, over-produced, disabled, another size of font) shows the very pixels of a button
  // that paints straight onto itself.
  // The grids' cells: a cell set alone tells the grid's view (SS1 shows it at once), a whole row
  // tells it once, the same text again tells nothing; a cell set through QTableWidgetItem's own
  // setter tells it too, and a copied cell keeps its text.
  void gridCellsTellTheirViewOfChanges() {
    QTableWidget grid(2, 3);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    SetGridRow(&grid, 1, 3, {QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(GridRow(&grid, 1).cells(), (QStringList{"a", "b", ""}));
    SetGridRow(&grid, 1, 3, {QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")});
    QCOMPARE(changed.size(), 2);
    QCOMPARE(GridRow(&grid, 1).cells(), (QStringList{"a", "c", "d"}));

    SetGridCell(&grid, 2, 2, QStringLiteral("e"));  // a new cell
    QCOMPARE(changed.size(), 3);
    SetGridCell(&grid, 1, 2, QStringLiteral("f"));
    QCOMPARE(changed.size(), 4);
    QCOMPARE(changed.last().at(0).toModelIndex(), grid.model()->index(0, 1));
    QCOMPARE(changed.last().at(1).toModelIndex(), grid.model()->index(0, 1));
    SetGridCell(&grid, 1, 2, QStringLiteral("f"));
    QCOMPARE(changed.size(), 4);
    grid.item(0, 1)->setText(QStringLiteral("g"));
    QCOMPARE(changed.size(), 5);
    QCOMPARE(GridCell(&grid, 1, 2), QStringLiteral("g"));
    QCOMPARE(grid.model()->index(0, 1).data().toString(), QStringLiteral("g"));
    const std::unique_ptr<QTableWidgetItem> copy(grid.item(0, 1)->clone());
    QCOMPARE(copy->text(), QStringLiteral("g"));
    QCOMPARE(GridCell(&grid, 2, 2), QStringLiteral("e"));
  }

  void keptOrderButtonFaceIsThePaintedFace() {
    PlantFloor f;
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    QVERIFY(f.Op().WalkToBoard(1, "A-04"));
    QVERIFY(Board(w).size() >= 3);
    SetBackColor(w.board.BTNORD[2], kOrderOver);
    w.board.BTNORD[3]->setEnabled(false);
    SetFontPointSize(w.board.BTNORD[3], 9);
    for (int i = 1; i <= 3; ++i) {
      QPushButton* button = w.board.BTNORD[i];
      DirectOrderButton reference(button->parentWidget());
      ShowLike(reference, *button);
      const QImage expected = reference.grab().toImage();
      QPixmapCache::clear();
      QCOMPARE(button->grab().toImage(), expected);  // painted, kept
      QCOMPARE(button->grab().toImage(), expected);  // copied
    }
  }

  // A machine button's kept face is the face a plain push button paints: picked and not (with
  // the same caption), disabled, a caption wider than the button; painted and kept, then copied.
  void keptMachineButtonFaceIsThePaintedFace() {
    PlantFloor f;
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    QVERIFY(f.Op().WalkToBoard(1, "A-04"));
    for (int k = 1; k <= 4; ++k) {
      w.machines.BTN_HO[k]->setText(QStringLiteral("A-04"));
      w.machines.BTN_HO[k]->clearFocus();
    }
    w.machines.BTN_HO[2]->setEnabled(false);
    w.machines.BTN_HO[3]->setText(QStringLiteral("A-03 가나다라마바사"));
    int picked = 0;
    QList<QImage> expected;
    for (int k = 1; k <= 4; ++k) {
      QPushButton* button = w.machines.BTN_HO[k];
      QVERIFY(button->isVisible());
      if (BackColor(button) == kMachineSelected) ++picked;
      QPushButton reference(button->parentWidget());
      ShowLike(reference, *button);
      expected << reference.grab().toImage();
    }
    // One after another from an empty cache: no button may take another's face.
    QPixmapCache::clear();
    for (int k = 1; k <= 4; ++k) {
      QCOMPARE(w.machines.BTN_HO[k]->grab().toImage(), expected[k - 1]);  // painted, kept
      QCOMPARE(w.machines.BTN_HO[k]->grab().toImage(), expected[k - 1]);  // copied
    }
    QCOMPARE(picked, 1);
  }

  void overProducedOrderIsLightRed() {
    // Serial 7 of A-04 (40 kg made of 30 kg ordered) moved to the first slot.
    PlantFloor f(
        {.extraSql = QStringLiteral(
             "UPDATE MK_ROLL_ORDER SET INS_DATE = '2024-01-01 08:00:00' WHERE MACH_CODE = 'M104' AND SERL = 7;")});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(op.WalkToBoard(1, "A-04"));
    QCOMPARE(GridCell(w.board.SS, 1, 32), QStringLiteral("10"));
    QCOMPARE(BackColor(w.board.BTNORD[1]), kOrderOver);
    QVERIFY(w.board.BTNORD[1]->text().endsWith(QStringLiteral("   [생산잔량 : 10 KG]")));
    for (int i = 2; i <= 5; ++i) QCOMPARE(BackColor(w.board.BTNORD[i]), kOrderNormal);
  }

  void workerNameLabelRisesForALongName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("topTwips");
    QTest::newRow("short") << QStringLiteral("김철수") << 810;
    QTest::newRow("long") << QStringLiteral("김철수 바실리예비치 알렉산드로프스키") << 690;
  }

  void workerNameLabelRisesForALongName() {
    QFETCH(QString, name);
    QFETCH(int, topTwips);
    PlantFloor f(
        {.extraSql =
             QStringLiteral("UPDATE TCFUSER SET EMP_KNAME = '%1' WHERE EMP_CODE = 'E3011001';")
                 .arg(name)});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(op.WalkToBoard(1, "A-02"));
    QCOMPARE(w.board.LBLORD_WORKER[1]->text(), name);
    QCOMPARE(w.board.LBLORD_WORKER1[1]->text(), name);
    QVERIFY(w.board.LBLORD_WORKER1[1]->isHidden());
    QCOMPARE(w.board.LBLORD_WORKER[1]->y(), Px(topTwips));
    // Raised or not, the name stays below the order button.
    QVERIFY(w.board.LBLORD_WORKER[1]->y() >= w.board.BTNORD[1]->geometry().bottom());
  }

  void machineWithoutOpenOrdersWarnsAndKeepsTheGrid() {
    PlantFloor f;
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(op.WalkToBoard(1, "A-03"));
    QCOMPARE(w.board.SS->rowCount(), 5);
    f.Boxes().Expect({"Warning", kNoSchedule, QMessageBox::Ok, QMessageBox::Warning});
    kt::test::LogCapture log;
    QVERIFY(op.Press("BTN_HO(1)"));  // no order at all
    QVERIFY(f.Boxes().VerifyAllShown());
    // What the operator read is in the log too, with the machine touched.
    const QStringList lines = log.Lines("kt.order");
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith("order pick refused machine=M101 ") &&
                 lines[0].endsWith(" reason=\"등록된 생산스케줄이 없습니다. / Schedule is not "
                                   "registered.\""),
             qPrintable(lines[0]));
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    QCOMPARE(Board(w), QStringList());
    // The previous machine's rows stay in the grid; no slot shows them.
    QCOMPARE(w.board.SS->rowCount(), 5);
    QCOMPARE(BackColor(w.machines.BTN_HO[1]), kMachineSelected);
  }

  void chosenDepartmentAloneShowsItsPressedFace() {
    PlantFloor f;
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QCOMPARE(Departments(w), QStringLiteral(" prompt"));
    QVERIFY(op.Press("BTN_S(2)"));
    QCOMPARE(Departments(w), QStringLiteral("2"));
    QVERIFY(AmberPixels(w, 2) > 0);
    // No amber rim around the others: nothing of a pressed face shows beside their buttons.
    for (int k : {1, 3, 7}) QCOMPARE(AmberPixels(w, k), 0);
    QVERIFY(op.Press("BTN_S(5)"));
    QCOMPARE(Departments(w), QStringLiteral("5"));
    // The idle return puts every department back and asks again.
    f.Window().State().IdleMs = kIdleReturnMs;
    Tick(f.Window());
    QCOMPARE(Departments(w), QStringLiteral(" prompt"));
  }

  void homeButtonLeavesTheBoardOnly() {
    PlantFloor f;
    QVERIFY(f.Ready());
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(op.Press("BTN_S(1)"));
    QVERIFY(op.Press("BTN_HO(3)"));
    w.lot.sspLot->show();  // whatever else was on screen stays as it was
    win.State().IdleMs = 5000;
    QVERIFY(op.Press("Command2"));
    QCOMPARE(VisiblePanels(w), (QStringList{"SP1", "sspLot"}));
    QCOMPARE(win.State().IdleMs, 0);
    QCOMPARE(BackColor(w.machines.BTN_HO[3]), kMachineSelected);
    QCOMPARE(Departments(w), QStringLiteral("1"));
  }

  void focusOnDepartmentOrMachineClearsTheKeypadTarget() {
    PlantFloor f;
    QVERIFY(f.Ready());
    TerminalWindow& win = f.Window();
    TerminalWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    QVERIFY(op.Press("BTN_S(1)"));
    for (QWidget* button : {static_cast<QWidget*>(w.machines.BTN_S[3]),
                            static_cast<QWidget*>(w.machines.BTN_HO[2])}) {
      win.State().KeyTarget = KeypadTarget::kRollCount;
      win.State().IdleMs = 5000;
      SetBackColor(w.entry.SPROLL_COUNT, kFieldReady);
      w.entry.LBLROLL_COUNT->setFocus();  // somewhere else first
      button->setFocus(Qt::MouseFocusReason);
      QTRY_COMPARE(win.State().KeyTarget, KeypadTarget::kNone);
      QCOMPARE(win.State().IdleMs, 0);
      QCOMPARE(BackColor(w.entry.SPROLL_COUNT), kFieldIdle);
    }
  }
};

QTEST_MAIN(OrderBoardTest)
#include "test_order_board.moc"
