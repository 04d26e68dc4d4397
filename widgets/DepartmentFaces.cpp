#include "widgets/DepartmentFaces.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QTextLayout>

#include "widgets/TerminalStyle.h"

namespace kt {

QString DepartmentKoreanCaption(int index) { return QStringLiteral("%1 부서").arg(index); }

QString DepartmentEnglishCaption(int index) { return QStringLiteral("DEPT %1").arg(index); }

namespace {

// The key without its captions, the same for every department: drawn once per size and state,
// and the captions drawn on a copy (the seven faces were most of the work before the first paint).
QPixmap KeyWithoutCaptions(QSize size, bool pressed) {
  const QString key = QStringLiteral("kt-department-key-%1x%2-%3")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(pressed);
  QPixmap pm;
  if (QPixmapCache::find(key, &pm)) return pm;
  pm = QPixmap(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(pm.rect()).adjusted(1.5, 1.5, -1.5, -1.5);

  // Raised steel-blue key normally; the chosen department glows amber and looks pushed in.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  if (pressed) {
    g.setColorAt(0, QColor(0xc9, 0x7a, 0x12));
    g.setColorAt(1, QColor(0xf6, 0xb3, 0x3e));
  } else {
    g.setColorAt(0, QColor(0x5f, 0x86, 0xaf));
    g.setColorAt(1, QColor(0x2e, 0x4c, 0x6d));
  }
  QPainterPath path;
  path.addRoundedRect(r, 6, 6);
  p.fillPath(path, g);
  p.setPen(QPen(pressed ? QColor(0xff, 0xe2, 0xa8) : QColor(0x9f, 0xbd, 0xda), 1.5));
  p.drawPath(path);
  p.end();
  QPixmapCache::insert(key, pm);
  return pm;
}

}  // namespace

// Placed and drawn as QPainter::drawText(r, Qt::AlignCenter, text) does. That call first asks the
// font's metrics for the leading, which sets up a font engine for the common script; the Korean
// fonts do not count as Latin ones, so a caption in Hangul is shaped by another engine of the same
// face and size, and the first was set up for nothing but the leading of one line (a good part of
// the first text drawn at start).
void DrawCentredLine(QPainter& p, const QRectF& r, const QString& text) {
  QTextLayout layout(text, p.font());
  layout.setCacheEnabled(true);
  QTextOption option(Qt::AlignLeft);  // placed below, as drawText places its lines
  option.setTextDirection(p.layoutDirection());
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  const qreal height = line.ascent() + line.descent();
  const qreal top = (r.height() - height) / 2;
  const QRectF bounds(r.x() + (r.width() - line.naturalTextWidth()) / 2, r.y() + top,
                      line.naturalTextWidth(), height);
  const bool clip = !r.contains(bounds);
  if (clip) {
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
  }
  line.draw(&p, QPointF(r.x() + (r.width() - line.horizontalAdvance()) / 2, r.y() + top));
  if (clip) p.restore();
}

QPixmap DepartmentFace(int index, QSize size, bool pressed) {
  QPixmap pm = KeyWithoutCaptions(size, pressed);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(pm.rect()).adjusted(1.5, 1.5, -1.5, -1.5);

  const QColor text = pressed ? QColor(0x21, 0x17, 0x05) : QColor(Qt::white);
  const QRectF upper(r.left(), r.top() + 1, r.width(), r.height() * 0.62);
  const QRectF lower(r.left(), r.top() + r.height() * 0.58, r.width(), r.height() * 0.40);
  p.setPen(text);
  p.setFont(TerminalFont(static_cast<int>(size.height() * 0.46), true));
  DrawCentredLine(p, upper, DepartmentKoreanCaption(index));
  p.setFont(TerminalFont(static_cast<int>(size.height() * 0.27), true));
  p.setPen(pressed ? QColor(0x4a, 0x30, 0x05) : QColor(0xd5, 0xe4, 0xf2));
  p.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, DepartmentEnglishCaption(index));
  return pm;
}

QPixmap OrderSlotPicture(QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width(), h = size.height();
  // A fabric roll seen from the side: body with knit stripes and the round end.
  const QRectF body(w * 0.10, h * 0.25, w * 0.62, h * 0.50);
  QLinearGradient g(body.topLeft(), body.bottomLeft());
  g.setColorAt(0, QColor(0x9c, 0xc3, 0xe6));
  g.setColorAt(0.5, QColor(0x3f, 0x77, 0xad));
  g.setColorAt(1, QColor(0x23, 0x4a, 0x70));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(body);
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  for (qreal x = body.left() + 3; x < body.right(); x += 4)
    p.drawLine(QPointF(x, body.top()), QPointF(x, body.bottom()));
  const QRectF end(body.right() - w * 0.12, body.top(), w * 0.24, body.height());
  p.setPen(QPen(QColor(0x1b, 0x36, 0x52), 1));
  p.setBrush(QColor(0x6f, 0x9f, 0xcf));
  p.drawEllipse(end);
  p.setBrush(QColor(0x2b, 0x2b, 0x2b));
  p.drawEllipse(end.center(), end.width() * 0.18, end.height() * 0.18);
  return pm;
}

}  // namespace kt
