// The shift's roll history and the correction of a listed roll, driven through the terminal
// window as an operator does it: department, machine, a shift button, a row of SS1, the buttons
// of SPUP. The fixture plant's 2024/03/01 day shift holds rolls 01 to 04 of A-03 (M103) and one
// of A-02 (M102); the database file is read back through a connection of its own, as another
// terminal would see it.

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScroller>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "gui/support/OperatorDriver.h"
#include "gui/support/PlantFloor.h"
#include "orders/gui/OrderGrid.h"
#include "rolls/RollHistory.h"
#include "rolls/gui/HistoryHeaderText.h"
#include "rolls/gui/HistoryLotColumn.h"
#include "rolls/gui/HistoryPanelBuilder.h"
#include "scale/ScaleLink.h"
#include "terminal/HistoryColumns.h"
#include "widgets/TerminalStyle.h"

using namespace kt;
using kt::test::ExpectedBox;
using kt::test::RollSql;
using kt::test::VisiblePanels;

namespace {

const QDateTime kDay(QDate(2024, 3, 1), QTime(10, 0));

const QString kAskUpdate = QStringLiteral(
    "선택하신 자료를 수정하시겠습니까?  수정하신자료는 복구할 수 없습니다.     \r\n\r\n"
    "Do you want to update? You can not recover updated data.     ");
const QString kUpdated = QStringLiteral("자료를 수정하였습니다.     \r\n\r\nUpdate complete ");
const QString kUpdateFailed = QStringLiteral(
    "자료가 수정되지 않았습니다. 다시 수정하여주십시오.     \r\n\r\nUpdate error.     ");
const QString kAskReprint = QStringLiteral(
    "롤의 LOT NO, 작업자 또는 절 카운트가 바뀌었습니다. 라벨을 다시 인쇄하시겠습니까?     \r\n\r\n"
    "The roll's lot, worker or count has changed. Print its label again?     ");
const QString kAskDelete = QStringLiteral(
    "선택하신 자료를 삭제하시겠습니까? 삭제하신자료는 복구할 수 없습니다.     \r\n\r\n"
    "Do you want to delete? You can not recover deleted data.     ");
const QString kDeleted = QStringLiteral("자료를 삭제하였습니다.     \r\n\r\nDelete complete.     ");
const QString kDeleteFailed =
    QStringLiteral("자료를 삭제중 에러가 발생 했습니다.    \r\n\r\nDelete error.    ");

const auto kYesNo = QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No);
const auto kOk = QMessageBox::StandardButtons(QMessageBox::Ok);
// A machine without orders warns on its board; browsing the plant, that is not this test's
// business.
const ExpectedBox kNoSchedule{
    "Warning", "등록된 생산스케줄이 없습니다.     \r\n\r\nSchedule is not registered.     ",
    QMessageBox::Ok, QMessageBox::Warning};

const QString kRollsOfA03 = QStringLiteral(
    "SELECT ROLL_NUM, IPT_CODE, LOT_NO, PASS_COM, THIS_COUNT, INS_SCODE FROM MK_DAYMAKE "
    "WHERE MACH_CODE = 'M103' AND JOB_DATE = '2024/03/01' ORDER BY ROLL_NUM");
const QString kOrder1OfA03 = QStringLiteral(
    "SELECT IPT_CODE, LOT_NO, PASS_COM, WORK_ID FROM MK_ROLL_ORDER WHERE MACH_CODE = 'M103' AND SERL = 1");

// The terminal on the fixture plant (plus a test's rows), with a scale on a pseudo-terminal.
class Floor : public kt::test::PlantFloor {
 public:
  explicit Floor(const QDateTime& now = kDay, const QString& extraSql = {})
      : PlantFloor({.extraSql = extraSql,
                    .now = now,
                    .scale = true,
                    .pdfLabels = true,
                    .labelWaitSeconds = 0.05,
                    .allowed = {kNoSchedule}}) {}

  // Department 01, then the machine button captioned `name`, onto its board.
  bool OpenMachine(const QString& name) {
    return Op().WalkToBoard(1, name) && !W().board.SP3->isHidden();
  }

  QStringList ListedRolls() {
    QStringList rolls;
    for (int r = 1; r <= W().history.SS1->rowCount(); ++r)
      rolls << GridCell(W().history.SS1, r, kHistRollNum);
    rolls.sort();
    return rolls;
  }

  // What the lot panel does on a touched lot while a listed roll is open: the draft, its captions
  // and the roll's row of SS1 take the lot and its pass company.
  void ChooseLot(const QString& lot, const QString& passCom) {
    State().Draft.lotNo = lot;
    State().Draft.passCom = passCom;
    W().entry.LBLLOT_NO->setText(lot);
    W().entry.LBLPASS_COM->setText(passCom);
    SetGridCell(W().history.SS1, State().Draft.HistRow, kHistLotNo, lot);
    SetGridCell(W().history.SS1, State().Draft.HistRow, kHistPassCom, passCom);
  }
  // What the worker panel does on a touched name: the roll's row of SS1 takes the code.
  void ChooseWorker(const QString& code, const QString& name) {
    State().Draft.workerName = name;
    W().entry.LBLWORKER->setText(name);
    SetGridCell(W().history.SS1, State().Draft.HistRow, kHistWorkerCode, code);
  }
  // Touches the roll count and types the keys (numeric block indexes).
  bool TypeRollCount(std::initializer_list<int> keys) {
    if (!Op().Press("LBLROLL_COUNT")) return false;
    for (int k : keys)
      if (!Op().Press(QStringLiteral("BTN_NUM(%1)").arg(k))) return false;
    return true;
  }
};

// The list's numeric columns as Qt's own item delegate paints them: the painter SS1 had before
// it laid each text out once.
class QtsNumericColumn : public QStyledItemDelegate {
 public:
  explicit QtsNumericColumn(int decimals) : decimals_(decimals) {}
  QString displayText(const QVariant& value, const QLocale&) const override {
    return ListedNumberText(value.toString(), decimals_);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  }

 private:
  int decimals_;
};

// SS1's column titles as they painted before their faces were kept: straight onto the header.
class DirectHistoryHeader : public QHeaderView {
 public:
  explicit DirectHistoryHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logical;
    const WholeText shown =
        HistoryHeaderShown(model()->headerData(logical, orientation()).toString(), font(),
                           HistoryHeaderTextBox(*this, rect.size()));
    opt.text = shown.text;
    opt.fontMetrics = QFontMetrics(shown.font);
    opt.textAlignment = Qt::AlignCenter;
    painter->save();
    painter->setFont(shown.font);
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
  }
};

QString FiveRolls() {
  QString sql;
  const double kg[] = {12.4, 12.5, 13, 12.3, 12.8};
  for (int i = 0; i < 5; ++i)
    sql += RollSql(QStringLiteral("M102"), 1, QStringLiteral("2024/02/29"), QStringLiteral("N"),
                   QStringLiteral("A-02-2402290%1").arg(i + 1), kg[i]);
  return sql;
}

}  // namespace

class RollHistoryTest : public QObject {
  Q_OBJECT

 private slots:
  // The shift buttons list the picked machine's rolls of the shift on screen or the one before,
  // with the shift's totals; the top bar keeps the shift on screen.
  void shiftButtonsListThePickedMachine_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<QStringList>("rolls");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("kg");
    QTest::addColumn<QString>("title");

    QTest::newRow("day shift: A-03's rolls, not A-02's")
        << kDay << QString() << "A-03" << false
        << QStringList{"A-03-24030101", "A-03-24030102", "A-03-24030103", "A-03-24030104"} << "4"
        << "80.30  (Kg)"
        << "이번 근무 (주간) 2024/03/01\nThis shift (Day) 2024/03/01";
    QTest::newRow("before a day shift: the night before the leap day's morning")
        << kDay << FiveRolls() << "A-02" << true
        << QStringList{"A-02-24022901", "A-02-24022902", "A-02-24022903", "A-02-24022904",
                       "A-02-24022905"}
        << "5"
        << "63.00  (Kg)"
        << "지난 근무 (야간) 2024/02/29\nLast shift (Night) 2024/02/29";
    QTest::newRow("before a night shift: the day of the same job date")
        << QDateTime(QDate(2024, 2, 29), QTime(20, 0))
        << RollSql("M102", 1, "2024/02/29", "D", "A-02-24022901", 1000) +
               RollSql("M102", 1, "2024/02/29", "D", "A-02-24022902", 234.5)
        << "A-02" << true << QStringList{"A-02-24022901", "A-02-24022902"} << "2"
        << "1,234.50  (Kg)"
        << "지난 근무 (주간) 2024/02/29\nLast shift (Day) 2024/02/29";
    QTest::newRow("just after midnight: the evening's night shift")
        << QDateTime(QDate(2024, 3, 2), QTime(0, 10))
        << RollSql("M103", 1, "2024/03/01", "N", "A-03-24030105", 18.5) << "A-03" << false
        << QStringList{"A-03-24030105"} << "1"
        << "18.50  (Kg)"
        << "이번 근무 (야간) 2024/03/01\nThis shift (Night) 2024/03/01";
    QTest::newRow("a shift without rolls")
        << kDay << QString() << "A-01" << false << QStringList() << "0"
        << "0.00  (Kg)"
        << "이번 근무 (주간) 2024/03/01\nThis shift (Day) 2024/03/01";
  }

  void shiftButtonsListThePickedMachine() {
    QFETCH(QDateTime, now);
    QFETCH(QString, extraSql);
    QFETCH(QString, machine);
    QFETCH(bool, previous);
    QFETCH(QStringList, rolls);
    QFETCH(QString, count);
    QFETCH(QString, kg);
    QFETCH(QString, title);
    Floor floor(now, extraSql);
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    // The totals of another machine's shift are on the panel first: they must not stay.
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().Press("BTNSNOW"));
    QVERIFY(floor.Op().Press("BTNBEFORE"));
    QVERIFY(floor.OpenMachine(machine));
    const QString shift = w.topBar.LBLDN->text(), jobDate = w.topBar.LBLDATE->text();

    floor.State().IdleMs = 4000;
    QVERIFY(floor.Op().Press(previous ? "BTNSBEFORE" : "BTNSNOW"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP6"});
    QCOMPARE(floor.ListedRolls(), rolls);
    QCOMPARE(w.history.SPCNT->text(), count);
    QCOMPARE(w.history.SPKG->text(), kg);
    QCOMPARE(w.history.LBLHIST_TITLE->text(), title);
    QVERIFY(w.history.LBLHIST_TITLE->isVisible());
    QCOMPARE(w.topBar.LBLDN->text(), shift);
    QCOMPARE(w.topBar.LBLDATE->text(), jobDate);
    QCOMPARE(floor.State().IdleMs, 0);
    QCOMPARE(floor.State().EntryOpen, false);
  }

  // The list is of the machine that was pressed, whatever the buttons' colours say since: a
  // repaint that greys another button or none must not list another machine's rolls.
  void listFollowsThePressedMachineNotItsColour() {
    Floor floor;
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    QVERIFY(floor.OpenMachine("A-03"));
    QPushButton* other = nullptr;
    for (int k = 1; k < static_cast<int>(w.machines.BTN_HO.size()); ++k) {
      SetBackColor(w.machines.BTN_HO[k], kMachineNormal);
      if (w.machines.BTN_HO[k]->text() == QLatin1String("A-02")) other = w.machines.BTN_HO[k];
    }
    QVERIFY(other);
    SetBackColor(other, kMachineSelected);

    QVERIFY(floor.Op().Press("BTNSNOW"));
    QCOMPARE(floor.ListedRolls(),
             (QStringList{"A-03-24030101", "A-03-24030102", "A-03-24030103", "A-03-24030104"}));
  }

  // The grid's rows are refilled in place from one list to the next: a list shown over another
  // (more rows, fewer rows, none, a roll picked and the grid scrolled) holds exactly what the
  // same list holds on a terminal that never listed anything, with no row picked and its first
  // row in view.
  void listOverAnotherHoldsOnlyItsOwnCells() {
    // Twelve rolls on A-02's night before: more than the grid shows at once.
    QString extra = RollSql("M103", 1, "2024/03/01", "D", "A-03-24030105", 7);
    for (int i = 1; i <= 12; ++i)
      extra += RollSql(QStringLiteral("M102"), 1, QStringLiteral("2024/02/29"), QStringLiteral("N"),
                       QStringLiteral("A-02-240229%1").arg(i, 2, 10, QLatin1Char('0')), 10 + i);
    auto cells = [](const QTableWidget* grid) {
      QStringList all;
      for (int r = 1; r <= grid->rowCount(); ++r)
        all << GridRow(grid, r).cells().join(QLatin1Char('|'));
      return all;
    };
    // machine, previous shift: A-02's night before (twelve rolls), A-03's day (five), A-01 (none)
    const struct {
      const char* machine;
      bool previous;
    } lists[] = {{"A-02", true}, {"A-03", false}, {"A-01", false}, {"A-02", true}};
    QList<QStringList> fresh;
    for (const auto& l : lists) {
      Floor floor(kDay, extra);
      QVERIFY(floor.Ready());
      QVERIFY(floor.OpenMachine(l.machine));
      QVERIFY(floor.Op().Press(l.previous ? "BTNSBEFORE" : "BTNSNOW"));
      fresh << cells(floor.W().history.SS1);
    }
    QCOMPARE(fresh[0].size(), 12);
    QCOMPARE(fresh[1].size(), 5);
    QCOMPARE(fresh[2].size(), 0);

    Floor floor(kDay, extra);
    QVERIFY(floor.Ready());
    QTableWidget* grid = floor.W().history.SS1;
    for (int k = 0; k < 4; ++k) {
      QVERIFY(floor.OpenMachine(lists[k].machine));
      QVERIFY(floor.Op().Press(lists[k].previous ? "BTNSBEFORE" : "BTNSNOW"));
      QCOMPARE(cells(grid), fresh[k]);
      QCOMPARE(grid->currentRow(), -1);
      QVERIFY(grid->selectedItems().isEmpty());
      QCOMPARE(grid->verticalScrollBar()->value(), 0);
      if (grid->rowCount() == 0) continue;
      // The list scrolled down (once laid out: it scrolls by the pixel, to its last row's
      // bottom) and a roll in view picked before the next list.
      QTRY_COMPARE(grid->verticalScrollBar()->maximum(),
                   qMax(0, grid->verticalHeader()->length() - grid->viewport()->height()));
      if (k == 0) QVERIFY(grid->verticalScrollBar()->maximum() > 0);
      grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
      QVERIFY(floor.Op().PressCell("SS1", grid->rowAt(grid->viewport()->height() / 2) + 1, 1));
      QVERIFY(floor.Op().Press("BTNCAN"));
    }
  }

  // The list paints the pixels Qt's own item delegate paints for the same cells: texts that fit,
  // a worker's name that wraps onto a second line, lots too long for their column (one that
  // wraps at its hyphen, one that cannot wrap), blanks after a lot, numbers right-aligned with
  // their decimals.
  void listPaintsWhatQtsOwnDelegatePaints() {
    Floor floor(kDay,
                QStringLiteral("UPDATE TCFUSER SET EMP_KNAME = '이영희 김철수 박민수' "
                               "WHERE EMP_CODE = 'E3011002';"
                               "UPDATE MK_DAYMAKE SET LOT_NO = 'L2400011201234567', RPM = 1234.56, "
                               "WEIGHT = 1234.5 WHERE ROLL_NUM = 'A-03-24030102';"
                               "UPDATE MK_DAYMAKE SET LOT_NO = 'L24001-03   ' "
                               "WHERE ROLL_NUM = 'A-03-24030103';"
                               "UPDATE MK_DAYMAKE SET LOT_NO = 'L24000112-0123456' "
                               "WHERE ROLL_NUM = 'A-03-24030104';"));
    QVERIFY(floor.Ready());
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().Press("BTNSNOW"));
    QTableWidget* grid = floor.W().history.SS1;
    QCOMPARE(grid->rowCount(), 4);
    // Painted twice: the second paint takes the lines laid out by the first.
    const QImage first = grid->grab().toImage();
    const QImage again = grid->grab().toImage();

    QStyledItemDelegate qts;
    QtsNumericColumn rpm(kListedRpmDecimals), count(kListedCountDecimals),
        weight(kListedWeightDecimals);
    grid->setItemDelegate(&qts);
    grid->setItemDelegateForColumn(kHistRpm - 1, &rpm);
    grid->setItemDelegateForColumn(kHistThisCount - 1, &count);
    grid->setItemDelegateForColumn(kHistWeight - 1, &weight);
    const QImage expected = grid->grab().toImage();
    QCOMPARE(first, expected);
    QCOMPARE(again, expected);
  }

  // Lots up to 25 characters show whole in SS1, so two lots that differ at their end never look
  // alike: on two lines of the cell, in a smaller font for that cell where two lines of the
  // grid's are too narrow, never below a size read at arm's length. The row keeps its height.
  void longLotShowsWhole() {
    const QStringList lots = {QStringLiteral("L24000112-11WW"), QStringLiteral("L24000112-12WW"),
                              QStringLiteral("L24001-02-REDYED-SECOND"),
                              QStringLiteral("MWMW24000112-11WW-MWMWMWM")};
    QString sql;
    for (int r = 0; r < lots.size(); ++r)
      sql +=
          QStringLiteral("UPDATE MK_DAYMAKE SET LOT_NO = '%1' WHERE ROLL_NUM = 'A-03-2403010%2';")
              .arg(lots[r])
              .arg(r + 1);
    Floor floor(kDay, sql);
    QVERIFY(floor.Ready());
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().Press("BTNSNOW"));
    QTableWidget* grid = floor.W().history.SS1;
    QCOMPARE(grid->rowCount(), 4);
    auto* column = dynamic_cast<HistoryLotColumn*>(grid->itemDelegateForColumn(kHistLotNo - 1));
    QVERIFY(column);
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QModelIndex cell = grid->model()->index(r, kHistLotNo - 1);
      const QString lot = cell.data().toString();
      shown << lot;
      const QRect rect = grid->visualRect(cell);
      QCOMPARE(grid->rowHeight(r), grid->verticalHeader()->defaultSectionSize());
      const WholeText shown = column->Shown(lot, grid->font(), rect.size());
      const QFont& font = shown.font;
      QCOMPARE(QString(shown.text).remove(QLatin1Char('\n')), lot);
      QVERIFY2(QFontInfo(font).pixelSize() >= HistoryLotColumn::kMinPixels, qPrintable(lot));
      // Laid out as the item view wraps a cell: at blanks and hyphens only.
      const QRect text = QFontMetrics(font).boundingRect(
          QRect(0, 0, rect.width() - 2 * margin, 1000), Qt::TextWordWrap, shown.text);
      QVERIFY2(text.width() <= rect.width() - 2 * margin && text.height() <= rect.height(),
               qPrintable(QStringLiteral("%1: %2 x %3 in %4 x %5 at %6 px")
                              .arg(lot)
                              .arg(text.width())
                              .arg(text.height())
                              .arg(rect.width() - 2 * margin)
                              .arg(rect.height())
                              .arg(QFontInfo(font).pixelSize())));
    }
    shown.sort();
    QStringList want = lots;
    want.sort();
    QCOMPARE(shown, want);
    if (!qEnvironmentVariableIsEmpty("KT_WRITE_SCREENSHOTS"))
      QVERIFY(
          floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/history-long-lots.png")));
  }

  // The column titles' and row numbers' kept faces are the faces painted in place, each its own
  // (three titles share a width, every number its size): painted and kept from an empty cache,
  // then copied.
  void keptHeaderFacesAreTheFacesPaintedInPlace() {
    Floor floor;
    QVERIFY(floor.Ready());
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().Press("BTNSNOW"));
    QHeaderView* titles = floor.W().history.SS1->horizontalHeader();
    DirectHistoryHeader direct(floor.W().history.SS1);
    direct.setModel(titles->model());
    direct.setFont(titles->font());
    direct.setSectionsClickable(false);
    direct.setGeometry(titles->geometry());
    for (int c = 0; c < titles->count(); ++c) {
      direct.resizeSection(c, titles->sectionSize(c));
      direct.setSectionHidden(c, titles->isSectionHidden(c));
    }
    direct.show();
    QCoreApplication::processEvents();
    const QImage expected = direct.grab().toImage();

    // The row numbers against those of a grid made as SS1 is made, with Qt's own header.
    QTableWidget* grid = floor.W().history.SS1;
    QTableWidget* plain = MakeGrid(grid->parentWidget(), QStringLiteral("plain"), grid->geometry(),
                                   1, grid->rowCount());
    plain->horizontalHeader()->setFixedHeight(grid->horizontalHeader()->height());
    plain->verticalHeader()->setFixedWidth(grid->verticalHeader()->width());
    plain->show();
    QCoreApplication::processEvents();
    const QImage expectedNumbers = plain->verticalHeader()->grab().toImage();

    QPixmapCache::clear();
    QCOMPARE(titles->grab().toImage(), expected);  // painted, kept
    QCOMPARE(titles->grab().toImage(), expected);  // copied
    QCOMPARE(grid->verticalHeader()->grab().toImage(), expectedNumbers);
    QCOMPARE(grid->verticalHeader()->grab().toImage(), expectedNumbers);
  }

  // Every shown title whole in its section at the grid's font: each line within the section's
  // text room, the lines within its height, no word lost, the font still readable.
  void everyTitleShowsWhole() {
    Floor floor;
    QVERIFY(floor.Ready());
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().Press("BTNSNOW"));
    QHeaderView* titles = floor.W().history.SS1->horizontalHeader();
    QStringList shownTitles;
    for (int c = 0; c < titles->count(); ++c) {
      if (titles->isSectionHidden(c)) continue;
      const QString title = titles->model()->headerData(c, Qt::Horizontal).toString();
      const QSize box =
          HistoryHeaderTextBox(*titles, QSize(titles->sectionSize(c), titles->height()));
      const WholeText shown = HistoryHeaderShown(title, titles->font(), box);
      const QFontMetrics metrics(shown.font);
      const QStringList lines = shown.text.split('\n');
      for (const QString& line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= box.width(),
                 qPrintable(QString("\"%1\" %2 px in %3 px")
                                .arg(line)
                                .arg(metrics.horizontalAdvance(line))
                                .arg(box.width())));
      QVERIFY2(lines.size() * metrics.lineSpacing() <= box.height(), qPrintable(shown.text));
      QVERIFY2(QFontInfo(shown.font).pixelSize() >= kHistoryHeaderMinPixels, qPrintable(title));
      QCOMPARE(lines.join(' ').simplified(), title.simplified());
      shownTitles << lines.join(' ');
    }
    QCOMPARE(shownTitles.size(), 7);
    QVERIFY(shownTitles.contains("COUNT"));
    QVERIFY(shownTitles.contains("중량 (Kg) (Weight (Kg))"));
  }

  // A finger dragged over a long list scrolls it and selects nothing; the scroll bar is a
  // finger wide; a tap still opens its roll.
  void listScrollsByFinger() {
    QString sql;
    for (int i = 5; i <= 21; ++i)
      sql += RollSql(QStringLiteral("M103"), 1, QStringLiteral("2024/03/01"), QStringLiteral("D"),
                     QStringLiteral("A-03-240301%1").arg(i, 2, 10, QLatin1Char('0')), 12.5);
    Floor floor(kDay, sql);
    QVERIFY(floor.Ready());
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().Press("BTNSNOW"));
    QTableWidget* list = floor.W().history.SS1;
    QCOMPARE(list->rowCount(), 21);
    QScrollBar* bar = list->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QVERIFY2(bar->width() >= 40, qPrintable(QString::number(bar->width())));
    QCOMPARE(bar->value(), 0);

    // The finger goes down on a row, moves up by 150 px in small steps and lifts.
    QWidget* glass = list->viewport();
    const QPoint from(glass->width() / 2, glass->height() - 40);
    QTest::mousePress(glass, Qt::LeftButton, {}, from);
    for (int dy = 10; dy <= 150; dy += 10) {
      QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(0, dy)),
                       glass->mapToGlobal(QPointF(from - QPoint(0, dy))), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(glass, &move);
      QTest::qWait(20);  // the drag's pace, for the scroller's reading of speed
    }
    QTest::mouseRelease(glass, Qt::LeftButton, {}, from - QPoint(0, 150));
    QTRY_VERIFY(bar->value() > 0);
    if (!qEnvironmentVariable("KT_WRITE_SCREENSHOTS").isEmpty()) {
      QTRY_COMPARE(QScroller::scroller(glass)->state(), QScroller::Inactive);
      QVERIFY(
          floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/history-scrolled.png")));
    }
    QCOMPARE(kt::test::VisiblePanels(floor.W()), QStringList{"SP6"});
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(floor.State().EntryOpen, false);
  }

  // A touched row opens the roll on SP4 with the modify bar; the inspection room follows the
  // roll's code, anything but 01..03 being room 4. The idle return waits and the scale leaves
  // the saved weight alone while the roll is open; BTNBEFORE returns to the board.
  void rowOpensTheRoll() {
    Floor floor(
        kDay,
        QStringLiteral("UPDATE MK_DAYMAKE SET IPT_CODE = '03' WHERE ROLL_NUM = 'A-03-24030101';"
                       "UPDATE MK_DAYMAKE SET IPT_CODE = '' WHERE ROLL_NUM = 'A-03-24030102';"
                       "UPDATE MK_DAYMAKE SET IPT_CODE = '05' WHERE ROLL_NUM = 'A-03-24030103';"));
    QVERIFY(floor.Ready());
    TerminalWidgets& w = floor.W();
    QVERIFY(floor.OpenMachine("A-03"));
    const struct {
      const char* roll;
      int room;
    } rooms[] = {
        {"A-03-24030101", 3}, {"A-03-24030102", 4}, {"A-03-24030103", 4}, {"A-03-24030104", 2}};
    for (const auto& r : rooms) {
      QVERIFY(floor.Op().OpenListedRoll(r.roll));
      QVERIFY2(w.entry.OPTIPT[r.room]->isChecked(), r.roll);
      QVERIFY(floor.Op().Press("BTNCAN"));
      QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    }

    QVERIFY(floor.Op().OpenListedRoll("A-03-24030104"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QVERIFY(w.entry.SPINS->isHidden());
    QVERIFY(w.entry.SPUP->isVisible());
    QCOMPARE(floor.State().EntryOpen, true);
    QCOMPARE(floor.State().Draft.HistRow, w.history.SS1->currentRow() + 1);
    const QStringList shown{
        w.entry.LBLSNAME->text(),      w.entry.LBLMAKEDATE->text(), w.entry.LBLWORKER->text(),
        w.entry.LBLRPM->text(),        w.entry.LBLLOT_NO->text(),   w.entry.LBLPASS_COM->text(),
        w.entry.LBLROLL_COUNT->text(), w.entry.LBLROLL_NO->text(),  w.entry.LBLWEIGHT->text()};
    QCOMPARE(shown, (QStringList{"[ST-200] 폴리 양면 40수 - 레드", "2024/03/01 (Day)", "이영희",
                                 "22", "L24002-01", "성원가공", "2", "A-03-24030104", "19.80"}));

    // The scale's reading is received but held back; the idle minute does not count.
    QVERIFY(floor.Scale().write("ST,GS,+  12.35kg\r"));
    QTRY_VERIFY(QString::fromStdString(floor.Window().Scale().ScaleLine()).contains("12.35kg"));
    kt::test::Tick(floor.Window(), 200);
    QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
    QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("19.80"));

    QVERIFY(floor.Op().Press("BTNCAN"));
    QVERIFY(floor.Op().Press("BTNSNOW"));
    QVERIFY(floor.Op().Press("BTNBEFORE"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP3"});
    QCOMPARE(floor.State().EntryOpen, false);
  }

  // BTNMOD: the question, then both updates in one transaction, the completion and home; a No,
  // a count typed with the comma key, or a roll another terminal has deleted change nothing and
  // leave the roll open. The corrected lot, worker and count make the label on the roll wrong:
  // the terminal offers to print it again, and Yes prints it as the reprint does.
  // The roll is opened from the listed shift, whose statement switches the server's NOCOUNT on
  // for the session: the deleted roll must still be noticed by its count of 0 rows.
  void modify_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<bool>("goneMeanwhile");
    QTest::addColumn<QString>("outcome");  // the text of the box after the question; none on a No
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("printAgain");  // the answer to the label question after the update
    QTest::newRow("yes, label printed again") << true << false << false << kUpdated << true << true;
    QTest::newRow("yes, label left") << true << false << false << kUpdated << true << false;
    QTest::newRow("no") << false << false << false << QString() << false << false;
    QTest::newRow("count with the comma key")
        << true << true << false << kUpdateFailed << false << false;
    QTest::newRow("deleted by another terminal meanwhile")
        << true << false << true << kUpdateFailed << false << false;
  }

  void modify() {
    QFETCH(bool, yes);
    QFETCH(bool, comma);
    QFETCH(bool, goneMeanwhile);
    QFETCH(QString, outcome);
    QFETCH(bool, stored);
    QFETCH(bool, printAgain);
    Floor floor;
    QVERIFY(floor.Ready());
    floor.Window().Timer1().stop();  // the idle count below is the handlers', not the clock's
    TerminalWidgets& w = floor.W();
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().OpenListedRoll("A-03-24030103"));
    QVERIFY(floor.TypeRollCount(comma ? std::initializer_list<int>{1, 2, 13}
                                      : std::initializer_list<int>{1, 2}));
    QCOMPARE(w.entry.LBLROLL_COUNT->text(), comma ? QStringLiteral("12, ") : QStringLiteral("12"));
    QVERIFY(floor.Op().Press("OPTIPT(3)"));
    floor.ChooseLot("L24001-05", "성원가공");
    floor.ChooseWorker("E3011001", "김철수");
    if (goneMeanwhile)
      QVERIFY(floor.Other().Run("DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030103'"));
    const QString rollsBefore = floor.Other().Text(kRollsOfA03);
    const QString orderBefore = floor.Other().Text(kOrder1OfA03);

    floor.Boxes().Expect({"Update", kAskUpdate, yes ? QMessageBox::Yes : QMessageBox::No,
                          QMessageBox::Warning, kYesNo});
    if (!outcome.isEmpty())
      floor.Boxes().Expect({"Update", outcome, QMessageBox::Ok,
                            stored ? QMessageBox::Information : QMessageBox::Warning, kOk});
    if (stored)
      floor.Boxes().Expect({"Question", kAskReprint,
                            printAgain ? QMessageBox::Yes : QMessageBox::No, QMessageBox::Question,
                            kYesNo});
    floor.State().IdleMs = 4000;
    QVERIFY(floor.Op().Press("BTNMOD"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(floor.State().IdleMs, 0);
    QCOMPARE(floor.State().EntryOpen, false);
    if (!stored) {
      QCOMPARE(floor.Other().Text(kRollsOfA03), rollsBefore);
      QCOMPARE(floor.Other().Text(kOrder1OfA03), orderBefore);
      QCOMPARE(VisiblePanels(w), QStringList{"SP4"});
      QVERIFY(w.entry.SPUP->isVisible());
      return;
    }
    QCOMPARE(floor.Other().Text(kRollsOfA03),
             QStringLiteral("A-03-24030101|01|L24001-02|동진염색|1|E3011001 / "
                            "A-03-24030102|01|L24001-02|동진염색|1|E3011001 / "
                            "A-03-24030103|03|L24001-05|성원가공|12|E3011001 / "
                            "A-03-24030104|02|L24002-01|성원가공|2|E3011002"));
    QCOMPARE(floor.Other().Text(kOrder1OfA03), QStringLiteral("03|L24001-05|성원가공|E3011001"));
    QCOMPARE(VisiblePanels(w), QStringList{"SP1"});
    QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("0.0"));
    QCOMPARE(floor.Pdfs(), printAgain ? QStringList{"A-03-24030103.pdf"} : QStringList{});
    if (printAgain) {
      // The label printed again carries the corrected lot.
      QProcess text;
      text.start(QStringLiteral("pdftotext"),
                 {QDir(floor.LabelDir()).filePath(QStringLiteral("A-03-24030103.pdf")),
                  QStringLiteral("-")});
      QVERIFY(text.waitForFinished(60000));
      QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains("L24001-05"));
    }
  }

  // Only the inspection room corrected: the label on the roll still tells the roll, so nothing
  // is asked after the completion.
  void modifyThatKeepsTheLabelAsksNothingMore() {
    Floor floor;
    QVERIFY(floor.Ready());
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().OpenListedRoll("A-03-24030103"));
    QVERIFY(floor.Op().Press("OPTIPT(3)"));
    floor.Boxes().Expect({"Update", kAskUpdate, QMessageBox::Yes, QMessageBox::Warning, kYesNo});
    floor.Boxes().Expect({"Update", kUpdated, QMessageBox::Ok, QMessageBox::Information, kOk});
    QVERIFY(floor.Op().Press("BTNMOD"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(VisiblePanels(floor.W()), QStringList{"SP1"});
    QVERIFY(floor.Pdfs().isEmpty());
  }

  // BTNDEL takes exactly the roll that was listed, also after another lot was chosen on the
  // panel; the other rolls keep their numbers. A roll already gone is a delete error. (Listed
  // first, as the modify: the count must survive the history's NOCOUNT.)
  void remove_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("lotChosen");
    QTest::addColumn<bool>("goneMeanwhile");
    QTest::addColumn<QString>("outcome");  // the text of the box after the question; none on a No
    QTest::addColumn<QString>("rollsAfter");
    const QString others = "A-03-24030101 / A-03-24030103 / A-03-24030104";
    const QString all = "A-03-24030101 / A-03-24030102 / A-03-24030103 / A-03-24030104";
    QTest::newRow("yes") << true << false << false << kDeleted << others;
    QTest::newRow("no") << false << false << false << QString() << all;
    QTest::newRow("after another lot was chosen") << true << true << false << kDeleted << others;
    QTest::newRow("deleted by another terminal meanwhile")
        << true << false << true << kDeleteFailed << others;
  }

  void remove() {
    QFETCH(bool, yes);
    QFETCH(bool, lotChosen);
    QFETCH(bool, goneMeanwhile);
    QFETCH(QString, outcome);
    QFETCH(QString, rollsAfter);
    Floor floor;
    QVERIFY(floor.Ready());
    floor.Window().Timer1().stop();  // the idle count below is the handlers', not the clock's
    TerminalWidgets& w = floor.W();
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().OpenListedRoll("A-03-24030102"));
    if (lotChosen) floor.ChooseLot("L24001-05", "동진염색");
    if (goneMeanwhile)
      QVERIFY(floor.Other().Run("DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030102'"));

    const bool deleted = outcome == kDeleted;
    floor.Boxes().Expect({"Delete", kAskDelete, yes ? QMessageBox::Yes : QMessageBox::No,
                          QMessageBox::Warning, kYesNo});
    if (!outcome.isEmpty())
      floor.Boxes().Expect({"Delete", outcome, QMessageBox::Ok,
                            deleted ? QMessageBox::Information : QMessageBox::Warning, kOk});
    floor.State().IdleMs = 4000;
    QVERIFY(floor.Op().Press("BTNDEL"));
    QVERIFY(floor.Boxes().VerifyAllShown());
    QCOMPARE(floor.State().IdleMs, 0);
    QCOMPARE(floor.State().EntryOpen, false);
    QCOMPARE(floor.Other().Text(
                 QStringLiteral("SELECT ROLL_NUM FROM MK_DAYMAKE WHERE MACH_CODE = 'M103' "
                                "AND JOB_DATE = '2024/03/01' ORDER BY ROLL_NUM")),
             rollsAfter);
    QCOMPARE(VisiblePanels(w), QStringList{deleted ? "SP1" : "SP4"});
    if (deleted) QCOMPARE(w.entry.LBLWEIGHT->text(), QStringLiteral("0.0"));
  }

  // Screenshot of the panel with the fixture's rolls, for a look by eye.
  void screenshot() {
    const QString dir = qEnvironmentVariable("KT_WRITE_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("KT_WRITE_SCREENSHOTS not set");
    // Lots of the demo's longest shape that differ only at the end, and a whole-kilogram roll:
    // the list shows each lot whole, an opened roll its weight as the list does.
    Floor floor(kDay,
                QStringLiteral("UPDATE MK_DAYMAKE SET LOT_NO = 'L24000112-01' WHERE ROLL_NUM IN "
                               "('A-03-24030101', 'A-03-24030102');"
                               "UPDATE MK_DAYMAKE SET LOT_NO = 'L24000112-11', WEIGHT = 27 "
                               "WHERE ROLL_NUM = 'A-03-24030103';"));
    QVERIFY(floor.Ready());
    QVERIFY(floor.OpenMachine("A-03"));
    QVERIFY(floor.Op().Press("BTNSNOW"));
    QVERIFY(floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/history.png")));
    QVERIFY(floor.Op().Press("BTNBEFORE"));
    QVERIFY(floor.Op().Press("BTNSBEFORE"));
    QVERIFY(floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/history-last.png")));
    QVERIFY(floor.Op().Press("BTNBEFORE"));
    QVERIFY(floor.Op().OpenListedRoll("A-03-24030103"));
    QCOMPARE(floor.W().entry.LBLWEIGHT->text(), QStringLiteral("27.00"));
    QVERIFY(floor.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/modify.png")));
  }
};

QTEST_MAIN(RollHistoryTest)
#include "test_roll_history.moc"
