/*
 * NewWindowRect finds where a window appeared between two screenshots by grouping changed 8-pixel
 * cells. The colour functions score a window's pixels against its background using the WCAG
 * contrast formula, and BandIsPlain checks that a strip is one colour.
 */
#include "gui/support/ScreenWindows.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <algorithm>
#include <cmath>

namespace kt::test {

namespace {

constexpr int kCell = 8;

// Two pixels differ when their red, green and blue distances sum to more than 24; alpha is not
// compared.
bool Differs(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
             std::abs(qBlue(a) - qBlue(b)) >
         24;
}

// Converts an sRGB channel to linear light, as WCAG's relative luminance defines it.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

QRect NewWindowRect(const QImage& before, const QImage& after) {
  if (before.size() != after.size() || before.isNull()) return {};
  // Pixels past the last whole cell on the right and bottom are never looked at.
  const int cols = after.width() / kCell, rows = after.height() / kCell;
  // A cell counts as changed when a fifth of its pixels did.
  QList<bool> changed(cols * rows, false);
  for (int cy = 0; cy < rows; ++cy)
    for (int cx = 0; cx < cols; ++cx) {
      int n = 0;
      for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
        for (int x = cx * kCell; x < (cx + 1) * kCell; ++x)
          n += Differs(before.pixel(x, y), after.pixel(x, y));
      // n * 5 >= 64 means at least 13 of a cell's 64 pixels.
      changed[cy * cols + cx] = n * 5 >= kCell * kCell;
    }
  QList<bool> seen(cols * rows, false);
  QRect best;
  int bestCells = 0;
  // Flood fill over four-neighbour cells. The largest group wins, and among equal groups the first
  // found in row order.
  for (int start = 0; start < cols * rows; ++start) {
    if (!changed[start] || seen[start]) continue;
    QList<int> todo{start};
    seen[start] = true;
    QRect cells;
    int count = 0;
    while (!todo.isEmpty()) {
      const int i = todo.takeLast();
      const QPoint c(i % cols, i / cols);
      cells |= QRect(c, QSize(1, 1));
      ++count;
      for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        const QPoint n = c + d;
        if (n.x() < 0 || n.y() < 0 || n.x() >= cols || n.y() >= rows) continue;
        const int j = n.y() * cols + n.x();
        if (changed[j] && !seen[j]) {
          seen[j] = true;
          todo.append(j);
        }
      }
    }
    if (count > bestCells) {
      bestCells = count;
      best = cells;
    }
  }
  // A group of fewer than 16 cells, such as 3 by 5, counts as no window.
  if (bestCells < 16) return {};
  // From cells to the pixels that changed inside them and their neighbours.
  const QRect area =
      QRect(best.topLeft() * kCell, best.size() * kCell).adjusted(-kCell, -kCell, kCell, kCell) &
      after.rect();
  // The box is grown by one cell on each side, clipped to the image, then shrunk to the pixels
  // that differ, so it need not align to cells.
  QRect tight;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Differs(before.pixel(x, y), after.pixel(x, y))) tight |= QRect(x, y, 1, 1);
  return tight;
}

double RelativeLuminance(QRgb colour) {
  return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) +
         0.0722 * Linear(qBlue(colour));
}

double ContrastRatio(QRgb a, QRgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

WindowColours MeasureColours(const QImage& screen, const QRect& window) {
  WindowColours out;
  const QRect r = window & screen.rect();
  if (r.isEmpty()) return out;
  QHash<QRgb, int> counts;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[screen.pixel(x, y) | 0xff000000u];
  // The commonest colour becomes the background; between equal counts, the hash's order decides.
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      out.background = it.key();
    }
  // Starts above the highest possible luminance of 1, so the first colour always becomes the text
  // colour until a darker one comes.
  double darkest = 2;
  int readable = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double l = RelativeLuminance(it.key());
    if (l < darkest) {
      darkest = l;
      out.text = it.key();
    }
    // 4.5 is WCAG's minimum ratio for ordinary text. The background itself, at ratio 1, never
    // counts.
    if (ContrastRatio(it.key(), out.background) >= 4.5) readable += it.value();
  }
  out.share = double(readable) / (r.width() * r.height());
  return out;
}

bool BandIsPlain(const QImage& screen, const QRect& band, QRgb colour, int tolerance) {
  // A band wholly off the screen leaves nothing to check and passes.
  const QRect r = band & screen.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = screen.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) > tolerance ||
          std::abs(qGreen(p) - qGreen(colour)) > tolerance ||
          std::abs(qBlue(p) - qBlue(colour)) > tolerance)
        return false;
    }
  return true;
}

}  // namespace kt::test
