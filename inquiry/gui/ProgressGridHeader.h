#pragma once
// The progress grid's headers: the row numbers and the column titles. The view asks each header
// for its size whenever a result comes in, and a header measures its labels again for it (the
// first and last hundred rows), laying out each label's text; the labels are the same from one
// result to the next, so each one's size is measured once, and each section's face is kept
// (the row numbers and column titles were drawn anew, gradient and text, on every result).

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>

#include "widgets/KeptFace.h"

class QStyle;

namespace kt {

class ProgressGridHeader : public KeptFaceHeader {
 public:
  ProgressGridHeader(Qt::Orientation orientation, QWidget* parent);

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;

 private:
  mutable QHash<QString, QSize> sizes_;
  // What the kept sizes were measured with; other fonts or another style measure anew.
  mutable QFont font_;
  mutable const QStyle* style_ = nullptr;
};

}  // namespace kt
