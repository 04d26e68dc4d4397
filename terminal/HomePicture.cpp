/*
 * Paints the picture in one pass of layers, each over the last: a vertical background gradient, a
 * dark offset disc and a steel disc, 120 needle strokes, eight yarn cones and a dark central disc.
 * Every radius scales with the image height, centred across the width.
 */
#include "terminal/HomePicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace kt {

QImage HomePicture(QSize size) {
  QImage pm(size, QImage::Format_RGB32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, size.height());
  bg.setColorAt(0, QColor(0xf4, 0xf7, 0xfa));
  bg.setColorAt(1, QColor(0xc9, 0xd5, 0xe1));
  p.fillRect(pm.rect(), bg);

  // The centre sits at 46% of the height and r is 23% of it, so at 600 px high r is 138.
  const QPointF c(size.width() / 2.0, size.height() * 0.46);
  const qreal r = size.height() * 0.23;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 25));
  // Only this disc's offset is in fixed pixels; everything else follows r.
  p.drawEllipse(c + QPointF(6, 8), r * 1.18, r * 1.18);
  QRadialGradient steel(c, r * 1.2);
  steel.setColorAt(0, QColor(0xe7, 0xeb, 0xee));
  steel.setColorAt(0.8, QColor(0x9a, 0xa6, 0xb1));
  steel.setColorAt(1, QColor(0x6b, 0x78, 0x86));
  p.setBrush(steel);
  p.drawEllipse(c, r * 1.15, r * 1.15);
  // Needle bed.
  p.setPen(QPen(QColor(0x3c, 0x46, 0x50), 1.2));
  for (int i = 0; i < 120; ++i) {
    const qreal a = i * 2 * M_PI / 120;
    const QPointF dir(qCos(a), qSin(a));
    p.drawLine(c + dir * r * 0.86, c + dir * r * 1.02);
  }
  // Yarn cones around the bed.
  for (int i = 0; i < 8; ++i) {
    // The extra π/8 turns the cones half a step off the axes; colours repeat every four cones.
    const qreal a = i * 2 * M_PI / 8 + M_PI / 8;
    const QPointF at = c + QPointF(qCos(a), qSin(a)) * r * 1.32;
    static const QColor cones[] = {QColor(0xe0, 0x6c, 0x3c), QColor(0x3f, 0x8f, 0xc7),
                                   QColor(0xe8, 0xc1, 0x3d), QColor(0x4c, 0xa3, 0x6b)};
    p.setPen(QPen(QColor(0x44, 0x44, 0x44), 1));
    p.setBrush(cones[i % 4]);
    p.drawEllipse(at, r * 0.16, r * 0.16);
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawEllipse(at, r * 0.05, r * 0.05);
    p.setPen(QPen(QColor(0x70, 0x70, 0x70, 120), 1));
    p.drawLine(at, c + (at - c) * 0.72);
  }
  // Fabric tube in the middle.
  QRadialGradient fabric(c, r * 0.8);
  fabric.setColorAt(0, QColor(0x2b, 0x3a, 0x4a));
  fabric.setColorAt(1, QColor(0x6d, 0x8f, 0xb3));
  p.setPen(Qt::NoPen);
  p.setBrush(fabric);
  // Drawn last at 0.8 r, it stops short of the needle strokes, which begin at 0.86 r.
  p.drawEllipse(c, r * 0.80, r * 0.80);
  p.end();
  return pm;
}

}  // namespace kt
