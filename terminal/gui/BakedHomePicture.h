#pragma once
// The home picture as the build painted it (tools/kt-bake-home-picture writes its pixels into a
// source of the gui library). Painting it took about 6 % of the terminal's CPU up to its first
// screen: large antialiased ellipses with radial gradients. Copying the built pixels gives the
// same picture.

#include <QImage>
#include <QSize>
#include <QtGlobal>

namespace kt {

namespace baked {
extern const int kHomePictureWidth;
extern const int kHomePictureHeight;
// Format_RGB32 pixels, row after row.
extern const quint32 kHomePicture[];
}  // namespace baked

// The built picture when `size` is the size it was built at; a null image otherwise.
QImage BakedHomePicture(QSize size);

}  // namespace kt
