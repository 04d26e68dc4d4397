#include "inquiry/gui/ProgressGridHeader.h"

#include <QAbstractItemModel>
#include <QVariant>

namespace kt {

ProgressGridHeader::ProgressGridHeader(Qt::Orientation orientation, QWidget* parent)
    : KeptFaceHeader(orientation, parent) {
  // As the table view sets up the headers it makes itself.
  setSectionsClickable(true);
  setHighlightSections(true);
}

QSize ProgressGridHeader::sectionSizeFromContents(int logicalIndex) const {
  const QAbstractItemModel* rows = model();
  // Only a plain label is a size of its text alone; an icon, a size or a font of its own, or a
  // sort mark, takes the header's own measure.
  if (!rows || isSortIndicatorShown() ||
      rows->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
      rows->headerData(logicalIndex, orientation(), Qt::FontRole).isValid() ||
      rows->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
    return QHeaderView::sectionSizeFromContents(logicalIndex);
  if (font_ != font() || style_ != style()) {
    sizes_.clear();
    font_ = font();
    style_ = style();
  }
  const QString label = rows->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
  if (const auto kept = sizes_.constFind(label); kept != sizes_.cend()) return *kept;
  // Labels up to a few thousand stay well under this; past it, start over.
  if (sizes_.size() >= 4096) sizes_.clear();
  return *sizes_.insert(label, QHeaderView::sectionSizeFromContents(logicalIndex));
}

}  // namespace kt
