#include "terminal/gui/BakedHomePicture.h"

namespace kt {

QImage BakedHomePicture(QSize size) {
  const QSize built(baked::kHomePictureWidth, baked::kHomePictureHeight);
  if (size != built) return {};
  // Read in place from the program's constant data: nothing is copied until a pixmap is made.
  return QImage(reinterpret_cast<const uchar*>(baked::kHomePicture), built.width(), built.height(),
                built.width() * int(sizeof(quint32)), QImage::Format_RGB32);
}

}  // namespace kt
