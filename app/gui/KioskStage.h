#pragma once
// Under --kiosk the terminal window lies centred on a black stage that fills the output: a kiosk
// compositor puts a window at the output's corner, and a screen of another shape than 4:3 leaves
// room on two sides. The stage also shrinks the window where the output is smaller than the
// layout (1280 x 720): Qt's own scale factor draws widgets wrongly below 1, so the window is
// shown through a scene, uniformly scaled, its controls still the real ones under the finger.
//
// Every other window the program opens while the stage is up (message boxes, the label window,
// the inquiry, its preview and dialogs, the start-up failure box) is taken onto the same scene
// (app/gui/StageWindows.h): a compositor would put it at the corner with a title bar of its own,
// unscaled, in the terminal's dark colours.

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>

class QGraphicsProxyWidget;

namespace kt {

class TerminalWindow;

class KioskStage : public QGraphicsView {
 public:
  // An empty stage, the layout's size: up before the terminal, so that a start-up failure box
  // stands where the terminal would.
  KioskStage();
  explicit KioskStage(TerminalWindow& window);
  // The terminal window belongs to start-up, not to the stage: it is handed back.
  ~KioskStage() override;

  // The terminal on the stage; the stage's area becomes the window's.
  void Hold(TerminalWindow& window);

  // Full screen, sized to the screen from its first frame: a compositor that is slow to answer
  // (or a view's own size hint, two thirds of the screen) must not leave the terminal small.
  void ShowOnScreen();

  // The terminal's place in the scene: every window of the program is laid inside it.
  QRectF Area() const;
  // Scene pixels to screen pixels: the stage's shrink times Qt's own scale.
  qreal ScreenScale() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit();
  void Recentre(const QPointer<QGraphicsProxyWidget>& proxy);

  TerminalWindow* window_ = nullptr;
  QGraphicsScene scene_;
  QGraphicsProxyWidget* proxy_ = nullptr;
  qreal topZ_ = 0;
  bool placing_ = false;
};

}  // namespace kt
