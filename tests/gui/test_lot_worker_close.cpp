// The lot panel, the worker panel and the order close buttons, driven through the shown terminal
// window on the fixture plant as an operator does it: only what is on screen and enabled is
// touched, and every message box is declared. With KT_WRITE_SCREENSHOTS set, the lot and worker
// panels are also written to docs/lot-panel.png and docs/worker-panel.png for a look by eye.

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "gui/support/OperatorDriver.h"
#include "gui/support/OtherTerminal.h"
#include "gui/support/PlantFloor.h"
#include "orders/LotList.h"
#include "orders/gui/OrderGrid.h"
#include "rolls/WorkerList.h"
#include "support/LogCapture.h"
#include "terminal/HistoryColumns.h"

using namespace kt;
using kt::test::ExpectedBox;
using kt::test::VisiblePanels;

namespace {

const QDateTime kDayShift(QDate(2024, 3, 1), QTime(10, 0));
const QString kIni = QStringLiteral("[terminal]\nlocal_ip=10.1.2.100\n");

// The plant's message texts, as its operators know them.
const QString kTooManyLots = QStringLiteral(
    "등록된 LOT NO가 너무 많습니다.  관리자에게 문의 하십시오.     \r\n\r\n"
    "Too many registered LOT NO, please contact the administrator     ");
const QString kTooManyWorkers = QStringLiteral(
    "등록된 작업자가 너무 많습니다.  관리자에게 문의 하십시오.     \r\n\r\n"
    "Too many registered workers, please contact the administrator     ");
const QString kCloseLastOrder = QStringLiteral(
    "추가등록된 생산스케줄이 없어 지시종료를 할 수 없습니다.     \r\n\r\nSchedule is not registered.     ");
const QString kCloseNoPermission =
    QStringLiteral(" 권한이 없습니다.  \n\nYou don't have permissions to close this order. ");
const QString kCloseQuestion = QStringLiteral(
    "작업지시를 종료하시겠습니까?     \r\n\r\nDo you want to quit working order?     ");
const QString kCloseFailed =
    QStringLiteral("작업지시 종료가 실행되지 않았습니다.     \r\n\r\nCan not complete.     ");

QList<int> ShownColumns(const QTableWidget* g) {
  QList<int> shown;
  for (int c = 1; c <= g->columnCount(); ++c)
    if (!g->isColumnHidden(c - 1)) shown << c;
  return shown;
}

int FilledCells(const QTableWidget* g) {
  int n = 0;
  for (int r = 1; r <= g->rowCount(); ++r)
    for (int c = 1; c <= g->columnCount(); ++c) n += !GridCell(g, r, c).isEmpty();
  return n;
}

// A shown terminal on the fixture plant, its timer stopped so nothing happens behind the test.
class Floor : public kt::test::PlantFloor {
 public:
  explicit Floor(const QString& extraSql = {}, const QDateTime& at = kDayShift,
                 const QString& ini = kIni)
      : Floor({.extraSql = extraSql, .now = at, .ini = ini}) {}
  explicit Floor(const kt::test::FloorSettings& settings) : PlantFloor(settings) {
    Window().Timer1().stop();
  }

  // Department `dept`, the machine captioned `machine`, then the order in board slot `slot`.
  [[nodiscard]] bool PickOrder(int dept, const QString& machine, int slot) {
    return Op().WalkToBoard(dept, machine) && Op().Press(QStringLiteral("BTNORD(%1)").arg(slot)) &&
           W().entry.SP4->isVisible();
  }

  // The rows of one machine's orders as "serial:HIDE_YN", read through a connection of its own.
  QString HiddenOrders(const QString& mach) {
    QStringList rows;
    for (const QStringList& row :
         kt::test::OtherTerminal(DatabasePath())
             .Table(
                 QStringLiteral(
                     "SELECT SERL, IFNULL(HIDE_YN, '') FROM MK_ROLL_ORDER WHERE MACH_CODE = '%1' "
                     "ORDER BY SERL")
                     .arg(mach)))
      rows << row[0] + ":" + row[1];
    return rows.join(QLatin1Char(' '));
  }
};

void WriteScreenshot(TerminalWindow& window, const char* file) {
  if (qEnvironmentVariableIsEmpty("KT_WRITE_SCREENSHOTS")) return;
  window.grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/") + QLatin1String(file));
}

}  // namespace

class LotWorkerCloseTest : public QObject {
  Q_OBJECT

 private slots:
  // ---- lot panel --------------------------------------------------------------------------------

  void lotPages_data() {
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<int>("dept");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("lots");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("pageText");  // empty: page text and arrows hidden
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QPoint>("current");  // column, row
    QTest::addColumn<bool>("warned");

    QTest::newRow("5 lots") << "" << 1 << "A-02" << 1 << 5 << 2 << "" << false << false
                            << QPoint(1, 1) << false;
    QTest::newRow("20 lots") << "DELETE FROM MK_LOT WHERE LOT_NO = 'L24002-21';" << 1 << "A-03" << 2
                             << 20 << 2 << "" << false << false << QPoint(1, 1) << false;
    QTest::newRow("21 lots") << "" << 1 << "A-03" << 2 << 21 << 4 << "1/2" << false << true
                             << QPoint(1, 1) << false;
    QTest::newRow("41 lots, current at 25")
        << "DELETE FROM MK_LOT WHERE PO_NO = 'P24003' AND LOT_NO > 'L24003-41';"
           "UPDATE MK_ROLL_ORDER SET LOT_NO = 'L24003-25' WHERE MACH_CODE = 'M103' AND SERL = 3;"
        << 1 << "A-03" << 3 << 41 << 6 << "2/3" << true << true << QPoint(3, 5) << false;
    QTest::newRow("61 lots") << "" << 1 << "A-03" << 3 << 61 << 8 << "1/4" << false << true
                             << QPoint(1, 1) << true;
    // A sample order: only the lots of its own sample number and body division.
    QTest::newRow("샘플 style") << "" << 2 << "S-01" << 1 << 2 << 2 << "" << false << false
                                << QPoint(1, 1) << false;
  }

  void lotPages() {
    QFETCH(QString, extraSql);
    QFETCH(int, dept);
    QFETCH(QString, machine);
    QFETCH(int, slot);
    QFETCH(int, lots);
    QFETCH(int, columns);
    QFETCH(QString, pageText);
    QFETCH(QPoint, current);
    Floor f(extraSql);
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    QVERIFY(f.PickOrder(dept, machine, slot));
    f.State().KeyTarget = KeypadTarget::kRollCount;
    f.State().IdleMs = 3000;

    QFETCH(bool, warned);
    if (warned)
      f.Boxes().Expect({"Server Error", kTooManyLots, QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(f.Op().Press("LBLLOT_NO"));  // the label lies on SPLOT_NO: one touch, one opening
    QVERIFY(f.Boxes().VerifyAllShown());
    QCOMPARE(VisiblePanels(w), QStringList{"sspLot"});
    QCOMPARE(f.State().KeyTarget, KeypadTarget::kNone);
    QCOMPARE(f.State().IdleMs, 0);
    QCOMPARE(f.State().Draft.ModifyMode, false);
    QCOMPARE(w.lot.ssLot->columnCount(), columns);
    QCOMPARE(w.lot.ssPass_com->columnCount(), columns);
    QCOMPARE(w.lot.ssLot->rowCount(), 10);
    QCOMPARE(FilledCells(w.lot.ssLot), lots);
    QCOMPARE(FilledCells(w.lot.ssPass_com), lots);
    QCOMPARE(w.lot.lblLOT_PAGE->isVisible(), !pageText.isEmpty());
    QCOMPARE(w.lot.cmdLOT_MOVE[0]->isVisible(), !pageText.isEmpty());
    QCOMPARE(w.lot.cmdLOT_MOVE[1]->isVisible(), !pageText.isEmpty());
    const int first = LotPageStart(current.x());
    QCOMPARE(ShownColumns(w.lot.ssLot), (QList<int>{first, first + 1}));
    // Two columns of equal width fill the grid.
    const int width = w.lot.ssLot->columnWidth(first - 1);
    QCOMPARE(w.lot.ssLot->columnWidth(first), width);
    QVERIFY(qAbs(w.lot.ssLot->viewport()->width() - 2 * width) <= 2);
    QCOMPARE(w.lot.ssLot->currentColumn() + 1, current.x());
    QCOMPARE(w.lot.ssLot->currentRow() + 1, current.y());
    QCOMPARE(GridCell(w.lot.ssLot, current.y(), current.x()), w.entry.LBLLOT_NO->text());
    if (!pageText.isEmpty()) {
      QCOMPARE(w.lot.lblLOT_PAGE->text(), pageText);
      QTEST(w.lot.cmdLOT_MOVE[0]->isEnabled(), "previous");
      QTEST(w.lot.cmdLOT_MOVE[1]->isEnabled(), "next");
    }
    if (machine == QLatin1String("S-01")) {
      QCOMPARE(f.State().LotSmpNo, QStringLiteral("SMP001"));
      QCOMPARE(GridCell(w.lot.ssLot, 1, 1) + " " + GridCell(w.lot.ssLot, 2, 1),
               QStringLiteral("LS001-01 LS001-02"));
      QCOMPARE(GridCell(w.lot.ssPass_com, 2, 1), QStringLiteral("성원가공"));
    }
    if (lots == 41) {
      WriteScreenshot(f.Window(), "lot-panel.png");
      // Forward to the last page, where the next arrow gives way; back to the first.
      QVERIFY(f.Op().Press("cmdLOT_MOVE(1)"));
      QCOMPARE(w.lot.lblLOT_PAGE->text(), QStringLiteral("3/3"));
      QCOMPARE(ShownColumns(w.lot.ssLot), (QList<int>{5, 6}));
      QVERIFY(!w.lot.cmdLOT_MOVE[1]->isEnabled());
      QVERIFY(f.Op().Press("cmdLOT_MOVE(0)"));
      QVERIFY(f.Op().Press("cmdLOT_MOVE(0)"));
      QCOMPARE(w.lot.lblLOT_PAGE->text(), QStringLiteral("1/3"));
      QCOMPARE(ShownColumns(w.lot.ssLot), (QList<int>{1, 2}));
      QVERIFY(!w.lot.cmdLOT_MOVE[0]->isEnabled());
    }
  }

  // A touched lot goes onto the roll and into its order's row, and is the current lot when the
  // panel opens again; an empty cell and the close button change nothing.
  void lotChoiceGoesIntoTheOrderRow() {
    Floor f;
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    QVERIFY(f.PickOrder(1, "A-03", 2));
    QCOMPARE(w.entry.LBLPASS_COM->text(), QStringLiteral("성원가공"));

    QVERIFY(f.Op().PressAt("SPLOT_NO",
                           QPoint(w.entry.SPLOT_NO->width() - 4, w.entry.SPLOT_NO->height() - 4)));
    QVERIFY(f.Op().Press("cmdLOT_MOVE(1)"));
    QVERIFY(f.Op().PressCell("ssLot", 1, 3));
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(w.entry.LBLLOT_NO->text(), QStringLiteral("L24002-21"));
    QCOMPARE(GridCell(w.board.SS, 2, kColLotNo), QStringLiteral("L24002-21"));
    QCOMPARE(GridCell(w.board.SS, 2, kColPassCom), QStringLiteral("성원가공"));

    QVERIFY(f.Op().Press("LBLLOT_NO"));
    QCOMPARE(w.lot.lblLOT_PAGE->text(), QStringLiteral("2/2"));
    QCOMPARE(w.lot.ssLot->currentColumn() + 1, 3);
    QVERIFY(f.Op().PressCell("ssLot", 2, 3));  // nothing there
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(w.entry.LBLLOT_NO->text(), QStringLiteral("L24002-21"));

    QVERIFY(f.Op().Press("LBLLOT_NO"));
    QVERIFY(f.Op().Press("btnLot_Close"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(w.entry.LBLLOT_NO->text(), QStringLiteral("L24002-21"));
  }

  // A double tap on the lot or the worker field: the first tap opens the panel, the second lands
  // on the cell now under the finger and must choose nothing. A touch after the double-click
  // interval chooses as before.
  void doubleTapOnAFieldChoosesNothing() {
    Floor f;
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    QVERIFY(f.PickOrder(1, "A-03", 2));
    struct Case {
      const char* field;
      const char* grid;
      int row, column;
      const char* panel;
      QLabel* shown;
      QString chosen;
    } cases[] = {
        {"LBLLOT_NO", "ssLot", 4, 1, "sspLot", w.entry.LBLLOT_NO, "L24002-04"},
        {"LBLWORKER", "SS2", 1, 2, "SP7", w.entry.LBLWORKER, "김철수\r\n(E3011001)"},
    };
    for (const Case& c : cases) {
      const QString before = c.shown->text();
      QVERIFY(before != c.chosen);
      QVERIFY(f.Op().Press(c.field));
      QVERIFY(f.Op().SecondTapOnCell(c.grid, c.row, c.column));
      QCOMPARE(VisiblePanels(w), QStringList{c.panel});
      QCOMPARE(c.shown->text(), before);
      QVERIFY(f.Op().PressCell(c.grid, c.row, c.column));
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QCOMPARE(c.shown->text(), c.chosen);
    }
    QCOMPARE(GridCell(w.board.SS, 2, kColLotNo), QStringLiteral("L24002-04"));
    QCOMPARE(GridCell(w.board.SS, 2, kColWorkId), QStringLiteral("E3011001"));
  }

  // ---- worker panel -----------------------------------------------------------------------------

  void workerPages_data() {
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<int>("dept");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("team");  // team button pressed after opening; 0 none
    QTest::addColumn<int>("names");
    QTest::addColumn<QString>("pageText");  // empty: one page, page buttons hidden
    QTest::addColumn<QPoint>("current");    // name column, row; (0, 0) none

    QTest::newRow("own team") << "" << 1 << "A-03" << 0 << 2 << "" << QPoint(2, 1);
    QTest::newRow("40 workers") << "UPDATE TCFUSER SET USE_OX = '1' WHERE EMP_CODE = 'E3012041';"
                                << 1 << "A-03" << 2 << 40 << "" << QPoint(0, 0);
    QTest::newRow("41 workers") << "" << 1 << "A-03" << 2 << 41 << "1/2" << QPoint(0, 0);
    QTest::newRow("85 workers") << "" << 1 << "A-03" << 3 << 80 << "1/2" << QPoint(0, 0);
    // The order's worker is the 41st of department 02's team: the panel opens on page 2.
    QTest::newRow("current worker on page 2")
        << "UPDATE MK_DAY_ORDER SET WORK_ID = 'E3012041' WHERE MACH_CODE = 'M201' AND ORD_SERL = 1;"
        << 2 << "S-01" << 0 << 41 << "2/2" << QPoint(10, 1);
  }

  void workerPages() {
    QFETCH(QString, extraSql);
    QFETCH(int, dept);
    QFETCH(QString, machine);
    QFETCH(int, team);
    QFETCH(int, names);
    QFETCH(QString, pageText);
    QFETCH(QPoint, current);
    Floor f(extraSql);
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    QVERIFY(f.PickOrder(dept, machine, 1));

    const bool warned = names == 80;
    if (warned)
      f.Boxes().Expect({"Server Error", kTooManyWorkers, QMessageBox::Ok, QMessageBox::Critical});
    QVERIFY(f.Op().Press("LBLWORKER"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP7"});
    for (int k = 1; k <= 7; ++k) QCOMPARE(w.worker.cmdWORKER_TEAM[k]->isVisible(), k != dept);
    if (team) {
      QVERIFY(f.Op().Press(QStringLiteral("cmdWORKER_TEAM(%1)").arg(team)));
      for (int k = 1; k <= 7; ++k) QCOMPARE(w.worker.cmdWORKER_TEAM[k]->isVisible(), k != team);
    }
    QVERIFY(f.Boxes().VerifyAllShown());
    if (warned) {
      QCOMPARE(GridCell(w.worker.SS2, 10, 16), QStringLiteral("직원80\r\n(E3013080)"));
      QCOMPARE(GridCell(w.worker.SS2, 10, 15), QStringLiteral("E3013080"));
    }
    QCOMPARE(FilledCells(w.worker.SS2), 2 * names);
    for (int c = 1; c <= 15; c += 2) QVERIFY(w.worker.SS2->isColumnHidden(c - 1));
    QCOMPARE(w.worker.lblEMP_PAGE->text(), pageText);
    QCOMPARE(w.worker.cmdMOVE[0]->isVisible(), !pageText.isEmpty());
    QCOMPARE(w.worker.cmdMOVE[1]->isVisible(), !pageText.isEmpty());
    const bool page2 = pageText == QLatin1String("2/2");
    QCOMPARE(ShownColumns(w.worker.SS2),
             page2 ? (QList<int>{10, 12, 14, 16}) : (QList<int>{2, 4, 6, 8}));
    if (!pageText.isEmpty()) {
      QCOMPARE(w.worker.cmdMOVE[0]->isEnabled(), !page2);
      QCOMPARE(w.worker.cmdMOVE[1]->isEnabled(), page2);
    }
    QCOMPARE(w.worker.SS2->currentColumn() + 1, current.x());
    QCOMPARE(w.worker.SS2->currentRow() + 1, current.y());
    if (!current.isNull())
      QCOMPARE(GridCell(w.worker.SS2, current.y(), current.x()), w.entry.LBLWORKER->text());
    if (names == 80) WriteScreenshot(f.Window(), "worker-panel.png");

    if (names == 41 && !page2) {
      // Page 2 holds the 41st; touching it puts the worker on the new roll's order row.
      QVERIFY(f.Op().Press("cmdMOVE(0)"));
      QCOMPARE(w.worker.lblEMP_PAGE->text(), QStringLiteral("2/2"));
      QVERIFY(f.Op().PressCell("SS2", 1, 10));
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QCOMPARE(w.entry.LBLWORKER->text(), QStringLiteral("작업자41\r\n(E3012041)"));
      QCOMPARE(GridCell(w.board.SS, 1, kColWorkId), QStringLiteral("E3012041"));
    }
    if (names == 2) {
      // An empty cell and the close button leave the worker as it was.
      QVERIFY(f.Op().PressCell("SS2", 3, 2));
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QVERIFY(f.Op().PressAt("SPWORKER", QPoint(2, 2)));
      QVERIFY(f.Op().Press("BTNCLOSE"));
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QCOMPARE(w.entry.LBLWORKER->text(), QStringLiteral("김철수\r\n(E3011001)"));
      QCOMPARE(GridCell(w.board.SS, 1, kColWorkId), QStringLiteral("E3011001"));
    }
  }

  // A saved roll open for correction takes the lot and the worker in its history row, which the
  // modify reads; the order board's rows stay as they are. Whose row that is comes from the roll
  // draft: a saved-roll bar hidden by another path leaves the open roll a saved roll.
  void savedRollTakesTheChoicesInItsHistoryRow_data() {
    QTest::addColumn<bool>("barHidden");
    QTest::newRow("bar shown") << false;
    QTest::newRow("bar hidden since") << true;
  }
  void savedRollTakesTheChoicesInItsHistoryRow() {
    QFETCH(bool, barHidden);
    // The roll's pass company differs from its lot's, so the choice shows in the row.
    Floor f(QStringLiteral(
        "UPDATE MK_DAYMAKE SET PASS_COM = '동진염색' WHERE ROLL_NUM = 'A-03-24030104';"));
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    QVERIFY(f.Op().WalkToBoard(1, "A-03"));
    const BoardRow orderBefore = GridRow(w.board.SS, 2);
    // Roll 04 of A-03: order 2 (P24002), lot L24002-01, worker 이영희.
    const int row = f.Op().OpenListedRoll(QStringLiteral("A-03-24030104"));
    QVERIFY(row > 0);
    QVERIFY(w.entry.SPUP->isVisible());
    if (barHidden) w.entry.SPUP->hide();
    QCOMPARE(GridCell(w.history.SS1, row, kHistPassCom), QStringLiteral("동진염색"));

    QVERIFY(f.Op().Press("LBLLOT_NO"));
    QCOMPARE(f.State().Draft.ModifyMode, true);
    QCOMPARE(f.State().LotPoNo, QStringLiteral("P24002"));
    QCOMPARE(FilledCells(w.lot.ssLot), 21);
    QVERIFY(f.Op().PressCell("ssLot", 5, 1));
    QCOMPARE(w.entry.LBLLOT_NO->text(), QStringLiteral("L24002-05"));
    QCOMPARE(GridCell(w.history.SS1, row, kHistLotNo), QStringLiteral("L24002-05"));
    QCOMPARE(GridCell(w.history.SS1, row, kHistPassCom), QStringLiteral("성원가공"));

    QVERIFY(f.Op().Press("LBLWORKER"));
    QCOMPARE(f.State().Draft.ModifyMode, true);
    QCOMPARE(w.worker.SS2->currentColumn(),
             -1);  // the label holds the name alone: no current worker
    QVERIFY(f.Op().PressCell("SS2", 1, 2));
    QCOMPARE(w.entry.LBLWORKER->text(), QStringLiteral("김철수\r\n(E3011001)"));
    QCOMPARE(GridCell(w.history.SS1, row, kHistWorkerCode), QStringLiteral("E3011001"));

    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(GridRow(w.board.SS, 2).cells(), orderBefore.cells());
  }

  // ---- order closing ----------------------------------------------------------------------------

  void closeRules_data() {
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QDateTime>("clock");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("ordersAfter");  // the machine's rows, "serial:HIDE_YN"
    QTest::addColumn<QString>("logged");       // the kt.order line's start; empty: no line
    QTest::addColumn<bool>("listedFirst");     // the shift's rolls listed before the close

    const QString a03 = QStringLiteral("1:N 2: 3:N 4:N 5:N");
    const QStringList question{kCloseQuestion};
    QTest::newRow("address ending 161")
        << ""
        << "10.1.2.161" << kDayShift << "A-03" << 4 << true << QStringList{kCloseNoPermission}
        << a03 << "order close failed machine=M103" << false;
    QTest::newRow("address ending 9.5")
        << ""
        << "10.1.29.5" << kDayShift << "A-03" << 4 << true << QStringList{kCloseNoPermission} << a03
        << "order close failed machine=M103" << false;
    QTest::newRow("address ending .45, No")
        << ""
        << "10.1.2.45" << kDayShift << "A-03" << 4 << false << question << a03 << "" << false;
    QTest::newRow("address ending 100, No")
        << ""
        << "10.1.2.100" << kDayShift << "A-03" << 4 << false << question << a03 << "" << false;
    QTest::newRow("Yes hides both rows of the order")
        << ""
        << "10.1.2.100" << kDayShift << "A-03" << 4 << true << question << "1:N 2: 3:N 4:Y 5:Y"
        << "order close ok machine=M103" << false;
    QTest::newRow("a row that matches nothing")
        << "UPDATE MK_ROLL_ORDER SET BODY_GUBUN = NULL WHERE MACH_CODE = 'M103' AND SERL IN (4, 5);"
        << "10.1.2.100" << kDayShift << "A-03" << 4 << true
        << QStringList{kCloseQuestion, kCloseFailed} << a03 << "order close failed machine=M103"
        << false;
    // The history list sends " SET NOCOUNT ON ", which the server keeps for the session: the
    // close after it must still learn that it hid nothing.
    QTest::newRow("a row that matches nothing, after the shift's rolls were listed")
        << "UPDATE MK_ROLL_ORDER SET BODY_GUBUN = NULL WHERE MACH_CODE = 'M103' AND SERL IN (4, 5);"
        << "10.1.2.100" << kDayShift << "A-03" << 4 << true
        << QStringList{kCloseQuestion, kCloseFailed} << a03 << "order close failed machine=M103"
        << true;
    // The only order of A-02, shown for a night shift without a schedule (nothing to make, so its
    // close button shows). The server's clock is today's: far before the morning after a night
    // of 2099, long after the morning after a night of 2024.
    QTest::newRow("last order, night not over by the server")
        << ""
        << "10.1.2.100" << QDateTime(QDate(2099, 1, 1), QTime(20, 0)) << "A-02" << 1 << true
        << QStringList{kCloseLastOrder} << "1:N"
        << "order close failed machine=M102" << false;
    QTest::newRow("last order, night over by the server")
        << ""
        << "10.1.2.100" << QDateTime(QDate(2024, 2, 1), QTime(20, 0)) << "A-02" << 1 << false
        << question << "1:N"
        << "" << false;
  }

  void closeRules() {
    QFETCH(QString, extraSql);
    QFETCH(QString, address);
    QFETCH(QDateTime, clock);
    QFETCH(QString, machine);
    QFETCH(int, slot);
    QFETCH(bool, yes);
    QFETCH(QStringList, messages);
    QFETCH(QString, ordersAfter);
    QFETCH(QString, logged);
    QFETCH(bool, listedFirst);
    Floor f(extraSql, clock, QStringLiteral("[terminal]\nlocal_ip=%1\n").arg(address));
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    QVERIFY(f.Op().WalkToBoard(1, machine));
    if (listedFirst) {
      QVERIFY(f.Op().Press("BTNSNOW"));
      QVERIFY(w.history.SS1->rowCount() > 0);
      QVERIFY(f.Op().Press("BTNBEFORE"));
    }
    const int before = w.board.SS->rowCount();
    f.State().IdleMs = 5000;

    for (const QString& text : messages) {
      const bool asked = text == kCloseQuestion;
      f.Boxes().Expect({asked ? "Question" : "Warning", text,
                        asked ? (yes ? QMessageBox::Yes : QMessageBox::No) : QMessageBox::Ok,
                        asked ? QMessageBox::Question : QMessageBox::Warning});
    }
    kt::test::LogCapture log;
    QVERIFY(f.Op().Press(QStringLiteral("BTNEND(%1)").arg(slot)));
    QVERIFY(f.Boxes().VerifyAllShown());
    const QStringList orderLines = log.Lines(QStringLiteral("kt.order"));
    QCOMPARE(orderLines.size(), logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty()) QVERIFY2(orderLines[0].startsWith(logged), qPrintable(orderLines[0]));
    QCOMPARE(f.State().IdleMs, 0);
    const QString mach =
        machine == QLatin1String("A-03") ? QStringLiteral("M103") : QStringLiteral("M102");
    QCOMPARE(f.HiddenOrders(mach), ordersAfter);
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    const int hidden = static_cast<int>(ordersAfter.count(QStringLiteral(":Y")));
    QCOMPARE(w.board.SS->rowCount(), before - hidden);
    for (int i = 1; i <= 5; ++i) QCOMPARE(w.board.SPORD[i]->isVisible(), i <= before - hidden);
  }

  // ---- end to end -------------------------------------------------------------------------------

  // Pick an order, choose another lot and another worker, weigh and save: the stored roll
  // carries the choices.
  void savedRollCarriesTheChosenLotAndWorker() {
    Floor f({.now = kDayShift,
             .ini = kIni,
             .scale = true,
             .pdfLabels = true,
             .labelWaitSeconds = 0.05});
    QVERIFY(f.Ready());
    TerminalWidgets& w = f.W();
    QVERIFY(f.PickOrder(1, "A-02", 1));
    QCOMPARE(w.entry.LBLROLL_NO->text(), QStringLiteral("A-02-24030102"));
    QCOMPARE(w.entry.LBLLOT_NO->text() + " " + w.entry.LBLPASS_COM->text(),
             QStringLiteral("L24001-01 동진염색"));

    QVERIFY(f.Op().Press("LBLLOT_NO"));
    QCOMPARE(GridCell(w.lot.ssLot, 3, 1), QStringLiteral("L24001-03"));
    QVERIFY(f.Op().PressCell("ssLot", 3, 1));
    QVERIFY(f.Op().Press("LBLWORKER"));
    QCOMPARE(w.worker.SS2->currentRow() + 1, 1);  // 김철수, the order's worker
    QVERIFY(f.Op().PressCell("SS2", 2, 2));
    QCOMPARE(w.entry.LBLPASS_COM->text(), QStringLiteral("성원가공"));
    QCOMPARE(w.entry.LBLWORKER->text(), QStringLiteral("이영희\r\n(E3011002)"));

    QVERIFY(f.Scale().write("ST,GS,+  12.35kg\r"));
    QVERIFY(QTest::qWaitFor(
        [&] { return w.entry.LBLWEIGHT->text() == QLatin1String("+  12.35kg"); }, 3000));
    QVERIFY(f.Op().Press("BTNSAVE"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});

    QCOMPARE(
        kt::test::OtherTerminal(f.DatabasePath())
            .Text(
                "SELECT LOT_NO, PASS_COM, MANAGER, INS_SCODE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-02-24030102'"),
        QStringLiteral("L24001-03|성원가공|E3011002|E3011002"));
  }
};

QTEST_MAIN(LotWorkerCloseTest)
#include "test_lot_worker_close.moc"
