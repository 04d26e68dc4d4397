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

 private:
  ProgressSheetModel* model_;
};

}  // namespace kt
