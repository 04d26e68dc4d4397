#include "orders/gui/OrderButton.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>

namespace kt {

void OrderButton::PaintFace(QPainter& painter, const QStyleOptionButton& face) const {
  QStyleOptionButton option = face;
  // CR LF, CR or LF each end a line; split by hand, since the board repaints every button often.
  QString text = option.text;
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = text.split(QLatin1Char('\n'));
  option.text.clear();
  style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);  // face, frame, focus

  const QFontMetrics metrics(font());
  const int step = QFontInfo(font()).pixelSize();
  // The ink of a line reaches from the top of a Korean syllable to the foot of a bracket.
  const QRect ink = metrics.tightBoundingRect(QStringLiteral("[가]"));
  const int blockHeight = step * (static_cast<int>(lines.size()) - 1) + ink.height();
  int baseline = (height() - blockHeight) / 2 - ink.top();
  for (const QString& line : lines) {
    const QRect lineRect(0, baseline - metrics.ascent(), width(), metrics.height());
    style()->drawItemText(&painter, lineRect, Qt::AlignHCenter | Qt::AlignTop, option.palette,
                          isEnabled(), line, QPalette::ButtonText);
    baseline += step;
  }
}

}  // namespace kt
