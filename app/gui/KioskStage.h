#pragma once
// Under --kiosk the terminal window lies centred on a black stage that fills the output: a kiosk
// compositor puts a window at the output's corner, and a screen of another shape than 4:3 leaves
// room on two sides. The stage also shrinks the window where the output is smaller than the
// layout (1280 x 720): Qt's own scale factor draws widgets wrongly below 1, so the window is
// shown through a scene, uniformly scaled, its controls still the real ones under the finger.

#include <QGraphicsScene>
#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace kt {

class TerminalWindow;

class KioskStage : public QGraphicsView {
 public:
  explicit KioskStage(TerminalWindow& window);
  // The terminal window belongs to start-up, not to the stage: it is handed back.
  ~KioskStage() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TerminalWindow& window_;
  QGraphicsScene scene_;
  QGraphicsProxyWidget* proxy_ = nullptr;
};

}  // namespace kt
