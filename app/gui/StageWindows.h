#pragma once
// How a window of the program is laid on the kiosk stage's scene. Qt embeds a dialog whose parent
// is already on a scene as a child of that parent's item: drawn with a title bar and close button
// of Qt's own, in its parent's (the terminal's dark) palette, placed where the parent was, and
// under every window opened after the parent. A window without a parent is not embedded at all:
// the compositor shows it at the screen's corner with its own title bar.

#include <QRectF>

class QGraphicsProxyWidget;
class QWidget;

namespace kt {

// A window the stage takes: a plain window or a dialog (message boxes too), not a popup, menu or
// tool tip (Qt keeps those beside the control they belong to).
bool BelongsOnStage(const QWidget* window);

// No title bar, the application's light palette, above every window before it, input for it
// alone while it is modal, and its buttons no smaller than a finger after the stage's shrink
// (`screenScale`: scene pixels to screen pixels).
void DressForStage(QGraphicsProxyWidget& proxy, qreal z, qreal screenScale);

// Centred in `area` (the terminal's place), shrunk first where it is larger.
void PlaceOnStage(QGraphicsProxyWidget& proxy, const QRectF& area);

// A button's least height on the screen, in its pixels: a gloved fingertip.
inline constexpr int kStageButtonScreenPixels = 48;

}  // namespace kt
