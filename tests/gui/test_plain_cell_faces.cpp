// A grid's cells painted through PlainCellDelegate show the pixels Qt's own item delegate
// paints, on the first paint (in place), the second (the faces painted and kept) and later ones
// (the faces copied); and a cell whose colours, text or alignment change while its size stays
// never shows the face it had before. In a view that fills no ground under its cells, each cell
// fills its own.

#include <QHeaderView>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>

#include "widgets/PlainCellDelegate.h"

using namespace kt;

namespace {

struct Look {
  QColor background;  // invalid: none of its own
  QColor text;        // invalid: the palette's
  Qt::Alignment alignment;
};

const Look kLooks[] = {
    {QColor(), QColor(), Qt::AlignLeft | Qt::AlignVCenter},
    {QColor(220, 220, 220), QColor(0, 0, 250), Qt::AlignRight | Qt::AlignVCenter},
    {QColor(220, 220, 220), QColor(), Qt::AlignRight | Qt::AlignVCenter},
    {QColor(192, 192, 192), QColor(0, 0, 250), Qt::AlignCenter},
    {QColor(), QColor(0, 0, 250), Qt::AlignRight | Qt::AlignVCenter},
};

// Texts that fit, one cut with an ellipsis, and none.
const QString kTexts[] = {QString(), QStringLiteral("24.0"), QStringLiteral("1,234.5"),
                          QStringLiteral("면스판 싱글 30수 검사 철저")};

void Dress(QTableWidget& grid, int shift) {
  const int looks = int(std::size(kLooks));
  for (int r = 0; r < grid.rowCount(); ++r)
    for (int c = 0; c < grid.columnCount(); ++c) {
      const Look& look = kLooks[(r + shift) % looks];
      auto* item = new QTableWidgetItem(kTexts[c % std::size(kTexts)]);
      if (look.background.isValid()) item->setBackground(look.background);
      if (look.text.isValid()) item->setForeground(look.text);
      item->setTextAlignment(look.alignment);
      grid.setItem(r, c, item);
    }
}

QImage Painted(QTableWidget& grid) { return grid.viewport()->grab().toImage(); }

}  // namespace

class PlainCellFacesTest : public QObject {
  Q_OBJECT

 private slots:
  void facesShowWhatPaintingInPlaceShows() {
    QTableWidget grid(10, 8);
    grid.resize(640, 320);
    grid.setWordWrap(false);
    grid.verticalHeader()->setDefaultSectionSize(24);
    for (int c = 0; c < grid.columnCount(); ++c) grid.setColumnWidth(c, c < 4 ? 70 : 50);
    PlainCellDelegate kept;
    QStyledItemDelegate qts;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Every look moves to rows whose cells had another look, sizes and texts staying.
    for (int shift = 0; shift < int(std::size(kLooks)); ++shift) {
      Dress(grid, shift);
      grid.setItemDelegate(&qts);
      const QImage expected = Painted(grid);
      grid.setItemDelegate(&kept);
      for (int paint = 1; paint <= 3; ++paint)
        QVERIFY2(Painted(grid) == expected,
                 qPrintable(QStringLiteral("shift %1, paint %2").arg(shift).arg(paint)));
    }
  }
};

QTEST_MAIN(PlainCellFacesTest)
#include "test_plain_cell_faces.moc"
