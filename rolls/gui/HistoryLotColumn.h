#pragma once
// SS1's lot column: a lot of up to 25 characters shows whole, on two lines of the cell and, where
// two lines of the grid's font are too narrow, in a smaller font for that cell only. Lots that
// differ at their end ("L24000112-11WW", "L24000112-12WW") must never look alike.

#include <QHash>
#include <QSize>

#include "widgets/PlainCellDelegate.h"
#include "widgets/WholeTextFont.h"

namespace kt {

class HistoryLotColumn : public PlainCellDelegate {
 public:
  HistoryLotColumn(QObject* parent, int keptLines);

  // How the column draws `text` (font, and the text broken onto its lines) in a cell of `cell`
  // pixels whose grid font is `base`.
  WholeText Shown(const QString& text, const QFont& base, QSize cell) const;

  static constexpr int kMinPixels = 10;  // still read at arm's length

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  // The fonts chosen for the texts of one cell size and grid font, which all cells share.
  mutable QHash<QString, WholeText> chosen_;
  mutable QSize chosenFor_;
  mutable QFont chosenBase_;
};

}  // namespace kt
