#pragma once
// A picture of large antialiased shapes painted on one of Qt's pool threads. The raster engine
// hands every fill of 96 spans or more (widgets/BandedFill.h) to its global thread pool in parts,
// from any thread that is not one of the pool's own: the home picture's big ellipses were some
// fifty hand-overs at start, each waking the pool's threads and waiting for them. Painted on a
// pool thread, its fills stay there: one hand-over for the whole picture, and the same pixels.

#include <QImage>
#include <functional>

namespace kt {

// What `paint` returns, painted on a thread of the global pool while the caller waits (on the
// calling thread when that is one of the pool's). `paint` must touch no widget.
QImage PaintOnPoolThread(const std::function<QImage()>& paint);

}  // namespace kt
