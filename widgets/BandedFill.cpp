#include "widgets/BandedFill.h"

#include <QBrush>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>

namespace kt {

void FillInBands(QPainter& p, const QRegion& region, const QBrush& brush) {
  constexpr int kBand = kPooledFillSpans * 2 / 3;
  // Band edges fall on whole device rows only where the painter moves by whole pixels.
  const bool banded = p.deviceTransform().type() <= QTransform::TxTranslate;
  for (const QRect& rect : region) {
    if (!banded) {
      p.fillRect(rect, brush);
      continue;
    }
    for (int top = rect.top(); top <= rect.bottom(); top += kBand)
      p.fillRect(QRect(rect.left(), top, rect.width(), std::min(kBand, rect.bottom() + 1 - top)),
                 brush);
  }
}

}  // namespace kt
