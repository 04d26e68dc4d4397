/*
 * Shrinks the window when its frame exceeds the screen's available area, centres the frame on
 * over's frame, then clamps it inside that area.
 */
#include "widgets/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kt {

void PlaceOver(QWidget* window, const QWidget* over) {
  if (!window || !over) return;
  const QScreen* screen = over->screen();
  const QRect area = screen ? screen->availableGeometry() : over->frameGeometry();
  // The decorations around the client area, counted so the whole frame fits.
  const QSize frame = window->frameGeometry().size() - window->geometry().size();
  if (window->width() + frame.width() > area.width() ||
      window->height() + frame.height() > area.height())
    window->resize(std::min(window->width(), area.width() - frame.width()),
                   std::min(window->height(), area.height() - frame.height()));
  QRect placed(QPoint(), window->frameGeometry().size());
  placed.moveCenter(over->frameGeometry().center());
  // The max keeps the upper bound at or above the lower one when the window stays wider than the
  // area.
  placed.moveLeft(std::clamp(placed.left(), area.left(),
                             std::max(area.left(), area.right() - placed.width() + 1)));
  placed.moveTop(std::clamp(placed.top(), area.top(),
                            std::max(area.top(), area.bottom() - placed.height() + 1)));
  window->move(placed.topLeft());
}

}  // namespace kt
