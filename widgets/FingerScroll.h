#pragma once
// A list long enough to scroll, on a touch screen: a finger dragged over the rows moves them (a
// drag never selects a row, a tap still does), and the scroll bar is wide enough for a finger.

class QAbstractItemView;

namespace kt {

inline constexpr int kFingerScrollBarPx = 40;

// Kinetic scrolling of `view` by a finger (or a pressed mouse button, which is how touches reach
// the program through VNC and X11), pixel by pixel, with a vertical scroll bar `barWidth` wide.
void ScrollByFinger(QAbstractItemView* view, int barWidth = kFingerScrollBarPx);

}  // namespace kt
