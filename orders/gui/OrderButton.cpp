#include "orders/gui/OrderButton.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionButton>

namespace kt {

namespace {

// Everything the face is painted from, as one text. The colours are read, not the palette's
// cache key: a palette set again with the same colours is a new palette with a new key.
QString FaceKey(const QStyleOptionButton& option, const QFont& font, const QColor& around,
                qreal ratio) {
  QString key = QStringLiteral("kt-order-button|%1|%2x%3|%4|%5|%6|%7|%8|")
                    .arg(font.key())
                    .arg(option.rect.width())
                    .arg(option.rect.height())
                    .arg(ratio)
                    .arg(int(option.state))
                    .arg(int(option.features))
                    .arg(int(option.direction))
                    .arg(around.rgba(), 0, 16);
  const QPalette::ColorGroup group = option.palette.currentColorGroup();
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    if (role == QPalette::NoRole) continue;
    for (QPalette::ColorGroup g : {group, QPalette::Disabled})
      key += QString::number(option.palette.color(g, QPalette::ColorRole(role)).rgba(), 16) +
             QLatin1Char(',');
  }
  return key + option.text;
}

}  // namespace

void OrderButton::paintEvent(QPaintEvent*) {
  QStyleOptionButton option;
  initStyleOption(&option);
  QPainter painter(this);
  // The face is kept only where what lies around its rounded corners is one plain colour: the
  // button's own filled background, or else the slot's.
  const QWidget* under = autoFillBackground() ? this : parentWidget();
  const bool plainAround =
      under && under->autoFillBackground() &&
      under->palette().brush(under->backgroundRole()).style() == Qt::SolidPattern;
  if (!plainAround) {
    PaintFace(painter, option);
    return;
  }
  const QColor around = under->palette().color(under->backgroundRole());
  const qreal ratio = devicePixelRatioF();
  const QString key = FaceKey(option, font(), around, ratio);
  QPixmap face;
  if (!QPixmapCache::find(key, &face)) {
    face = QPixmap(size() * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(around);
    QPainter onFace(&face);
    // As a painter on the button itself starts.
    onFace.setPen(palette().color(foregroundRole()));
    onFace.setBrush(palette().brush(backgroundRole()));
    onFace.setFont(font());
    onFace.setLayoutDirection(layoutDirection());
    PaintFace(onFace, option);
    onFace.end();
    QPixmapCache::insert(key, face);
  }
  painter.drawPixmap(0, 0, face);
}

void OrderButton::PaintFace(QPainter& painter, QStyleOptionButton option) const {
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
