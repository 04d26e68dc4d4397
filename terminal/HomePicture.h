#pragma once
// The home panel's picture: a circular knitting machine seen from above, drawn so that no
// photograph has to ship with the program. The build paints it once at the size the layout gives
// it (tools/kt-bake-home-picture, terminal/gui/BakedHomePicture.h); the start screen copies that.

#include <QImage>
#include <QSize>

namespace kt {

// The picture at `size`, opaque (Format_RGB32). Paints no text, so it needs no application.
QImage HomePicture(QSize size);

}  // namespace kt
