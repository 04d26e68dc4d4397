#pragma once
// The window's size on the screen. The terminal is laid out for 1024 x 768; a kiosk on a 1280 x 720
// output would lose the keypad's bottom row, and on a 1920 x 1080 panel every target would stay
// small. So the whole layout is grown or shrunk uniformly (Qt's scale factor: texts, touch
// targets, message boxes and the label window with it), to the largest size that fits the output
// under --kiosk, or by the site's [terminal] scale. The layout itself keeps its units.

#include <QSize>

#include "config/SiteSettings.h"

namespace kt {

inline constexpr QSize kLayoutSize(1024, 768);

// `setting`: [terminal] scale, 0 for auto. Auto fits `screen` under --kiosk and is 1 elsewhere.
double WindowScaleFor(double setting, bool kiosk, QSize screen);

// Before the application is made: sets QT_SCALE_FACTOR from the site's setting when it grows
// the window, unless the environment already sets one. Auto under --kiosk asks the platform for
// the screen's size first (a short-lived connection of its own). Returns Qt's factor; a window
// that must shrink is shrunk by the kiosk stage (app/gui/KioskStage).
double ApplyWindowScale(const SiteSettings& site, bool kiosk, const char* program);

}  // namespace kt
