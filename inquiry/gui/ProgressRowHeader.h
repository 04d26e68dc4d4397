#pragma once
// The progress grid's row numbers. The view asks the header for its width whenever a result
// comes in, and the header measures the labels of the first and last hundred rows again for it,
// laying out each number's text; the labels are the same numbers from one result to the next,
// so each one's size is measured once.

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

class QStyle;

namespace kt {

class ProgressRowHeader : public QHeaderView {
 public:
  explicit ProgressRowHeader(QWidget* parent = nullptr);

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override;

 private:
  mutable QHash<QString, QSize> sizes_;
  // What the kept sizes were measured with; other fonts or another style measure anew.
  mutable QFont font_;
  mutable const QStyle* style_ = nullptr;
};

}  // namespace kt
