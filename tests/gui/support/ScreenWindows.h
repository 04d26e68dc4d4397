#pragma once
// Windows found on a captured screen by their pixels alone: where a window appeared between two
// captures, what colour it is mostly painted in, and how its darkest marks (the text) stand
// against that colour. The compositor test judges what an operator would see with these.

#include <QImage>
#include <QRect>

namespace kt::test {

// Where `after` shows a window that `before` did not: the largest connected patch of changed
// cells, so that a clock ticking in the top bar or a moving weight elsewhere is not taken for it.
// Null when nothing larger than a few cells changed.
QRect NewWindowRect(const QImage& before, const QImage& after);

// WCAG's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(QRgb colour);
// WCAG's contrast ratio of two colours, 1 to 21.
double ContrastRatio(QRgb a, QRgb b);

struct WindowColours {
  QRgb background = 0;  // the most frequent colour
  QRgb text = 0;        // the darkest colour drawn on it
  double share = 0;     // of the window's pixels, the part at least 4.5 : 1 against the background
};
WindowColours MeasureColours(const QImage& screen, const QRect& window);

// Every pixel of `band` is within `tolerance` (per channel) of `colour`.
bool BandIsPlain(const QImage& screen, const QRect& band, QRgb colour, int tolerance = 12);

}  // namespace kt::test
