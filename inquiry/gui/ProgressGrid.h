#pragma once
// The progress grid SS: a table view over the progress sheet model, which answers each cell's
// text and look when it is painted; the grid keeps no object per cell (docs/DESIGN.md says why).

#include <QTableView>

namespace kt {

class ProgressSheetModel;

class ProgressGrid : public QTableView {
 public:
  explicit ProgressGrid(QWidget* parent = nullptr);
  ~ProgressGrid() override;

  ProgressSheetModel& Sheet() const { return *model_; }

  // Lays the rows out now rather than when the grid next paints: laid out inside the paint, the
  // view asks for a second paint of the whole grid, which the busy notice of the next query
  // would then wait for.
  void LayOutNow() { doItemsLayout(); }

 protected:
  // The notes column is painted on its own. With a merged cell in sight the table clips the
  // whole paint to the viewport less the merged cells, and every cell and grid line of every
  // column then goes through that clip; painted apart, only the notes column does.
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor GridColour() const;
  // Fills the viewport's own colour over `dirty` where no cell fills it (the viewport paints no
  // ground of its own).
  void FillGround(const QRegion& dirty);
  // The grid lines over `dirty`, as the table draws them with a pen, filled as rectangles: a pen
  // line through the clip of the merged cells goes pixel by pixel. Both headers stay shown, so
  // the extra first lines the table draws beside a hidden header never arise here.
  void PaintGridLines(const QRegion& dirty);
  // The merged notes cell over `row` as the table cuts it out of its grid lines; empty when the
  // row's notes cell stands alone.
  QRect MergedNotesCell(int row, int notes) const;

  ProgressSheetModel* model_;
};

}  // namespace kt
