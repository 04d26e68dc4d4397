#include "inquiry/gui/ProgressGrid.h"

#include "inquiry/gui/ProgressGridHeader.h"
#include "inquiry/gui/ProgressSheetModel.h"
#include "widgets/PlainCellDelegate.h"

namespace kt {

namespace {

// Laid-out cell texts and faces the grid keeps from one result to the next: a screen of a result
// shows a few dozen distinct cells, and the next inquiry mostly shows the same dates, names and
// amounts again.
constexpr int kKeptProgressTexts = 1024;

}  // namespace

ProgressGrid::ProgressGrid(QWidget* parent)
    : QTableView(parent), model_(new ProgressSheetModel(this)) {
  setHorizontalHeader(new ProgressGridHeader(Qt::Horizontal, this));
  setVerticalHeader(new ProgressGridHeader(Qt::Vertical, this));
  setModel(model_);
  setItemDelegate(new PlainCellDelegate(this, kKeptProgressTexts));
}

ProgressGrid::~ProgressGrid() = default;

}  // namespace kt
