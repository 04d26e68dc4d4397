#include "inquiry/gui/WholeFigure.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QVariant>

namespace kt {

namespace {

// The font the label was built with, kept on the label the first time it shows a figure.
constexpr const char* kBuiltFont = "ktBuiltFont";

double Room(const QLabel* label) {
  const int indent = label->indent() > 0 ? label->indent() : 0;
  return label->contentsRect().width() - 2 * label->margin() - indent;
}

}  // namespace

void ShowWholeFigure(QLabel* label, const QString& figure) {
  if (!label->property(kBuiltFont).isValid()) label->setProperty(kBuiltFont, label->font());
  QFont font = label->property(kBuiltFont).value<QFont>();
  const double room = Room(label);
  // Half a point at a time: the largest size whose advance fits the room.
  while (QFontMetricsF(font).horizontalAdvance(figure) > room &&
         font.pointSizeF() - 0.5 >= kSmallestFigurePt)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  const bool fits = QFontMetricsF(font).horizontalAdvance(figure) <= room;
  label->setFont(font);
  label->setText(fits ? figure : QString());
  label->setToolTip(fits ? QString() : figure);
}

}  // namespace kt
