#pragma once
// Where the inquiry's windows open: over the window they come from, centred on it and kept
// inside that window's screen. Without a window manager (a kiosk, the VNC demo) a new top-level
// window would otherwise open at the screen's corner, over the terminal's top bar.

class QWidget;

namespace kt {

// Moves `window` (shrunk first when it is larger than the screen) so it is centred over `over`
// and lies wholly within `over`'s screen.
void PlaceOver(QWidget* window, const QWidget* over);

}  // namespace kt
