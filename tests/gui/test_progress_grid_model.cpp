// The progress grid reads its cells from a model over the sheet instead of holding an item per
// cell. On the fixture plant, for inquiries of every shape (all customers, one customer, one PO,
// nothing found, a result that stops part-way), the grid after BTNQUERY must show what the
// item-per-cell grid showed for the same sheet: every cell's text, alignment, grey and blue,
// the row heights, the merged notes cells, the headers, and the four totals; and the two must
// paint the same pixels.

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "database/DbRecordset.h"
#include "gui/support/InquiryFixture.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/ProgressGridCells.h"
#include "inquiry/ProgressQuery.h"
#include "inquiry/ProgressSheet.h"
#include "inquiry/gui/ProgressGrid.h"
#include "inquiry/gui/ProgressGridView.h"
#include "inquiry/gui/ProgressSheetModel.h"

using namespace kt;
using kt::test::InquiryFixture;
using kt::test::MessageBoxGuard;
using kt::test::ProgressGridCells;

namespace {

// The grid as it was filled before the model: one dressed item per cell that shows anything.
void FillItemPerCell(QTableWidget* grid, const ProgressSheet& sheet) {
  grid->setColumnCount(kProgressColumnCount);
  QStringList headers;
  for (int c = 1; c <= kProgressColumnCount; ++c) headers << ProgressHeader(c);
  grid->setHorizontalHeaderLabels(headers);
  for (int c = 1; c <= kProgressColumnCount; ++c) {
    grid->setColumnWidth(c - 1, ProgressUnitsToPx(ProgressColumnUnits(c)));
    grid->setColumnHidden(c - 1, ProgressColumnAt(c).hidden);
  }
  grid->verticalHeader()->setDefaultSectionSize(kProgressDefaultRowPx);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setMinimumSectionSize(kProgressDefaultRowPx);
  grid->setWordWrap(false);
  grid->clearSpans();
  grid->setRowCount(0);
  const int rows = static_cast<int>(sheet.rows.size());
  grid->setRowCount(sheet.EmptyResult() || rows == 0 ? 1 : rows);
  for (int r = 0; r < rows; ++r) {
    const ProgressRow& row = sheet.rows[static_cast<size_t>(r)];
    const int labelCol = SubtotalLabelColumn(row.kind);
    for (int c = 1; c <= kProgressColumnCount; ++c) {
      const QString& text = row.cells[c - 1];
      const bool grey = labelCol && c >= labelCol;
      if (text.isEmpty() && !grey) continue;
      auto* item = new QTableWidgetItem(text);
      if (labelCol && c <= labelCol)
        item->setTextAlignment(Qt::AlignCenter);
      else if (IsAmountColumn(c))
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (grey) {
        item->setBackground(SubtotalBackground(SubtotalGrey(row.kind)));
        item->setForeground(kSubtotalText);
      }
      grid->setItem(r, c - 1, item);
    }
    if (row.kind == ProgressRowKind::Data) grid->verticalHeader()->resizeSection(r, 27);
  }
  for (const NotesMerge& m : sheet.merges)
    grid->setSpan(m.firstRow - 1, kPgNotes - 1, m.rowCount, 1);
}

QString Look(const QTableWidgetItem* item) {
  if (!item) return QStringLiteral("-");
  return QStringLiteral("%1 a%2 b%3/%4 f%5")
      .arg(item->text())
      .arg(item->textAlignment())
      .arg(item->background().style())
      .arg(item->background().color().name())
      .arg(item->foreground().color().name());
}

// Every difference between the two grids, as lines; empty when they show the same.
QStringList Differences(const ProgressGrid* grid, const QTableWidget* before) {
  const ProgressGridCells cells(grid);
  QStringList out;
  if (cells.rowCount() != before->rowCount() || cells.columnCount() != before->columnCount())
    return {QStringLiteral("size %1x%2 against %3x%4")
                .arg(cells.rowCount())
                .arg(cells.columnCount())
                .arg(before->rowCount())
                .arg(before->columnCount())};
  for (int c = 0; c < cells.columnCount(); ++c) {
    if (cells.horizontalHeaderItem(c)->text() != before->horizontalHeaderItem(c)->text() ||
        grid->columnWidth(c) != before->columnWidth(c) ||
        grid->isColumnHidden(c) != before->isColumnHidden(c))
      out << QStringLiteral("column %1: %2 %3 %4 against %5 %6 %7")
                 .arg(c + 1)
                 .arg(cells.horizontalHeaderItem(c)->text())
                 .arg(grid->columnWidth(c))
                 .arg(grid->isColumnHidden(c))
                 .arg(before->horizontalHeaderItem(c)->text())
                 .arg(before->columnWidth(c))
                 .arg(before->isColumnHidden(c));
  }
  for (int r = 0; r < cells.rowCount(); ++r) {
    if (grid->rowHeight(r) != before->rowHeight(r))
      out << QStringLiteral("row %1 height %2 against %3")
                 .arg(r + 1)
                 .arg(grid->rowHeight(r))
                 .arg(before->rowHeight(r));
    for (int c = 0; c < cells.columnCount(); ++c) {
      if (Look(cells.item(r, c).get()) != Look(before->item(r, c)))
        out << QStringLiteral("cell %1,%2: %3 against %4")
                   .arg(r + 1)
                   .arg(c + 1)
                   .arg(Look(cells.item(r, c).get()), Look(before->item(r, c)));
      if (grid->rowSpan(r, c) != before->rowSpan(r, c) ||
          grid->columnSpan(r, c) != before->columnSpan(r, c))
        out << QStringLiteral("span at %1,%2").arg(r + 1).arg(c + 1);
    }
  }
  return out;
}

QImage Painted(QWidget* w) {
  w->show();
  w->raise();
  QCoreApplication::processEvents();
  return w->grab().toImage();
}

// The grid's cells as a repaint of that part of them leaves them, over a colour no cell has.
QImage PaintedPart(QAbstractItemView* grid, const QRegion& part) {
  QImage image(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::magenta);
  grid->viewport()->render(&image, QPoint(), part);
  return image;
}

}  // namespace

class ProgressGridModelTest : public QObject {
  Q_OBJECT

 private slots:
  void showsWhatTheItemPerCellGridShowed_data() {
    QTest::addColumn<QString>("extraSql");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("po");
    QTest::addColumn<bool>("stopsPartWay");
    QTest::newRow("every customer") << QString() << QString() << QString() << false;
    QTest::newRow("one customer") << QString() << "0001" << QString() << false;
    QTest::newRow("one PO, negative remainder") << QString() << "0002"
                                                << "P24002" << false;
    QTest::newRow("nothing found") << QString() << "0009" << QString() << false;
    QTest::newRow("stops on an amount that is no number")
        << "UPDATE MK_WS_PATTERN SET ORDER_KG = 'abc' WHERE PO_NO = 'P24001' AND WS_SERL = 2 AND "
           "NAME_NO = 2;"
        << "0001" << QString() << true;
  }

  void showsWhatTheItemPerCellGridShowed() {
    QFETCH(QString, extraSql);
    QFETCH(QString, customer);
    QFETCH(QString, po);
    QFETCH(bool, stopsPartWay);
    InquiryFixture f(extraSql);
    QVERIFY(f.ok());
    MessageBoxGuard boxes;  // a box no step declares fails the test
    InquiryWidgets& w = f.W();
    f.Window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    for (int query = 0; stopsPartWay && query < 2; ++query)
      boxes.Expect({"자료 관리",
                    "숫자가 아닌 값입니다: 오더량 'abc'\r\n\r\nNot a number: 오더량 'abc'",
                    QMessageBox::Ok, QMessageBox::Warning});
    // Every customer first, so the grid replaces a result of other rows (subtotal rows where
    // this result has data rows) rather than filling an empty grid.
    QTest::mouseClick(w.BTNQUERY, Qt::LeftButton);
    w.TxtCust_CODE->setText(customer);
    w.TXTPO_NO->setText(po);
    QTest::mouseClick(w.BTNQUERY, Qt::LeftButton);
    QVERIFY(boxes.VerifyAllShown());

    // The same sheet, from a record set of its own, into the item-per-cell grid.
    DbRecordset rs;
    rs.Connection(f.Connector());
    const Result<ProgressSheet> sheet = *f.Database().Ask(
        [&rs, conditions = f.Window().Conditions()] { return RunProgressQuery(rs, conditions); });
    QVERIFY(sheet);
    QCOMPARE(sheet.value().filled.ok(), !stopsPartWay);
    // Where the grid stood, so it inherits the fonts the item-per-cell grid inherited.
    QTableWidget before(w.SS->parentWidget());
    FillItemPerCell(&before, sheet.value());
    before.setFont(w.SS->font());
    before.horizontalHeader()->setFont(w.SS->horizontalHeader()->font());
    before.verticalHeader()->setFont(w.SS->verticalHeader()->font());
    before.horizontalHeader()->setHighlightSections(false);
    const QStringList differences = Differences(w.SS, &before);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join('\n')));

    QStringList totals, expected;
    for (QLabel* l : w.TotalLabels()) totals << l->text();
    for (double v : stopsPartWay ? ProgressAmounts{} : sheet.value().totals)
      expected << FormatProgressAmount(v);
    QCOMPARE(totals, expected);

    // Painted in the same place at the same size, neither holding the focus: the same pixels.
    before.setGeometry(w.SS->geometry());
    w.SS->clearFocus();
    QCOMPARE(Painted(w.SS), Painted(&before));

    // Repainted in parts, as after a tap or a scroll: the same pixels whether a part takes the
    // merged notes column whole, cuts through it and its merges, or stays clear of it; with a
    // merged cell and a plain cell selected as well.
    const int notesX = w.SS->columnViewportPosition(kPgNotes - 1);
    const int notesW = w.SS->columnWidth(kPgNotes - 1);
    const QRect all = w.SS->viewport()->rect();
    const int y = kProgressDataRowPx + kProgressDataRowPx / 2;
    const QRegion parts[] = {
        all,
        QRect(notesX - 30, y, notesW + 60, 3 * kProgressDataRowPx),
        QRect(notesX + 3, 0, notesW / 2, all.height()),
        QRect(0, 0, notesX, all.height()),
        QRegion(notesX - 10, 0, 20, all.height()) + QRect(notesX + notesW - 9, y, 40, 30),
    };
    for (bool selected : {false, true}) {
      if (selected)
        for (QAbstractItemView* grid :
             {static_cast<QAbstractItemView*>(w.SS), static_cast<QAbstractItemView*>(&before)})
          for (int c : {kPgNotes, kPgNotes + 1})
            grid->selectionModel()->select(grid->model()->index(1, c - 1),
                                           QItemSelectionModel::Select);
      for (const QRegion& part : parts)
        QVERIFY2(
            PaintedPart(w.SS, part) == PaintedPart(&before, part),
            qPrintable(QStringLiteral("part %1, selected %2").arg(&part - parts).arg(selected)));
    }
  }
};

QTEST_MAIN(ProgressGridModelTest)
#include "test_progress_grid_model.moc"
