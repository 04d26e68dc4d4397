#pragma once
// Large fills on the painting thread. Qt's raster engine hands a fill of 96 spans or more (rows
// of a rectangle, or the pieces of rows left by what a repaint leaves out) to its thread pool,
// split in parts of 64: at start that started two threads and woke them some eighty times for
// fills one thread paints in less time than the hand-over takes. Filled rectangle by rectangle of
// the region, in bands of fewer rows, every row is one span and the fill stays on the painting
// thread; every pixel is the pixel the whole fill gives, whatever the brush, as a brush is laid
// from the painter's brush origin and not from the rectangle.

class QBrush;
class QPainter;
class QRegion;

namespace kt {

// Fewest spans a fill may have and still be handed to the thread pool.
inline constexpr int kPooledFillSpans = 96;

// `region` filled with `brush`, as QPainter::fillRect fills each of its rectangles, in bands the
// painting thread fills itself (each rectangle in one fill where the painter scales or turns).
void FillInBands(QPainter& p, const QRegion& region, const QBrush& brush);

}  // namespace kt
