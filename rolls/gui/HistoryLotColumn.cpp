/*
 * Draws each lot of the grid's lot column through FitWhole on at most two lines, with kMinPixels
 * as the smallest size, and caches each fit by text. initStyleOption puts the fitted font and
 * broken text into the option before the cell is painted.
 */
#include "rolls/gui/HistoryLotColumn.h"

#include <QApplication>
#include <QStyle>

namespace kt {

HistoryLotColumn::HistoryLotColumn(QObject* parent, int keptLines)
    : PlainCellDelegate(parent, keptLines) {}

WholeText HistoryLotColumn::Shown(const QString& text, const QFont& base, QSize cell) const {
  // A new cell size or grid font empties the cache, since every stored fit was measured against
  // the old ones.
  if (cell != chosenFor_ || base != chosenBase_) {
    chosen_.clear();
    chosenFor_ = cell;
    chosenBase_ = base;
  }
  if (const auto it = chosen_.constFind(text); it != chosen_.constEnd()) return *it;
  // The style keeps this margin either side of an item view's text.
  const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
  const WholeText shown =
      FitWhole(text, base, QSize(cell.width() - 2 * margin, cell.height()), 2, kMinPixels);
  chosen_.insert(text, shown);
  return shown;
}

void HistoryLotColumn::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
  PlainCellDelegate::initStyleOption(option, index);
  if (option->text.isEmpty() || option->rect.isEmpty()) return;
  const WholeText shown = Shown(option->text, option->font, option->rect.size());
  option->font = shown.font;
  option->text = shown.text;
}

}  // namespace kt
