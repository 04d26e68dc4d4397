// The inquiry window FJFQ0107 on the fixture plant (db/fixture.sql, inquiry date 2024/03/01),
// driven by an operator: its controls and start values, the progress query with its subtotal rows
// and totals, the line that says nothing matched, the failures of the query, the keyboard,
// closing, and opening it from the terminal's LBLDATE1 over the terminal, with its print preview
// over it, on a screen of the plant's size.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "gui/support/InquiryFixture.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/PlantTerminal.h"
#include "gui/support/ProgressGridCells.h"
#include "gui/support/SqlTraceFile.h"
#include "gui/support/TerminalFixture.h"
#include "inquiry/InquiryStatements.h"
#include "inquiry/gui/InquiryOpener.h"
#include "inquiry/gui/ProgressGrid.h"
#include "inquiry/gui/ProgressGridView.h"
#include "inquiry/gui/WholeFigure.h"
#include "print/gui/ReportViewWindow.h"
#include "widgets/TerminalStyle.h"

using namespace kt;
using kt::test::InquiryFixture;
using kt::test::OperatorDriver;
using kt::test::ProgressGridCells;

namespace {

QString Cell(const ProgressGrid* ss, int row, int col) {
  const auto item = ProgressGridCells(ss).item(row - 1, col - 1);
  return item ? item->text() : QString();
}

// The grid's rows as "D" for data and the level text for subtotal rows.
QStringList Kinds(const ProgressGrid* ss) {
  QStringList kinds;
  for (int r = 1; r <= ProgressGridCells(ss).rowCount(); ++r) {
    const QString label = Cell(ss, r, 9) == QStringLiteral("계")     ? Cell(ss, r, 9)
                          : Cell(ss, r, 3) == QStringLiteral("소계") ? Cell(ss, r, 3)
                          : Cell(ss, r, 2) == QStringLiteral("합계") ? Cell(ss, r, 2)
                                                                     : QStringLiteral("D");
    kinds << label;
  }
  return kinds;
}

QStringList Totals(InquiryWidgets& w) {
  QStringList t;
  for (QLabel* l : w.TotalLabels()) t << l->text() + (ForeColor(l) == 0xFF ? "(red)" : "");
  return t;
}

// The columns of `image` that hold ink (anything not the label's white), left and right; -1, -1
// for none.
std::pair<int, int> InkColumns(const QImage& image) {
  int left = -1, right = -1;
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 160) {
        if (left < 0) left = x;
        right = x;
        break;
      }
  return {left, right};
}

// How wide `text` is in ink at `font`, drawn with room to spare.
int InkWidth(const QFont& font, const QString& text) {
  QImage image(QFontMetrics(font).horizontalAdvance(text) + 40, QFontMetrics(font).height() + 8,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(20, QFontMetrics(font).ascent() + 4, text);
  p.end();
  const auto [left, right] = InkColumns(image);
  return right - left;
}

QString GoldenStatement(const QString& name) {
  QFile f(QStringLiteral(KT_SOURCE_DIR "/tests/fixtures/statements/") + name +
          QStringLiteral(".sql"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The customer (and the style) typed in by the operator, then 조회.
bool QueryCustomer(OperatorDriver& op, const QString& name, const QString& style = {}) {
  if (!op.TypeInto("txtCust_NAME", name) || !op.Key(Qt::Key_Return)) return false;
  if (!style.isEmpty() && (!op.TypeInto("TXTSTYLE_NO", style) || !op.Key(Qt::Key_Return)))
    return false;
  return op.Press("BTNQUERY");
}

// A new text typed over the box's text.
bool Retype(OperatorDriver& op, const QString& box, const QString& text) {
  return op.Press(box) && op.Key(Qt::Key_A, Qt::ControlModifier) && op.Key(Qt::Key_Backspace) &&
         op.Type(text);
}

QString ShotPath(const char* name) {
  return QStringLiteral(KT_SOURCE_DIR "/docs/") + QLatin1String(name) + QStringLiteral(".png");
}
bool Shots() { return !qgetenv("KT_WRITE_SCREENSHOTS").isEmpty(); }

// The top-level window named `name` on screen.
QWidget* ShownWindow(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == name && top->isVisible()) return top;
  return nullptr;
}

}  // namespace

class InquiryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithItsControlsAndStartValues() {
    InquiryFixture f;
    QVERIFY(f.ok());
    InquiryWindow& win = f.Window();
    InquiryWidgets& w = f.W();

    QCOMPARE(win.objectName(), QStringLiteral("FJFQ0107"));
    QCOMPARE(win.windowTitle(), QStringLiteral("거래처 일일 소요량 통보일지"));
    QCOMPARE(win.size(), QSize(1016, 730));
    QVERIFY(win.isWindow() && !win.isModal() && !win.parentWidget());
    QCOMPARE(BackColor(&win), VbColor(0xE0E0E0));

    // The controls of the layout by name and kind, at their places.
    for (const char* name :
         {"lTitle1", "lTitle2", "lTitle10", "lTitle4", "lTitle13", "lTitle9", "lTitle3", "lTitle7",
          "lTitle5", "lTitle6", "lTitle8", "lblTALLOC", "lblTDCHUL", "lblTTCHUL", "lblTJAN",
          "Label2(0)", "Label2(1)", "Label2(2)", "Image2"})
      QVERIFY2(win.findChild<QLabel*>(name), name);
    for (const char* name : {"CBOTG_NAME", "CBOTG_CODE", "CBOGUBUN"})
      QVERIFY2(win.findChild<QComboBox*>(name), name);
    for (const char* name : {"txtCHIM_CNT", "txtCust_NAME", "TxtCust_CODE", "TXTBUY_NAME",
                             "TXTBUY_CODE", "TXTSTYLE_NO", "TXTPO_NO"})
      QVERIFY2(win.findChild<QLineEdit*>(name), name);
    for (const char* name : {"xPanel1", "xPanel2", "xPanel3", "Shape1(0)", "Shape1(3)"})
      QVERIFY2(win.findChild<QFrame*>(name), name);
    QVERIFY(win.findChild<QDateEdit*>("NOWDate"));
    QCOMPARE(w.lTitle1->text(), QStringLiteral("일  자"));
    QCOMPARE(w.lTitle10->text(), QStringLiteral("침  수"));
    QCOMPARE(w.BTNQUERY->text(), QStringLiteral("조회 (Search)"));
    QCOMPARE(w.BTNEXIT->text(), QStringLiteral("닫기 (Close)"));
    QCOMPARE(w.BTNQUERY->geometry(), Twips(11565, 495, 1515, 435));
    QCOMPARE(w.BTNEXIT->geometry(), Twips(13320, 495, 1515, 435));
    QCOMPARE(w.TXTSTYLE_NO->geometry(), Twips(8295, 795, 3000, 300));
    QCOMPARE(w.SS->geometry(), Twips(90, 630, 14970, 8895));
    QCOMPARE(w.xPanel3->geometry(), Twips(4800, 4125, 5640, 2760));
    QCOMPARE(w.Label2[0]->text(), QStringLiteral("조회중입니다."));
    QCOMPARE(w.Label2[1]->text(), QStringLiteral("잠시만 기다려 주십시오."));
    QCOMPARE(w.Label2[2]->text(), QStringLiteral("Korvane"));

    // The two office buttons sit clear of every other control of the condition bar.
    for (QPushButton* added : {w.BTNEXCEL, w.BTNPRINT})
      for (QWidget* other :
           w.xPanel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != added && !other->isHidden())
          QVERIFY2(!added->geometry().intersects(other->geometry()),
                   qPrintable(other->objectName()));

    // Hidden code boxes in pale yellow; lookup buttons in the three search boxes.
    for (QLineEdit* code : {w.TxtCust_CODE, w.TXTBUY_CODE, w.TXTPO_NO}) {
      QVERIFY(code->isHidden());
      QCOMPARE(BackColor(code), VbColor(0xC0FFFF));
    }
    QVERIFY(w.CBOTG_CODE->isHidden());
    for (QToolButton* b : {w.BTNCUST_FIND, w.BTNBUY_FIND, w.BTNSTYLE_FIND}) QVERIFY(b->isVisible());

    // A Korean monospaced face stands in for 굴림체.
    const QFontInfo face(w.SS->font());
    QCOMPARE(face.family(), QStringLiteral("NanumGothicCoding"));
    QVERIFY(QFontMetrics(w.SS->font()).inFont(QChar(u'잔')));

    // sbForm_Default: today's date, the lists, no progress choice, totals 0.0 in black,
    // one empty grid row, busy notice hidden.
    QCOMPARE(w.NOWDate->text(), QStringLiteral("2024/03/01"));
    QCOMPARE(w.txtCHIM_CNT->text(), QStringLiteral("0"));
    QStringList names, codes, progress;
    for (int i = 0; i < w.CBOTG_NAME->count(); ++i) names << w.CBOTG_NAME->itemText(i);
    for (int i = 0; i < w.CBOTG_CODE->count(); ++i) codes << w.CBOTG_CODE->itemText(i);
    for (int i = 0; i < w.CBOGUBUN->count(); ++i) progress << w.CBOGUBUN->itemText(i);
    QCOMPARE(names, (QStringList{"", "싱글", "양면", "쭈리"}));
    QCOMPARE(codes, (QStringList{"", "T1", "T2", "T3"}));
    QCOMPARE(progress, (QStringList{"", "진행", "미진행", "보류"}));
    QCOMPARE(w.CBOGUBUN->currentIndex(), -1);
    QCOMPARE(Totals(w), (QStringList{"0.0", "0.0", "0.0", "0.0"}));
    QCOMPARE(ProgressGridCells(w.SS).rowCount(), 1);
    QVERIFY(w.xPanel3->isHidden());
    QVERIFY(w.LBLNOMATCH->isHidden());

    // The grid's columns: headers, hidden ones, numbers right-aligned.
    QCOMPARE(ProgressGridCells(w.SS).columnCount(), 20);
    QCOMPARE(ProgressGridCells(w.SS).horizontalHeaderItem(1)->text(), QStringLiteral("거래처"));
    QCOMPARE(ProgressGridCells(w.SS).horizontalHeaderItem(14)->text(), QStringLiteral("전달사항"));
    QList<int> hidden;
    for (int c = 1; c <= 20; ++c)
      if (w.SS->isColumnHidden(c - 1)) hidden << c;
    QCOMPARE(hidden, (QList<int>{1, 8, 16, 17, 19, 20}));
    QVERIFY(w.SS->columnWidth(4) > w.SS->columnWidth(1));  // 16.0 against 6.0 units
  }

  void textileGroupListsKeepTheSamePosition() {
    InquiryFixture f;
    QVERIFY(f.ok());
    OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(op.Choose("CBOTG_NAME", "양면"));
    QCOMPARE(w.CBOTG_CODE->currentText(), QStringLiteral("T2"));
    w.CBOTG_CODE->setCurrentIndex(3);  // the hidden list leads the other way too
    QCOMPARE(w.CBOTG_NAME->currentText(), QStringLiteral("쭈리"));
    QVERIFY(op.Choose("CBOTG_NAME", ""));  // the blank entry means every group
    QCOMPARE(w.CBOTG_CODE->currentIndex(), 0);
    QCOMPARE(w.CBOTG_CODE->currentText(), QString());

    // Defaults again: customer and style go, buyer and needle count stay.
    QVERIFY(op.TypeInto("TXTBUY_NAME", "NIKE") && op.Key(Qt::Key_Return));
    QVERIFY(Retype(op, "txtCHIM_CNT", "24"));
    QVERIFY(op.TypeInto("txtCust_NAME", "한솔섬유") && op.Key(Qt::Key_Return));
    QVERIFY(op.TypeInto("TXTSTYLE_NO", "ST-100") && op.Key(Qt::Key_Return));
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P24001"));
    QVERIFY(op.Choose("CBOGUBUN", "미진행"));
    f.Window().sbForm_Default();
    QCOMPARE(w.TXTBUY_CODE->text(), QStringLiteral("B01"));
    QCOMPARE(w.TXTBUY_NAME->text(), QStringLiteral("NIKE"));
    QCOMPARE(w.txtCHIM_CNT->text(), QStringLiteral("24"));
    for (QLineEdit* gone : {w.txtCust_NAME, w.TxtCust_CODE, w.TXTSTYLE_NO, w.TXTPO_NO})
      QVERIFY(gone->text().isEmpty());
    QCOMPARE(w.CBOGUBUN->currentIndex(), -1);
  }

  void theWindowSendsTheStatementOfTheGoldenFile() {
    InquiryFixture f;
    QVERIFY(f.ok());
    OperatorDriver& op = f.Op();
    test::SqlTraceFile trace;
    QVERIFY(Retype(op, "txtCHIM_CNT", ""));  // an empty needle count goes as 0
    QVERIFY(QueryCustomer(op, "한솔섬유"));
    QVERIFY(!trace.Statements().isEmpty());
    QCOMPARE(trace.Statements().last(), GoldenStatement(QStringLiteral("progress")) + "\n");
    // Thousands separators of the box never reach the statement; the blank progress entry is 0.
    QVERIFY(Retype(op, "txtCHIM_CNT", "1024") && op.Key(Qt::Key_Tab));
    QCOMPARE(f.W().txtCHIM_CNT->text(), QStringLiteral("1,024"));
    QVERIFY(op.Choose("CBOGUBUN", ""));
    QVERIFY(op.Press("BTNQUERY"));
    const QString text = trace.Statements().last();
    QVERIFY(text.contains(" '0', \r\n"));
    QVERIFY(text.contains("\r\n  1024, \r\n"));
  }

  void queryFillsTheGridWithSubtotalRowsAndTotals() {
    InquiryFixture f;
    QVERIFY(f.ok());
    OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(QueryCustomer(op, "한솔섬유"));

    ProgressGrid* ss = w.SS;
    const ProgressGridCells cells(ss);
    QCOMPARE(Kinds(ss), (QStringList{"D", "D", "계", "D", "D", "D", "D", "계", "D", "계", "소계",
                                     "D", "계", "소계", "합계"}));
    // A data row as the procedure returned it, amounts with one decimal and separators.
    QCOMPARE(Cell(ss, 1, 2), QStringLiteral("한솔섬유"));
    QCOMPARE(Cell(ss, 1, 5), QStringLiteral("면스판 싱글 30수"));
    QCOMPARE(Cell(ss, 1, 10), QStringLiteral("1,000.0"));
    QCOMPARE(Cell(ss, 2, 11), QStringLiteral("50.5"));
    QCOMPARE(Cell(ss, 1, 15), QStringLiteral("검사 철저"));
    QCOMPARE(cells.item(0, 9)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(ss->rowHeight(0), kProgressDataRowPx);
    QCOMPARE(ss->rowHeight(2), kProgressDefaultRowPx);

    // "계" of the first fabric item: keys copied, label in column 9, grey 240 from there on with
    // blue text, the key block centred.
    QCOMPARE(Cell(ss, 3, 1), QStringLiteral("0001"));
    QCOMPARE(Cell(ss, 3, 3), QString());
    QCOMPARE(Cell(ss, 3, 4), QStringLiteral("ST-100"));
    QCOMPARE(Cell(ss, 3, 7), QStringLiteral("2024/03/15"));
    QCOMPARE(Cell(ss, 3, 10), QStringLiteral("1,800.0"));
    QCOMPARE(Cell(ss, 3, 13), QStringLiteral("1,399.5"));
    QCOMPARE(cells.item(2, 8)->background().color(), QColor(240, 240, 240));
    QCOMPARE(cells.item(2, 19)->foreground().color(), QColor(0, 0, 250));
    QVERIFY(!cells.item(2, 7) || cells.item(2, 7)->background().style() == Qt::NoBrush);
    QCOMPARE(cells.item(2, 0)->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(cells.item(10, 2)->background().color(), QColor(230, 230, 230));  // 소계
    QCOMPARE(Cell(ss, 11, 10), QStringLiteral("3,900.0"));
    QCOMPARE(cells.item(14, 1)->background().color(), QColor(220, 220, 220));  // 합계
    QCOMPARE(Cell(ss, 15, 10), QStringLiteral("3,930.0"));

    // Notes merged over the first two fabric items; the single-row and the last ones are not.
    QCOMPARE(ss->rowSpan(0, 14), 2);
    QCOMPARE(ss->rowSpan(3, 14), 4);
    QCOMPARE(ss->rowSpan(8, 14), 1);
    QCOMPARE(ss->rowSpan(11, 14), 1);

    QCOMPARE(Totals(w), (QStringList{"3,930.0", "200.5", "400.5", "3,529.5"}));
    QVERIFY(w.xPanel3->isHidden());
    QVERIFY(w.LBLNOMATCH->isHidden());
    QVERIFY(ss->hasFocus());
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Nothing found: one empty row, totals back to 0.0, and a line beside the totals says so
    // (no box: the office runs query after query).
    QVERIFY(Retype(op, "txtCHIM_CNT", "99"));
    QVERIFY(op.Press("BTNQUERY"));
    QCOMPARE(cells.rowCount(), 1);
    QCOMPARE(Cell(ss, 1, 2), QString());
    QCOMPARE(Totals(w), (QStringList{"0.0", "0.0", "0.0", "0.0"}));
    QVERIFY(w.LBLNOMATCH->isVisible());
    QCOMPARE(w.LBLNOMATCH->text(), QStringLiteral("조회된 자료가 없습니다. (No rows matched.)"));
    const QRect line = w.LBLNOMATCH->geometry();
    QVERIFY(line.right() < w.lTitle7->geometry().left());  // beside the totals, clear of them
    QCOMPARE(line.center().y(), w.lTitle7->geometry().center().y());
    QVERIFY(QFontMetrics(w.LBLNOMATCH->font()).horizontalAdvance(w.LBLNOMATCH->text()) <=
            line.width());
    if (Shots()) QVERIFY(f.Window().grab().save(ShotPath("inquiry-nothing-matched")));

    QVERIFY(Retype(op, "txtCHIM_CNT", "24"));
    QVERIFY(op.Press("BTNQUERY"));
    QVERIFY(w.LBLNOMATCH->isHidden());
  }

  void negativeTotalIsRedUntilALaterQuery() {
    InquiryFixture f;
    QVERIFY(f.ok());
    OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(QueryCustomer(op, "태광산업", "ST-200"));  // 650 shipped of 600 ordered
    QCOMPARE(Totals(w), (QStringList{"600.0", "0.0", "650.0", "-50.0(red)"}));
    QVERIFY(op.TypeInto("TXTSTYLE_NO", "ST-500") && op.Key(Qt::Key_Return));
    QVERIFY(op.Press("BTNQUERY"));
    QCOMPARE(Totals(w), (QStringList{"100.0", "0.0", "0.0", "100.0"}));
  }

  // 21,000,000 ordered and 133,333,332.7 shipped showed the remainder as "112,333,332.7" in red,
  // its minus sign clipped; 1,234,567,890.5 as "234,567,890.5". Each total shows whole, in a
  // smaller font where its label is too narrow: its text is the figure, the figure's advance
  // fits the label, and the grab holds as much ink as the figure drawn with room to spare, none
  // of it on the label's edge.
  void aTotalIsShownWholeOrNotAtAll() {
    const struct {
      const char* sql;
      QStringList totals;
    } cases[] = {
        {"UPDATE MK_WS_PATTERN SET ORDER_KG = 21000000 WHERE PO_NO = 'P24002';"
         "UPDATE MK_SHIPMENT SET OUT_KG = 133333332.7 WHERE PO_NO = 'P24002';",
         {"21,000,000.0", "0.0", "133,333,332.7", "-112,333,332.7(red)"}},
        {"UPDATE MK_WS_PATTERN SET ORDER_KG = 1234567890.5 WHERE PO_NO = 'P24002';"
         "UPDATE MK_SHIPMENT SET OUT_KG = 0 WHERE PO_NO = 'P24002';",
         {"1,234,567,890.5", "0.0", "0.0", "1,234,567,890.5"}},
    };
    for (const auto& c : cases) {
      InquiryFixture f(QString::fromUtf8(c.sql));
      QVERIFY(f.ok());
      InquiryWidgets& w = f.W();
      QVERIFY(QueryCustomer(f.Op(), "태광산업", "ST-200"));
      QCOMPARE(Totals(w), c.totals);
      for (QLabel* label : w.TotalLabels()) {
        const QString figure = label->text();
        const int room = label->contentsRect().width() - label->indent();
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(figure) <= room, qPrintable(figure));
        QVERIFY(label->font().pointSizeF() >= kSmallestFigurePt);
        const QImage shot = label->grab().toImage();
        const auto [left, right] = InkColumns(shot);
        QVERIFY2(left > 0 && right < shot.width() - 1, qPrintable(figure));
        QVERIFY2(std::abs((right - left) - InkWidth(label->font(), figure)) <= 2,
                 qPrintable(QStringLiteral("%1: %2 in the label, %3 whole")
                                .arg(figure)
                                .arg(right - left)
                                .arg(InkWidth(label->font(), figure))));
      }
      // Only a figure that needs it is made smaller.
      QCOMPARE(w.lblTDCHUL->font().pointSizeF(), 9.0);
    }
  }

  void aQueryTheServerRefusesKeepsTheGrid() {
    InquiryFixture f;
    QVERIFY(f.ok());
    OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(QueryCustomer(op, "태광산업", "ST-200"));
    QCOMPARE(ProgressGridCells(w.SS).rowCount(), 4);
    QVERIFY(f.Plant().Run("DROP TABLE MK_SHIPMENT;"));
    f.Boxes().Expect({"서버 오류",
                      "서버와의 연결이 원활하지 않습니다.  관리자에게 문의 하십시오.     ",
                      QMessageBox::Ok, QMessageBox::Critical});
    QVERIFY(op.Press("BTNQUERY"));
    QVERIFY(f.Boxes().VerifyAllShown());
    QCOMPARE(ProgressGridCells(w.SS).rowCount(), 4);
    QCOMPARE(Cell(w.SS, 1, 13), QStringLiteral("-50.0"));
    QCOMPARE(Totals(w).last(), QStringLiteral("-50.0(red)"));
    QVERIFY(w.xPanel3->isHidden());
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void aResultItCannotReadKeepsTheRowsSoFar() {
    InquiryFixture f(QStringLiteral(
        "UPDATE MK_WS_PATTERN SET ORDER_KG = 'abc' WHERE PO_NO = 'P24001' AND WS_SERL = 2 AND NAME_NO = 2;"));
    QVERIFY(f.ok());
    InquiryWidgets& w = f.W();
    OperatorDriver& op = f.Op();
    f.Boxes().Expect({"자료 관리",
                      "숫자가 아닌 값입니다: 오더량 'abc'\r\n\r\nNot a number: 오더량 'abc'",
                      QMessageBox::Ok, QMessageBox::Warning});
    QVERIFY(QueryCustomer(f.Op(), "한솔섬유"));
    QVERIFY(f.Boxes().VerifyAllShown());
    QCOMPARE(Kinds(w.SS), (QStringList{"D", "D", "계", "D", "D"}));
    QCOMPARE(Cell(w.SS, 5, 10), QStringLiteral("abc"));
    QCOMPARE(Totals(w), (QStringList{"0.0", "0.0", "0.0", "0.0"}));
    QVERIFY(w.xPanel3->isHidden());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The rows so far are not a report: no workbook, no print, until a query completes.
    QVERIFY(!w.BTNEXCEL->isEnabled());
    QVERIFY(!w.BTNPRINT->isEnabled());
    QVERIFY(Retype(op, "txtCust_NAME", "태광산업"));
    QVERIFY(op.Press("BTNQUERY"));
    QVERIFY(w.BTNEXCEL->isEnabled());
    QVERIFY(w.BTNPRINT->isEnabled());
  }

  void enterMovesOnExceptInTheGrid() {
    InquiryFixture f;
    QVERIFY(f.ok());
    OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(op.Press("NOWDate"));
    const QList<QWidget*> road{w.NOWDate, w.CBOTG_NAME, w.txtCHIM_CNT, w.CBOGUBUN, w.txtCust_NAME};
    for (int i = 1; i < road.size(); ++i) {
      QVERIFY(op.Key(Qt::Key_Return));
      QCOMPARE(QApplication::focusWidget(), road[i]);
    }
    QCOMPARE(w.txtCHIM_CNT->text(), QStringLiteral("0"));  // Enter is not typed
    QVERIFY(op.Press("SS"));
    QVERIFY(op.Key(Qt::Key_Return));
    QCOMPARE(QApplication::focusWidget(), w.SS);
  }

  void exitButtonAndCloseBoxBothCloseTheWindow() {
    for (bool closeBox : {false, true}) {
      InquiryFixture f;
      QVERIFY(f.ok());
      QPointer<InquiryWindow> win = &f.Window();
      if (closeBox)
        win->close();
      else
        QVERIFY(f.Op().Press("BTNEXIT"));
      QVERIFY(win->isHidden());
      QTRY_VERIFY(win.isNull());  // unloaded
    }
  }

  void dateLabelOfTheTerminalOpensTheWindow() {
    test::PlantTerminal t;
    QVERIFY(t.ok());
    TerminalWindow& terminal = t.Window();
    InquiryOpener* opener = t.Inquiry();
    test::OperatorDriver op(terminal);
    auto inquiries = [] {
      int n = 0;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("FJFQ0107") && top->isVisible()) ++n;
      return n;
    };

    QVERIFY(op.Press("LBLDATE1"));
    QPointer<InquiryWindow> first = opener->Window();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->Widgets().NOWDate->text(), QStringLiteral("2024/03/01"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);  // the terminal stays usable
    QVERIFY(terminal.isEnabled());

    // Over the terminal, centred, and wholly within its screen: not at the screen's corner over
    // the terminal's top bar. The print preview opens over the inquiry the same way, and closes
    // by its own button or Esc, for there is no title bar on the plant's screen.
    const QRect screen = terminal.screen()->availableGeometry();
    auto centredOver = [](const QWidget* window, const QWidget* under) {
      const QPoint off = window->frameGeometry().center() - under->frameGeometry().center();
      return off.manhattanLength() <= 2;
    };
    QVERIFY(screen.contains(first->frameGeometry()));
    QVERIFY(centredOver(first, &terminal));
    // The plant's screen as the operator sees it, the windows in place.
    auto shoot = [&screen](const char* name, const QList<QWidget*>& windows) {
      QImage shot(screen.size(), QImage::Format_RGB32);
      shot.fill(Qt::black);
      QPainter paint(&shot);
      for (QWidget* window : windows)
        paint.drawPixmap(window->geometry().topLeft() - screen.topLeft(), window->grab());
      paint.end();
      return shot.save(ShotPath(name));
    };
    if (Shots()) QVERIFY(shoot("inquiry-over-terminal", {&terminal, first}));
    {
      OperatorDriver inquiry(*first);
      QVERIFY(inquiry.Press("BTNQUERY"));
      QVERIFY(inquiry.Press("BTNPRINT"));
      QPointer<QWidget> preview = ShownWindow("FrmRptView");
      QVERIFY(preview);
      QVERIFY(screen.contains(preview->frameGeometry()));
      QVERIFY(centredOver(preview, first));
      if (Shots())
        QVERIFY(shoot("inquiry-preview-over-terminal", {&terminal, first, preview.data()}));
      OperatorDriver viewer(*preview);
      QVERIFY(viewer.Key(Qt::Key_Escape));
      QTRY_VERIFY(preview.isNull());
    }
    op.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&op.Window()));

    QVERIFY(op.Press("LBLDATE1"));
    QCOMPARE(opener->Window(), first.data());  // brought to the front, not made again
    QCOMPARE(inquiries(), 1);

    first->close();
    QTRY_VERIFY(first.isNull());
    QVERIFY(op.Press("LBLDATE1"));
    QPointer<InquiryWindow> second = opener->Window();
    QVERIFY(second && second->isVisible());
    QCOMPARE(inquiries(), 1);

    // The terminal's exit sequence closes it.
    QSignalSpy exits(&terminal, &TerminalWindow::exitRequested);
    terminal.ShowOnlyPanel(terminal.Widgets().exit.SP2);
    terminal.Widgets().exit.TXTPW->setText("4127");
    QVERIFY(op.Press("cmdEXIT"));
    QCOMPARE(exits.count(), 1);
    QTRY_VERIFY(second.isNull());
  }

  // Closing the inquiry puts the terminal home at once, so the next department touch shows the
  // machines whether or not a window manager sends the activation afterwards.
  void nextTerminalTouchAfterTheInquiryDoesWhatItShows_data() {
    QTest::addColumn<bool>("activation");
    QTest::newRow("no window manager") << false;
    QTest::newRow("one activation event") << true;
  }

  void nextTerminalTouchAfterTheInquiryDoesWhatItShows() {
    QFETCH(bool, activation);
    test::PlantTerminal t;
    QVERIFY(t.ok());
    TerminalWindow& terminal = t.Window();
    TerminalWidgets& w = terminal.Widgets();
    InquiryOpener* opener = t.Inquiry();
    test::OperatorDriver op(terminal);
    QVERIFY(op.WalkToBoard(1, QStringLiteral("A-03")));
    QVERIFY(op.Press("LBLDATE1"));
    QPointer<InquiryWindow> inquiry = opener->Window();
    QVERIFY(inquiry);
    {
      OperatorDriver office(*inquiry);
      QVERIFY(office.Press("BTNEXIT"));
    }

    QCOMPARE(test::VisiblePanels(w), QStringList{"SP1"});
    QVERIFY(w.machines.BTN_HO[3]->isHidden());
    QVERIFY(op.Press("BTN_S(1)"));
    if (activation) {
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(&terminal, &activate);
    }
    test::Tick(terminal, 4);
    QVERIFY(!w.machines.BTN_HO[3]->isHidden());
    QVERIFY(op.Press("BTN_HO(3)"));
    QCOMPARE(test::VisiblePanels(w), QStringList{"SP3"});
  }

  void screenshots() {
    if (!Shots()) QSKIP("KT_WRITE_SCREENSHOTS not set");
    InquiryFixture f;
    QVERIFY(f.ok());
    InquiryWidgets& w = f.W();
    QVERIFY(f.Op().Press("BTNQUERY"));
    QCoreApplication::processEvents();
    QVERIFY(f.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/inquiry.png")));
    w.xPanel3->show();
    w.xPanel3->raise();
    QVERIFY(f.Window().grab().save(QStringLiteral(KT_SOURCE_DIR "/docs/inquiry-busy.png")));
  }
};

// The plant's screen, 1024 x 768, which the terminal fills: the offscreen platform's own is
// smaller than the inquiry window.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          "offscreen:configfile=" KT_SOURCE_DIR "/tests/gui/support/plant-screen.json");
  QApplication app(argc, argv);
  InquiryWindowTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_inquiry_window.moc"
