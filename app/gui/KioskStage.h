#pragma once
// Under --kiosk the terminal window lies centred on a black stage that fills the output: a kiosk
// compositor puts a window at the output's corner, and a screen of another shape than 4:3 leaves
// room on two sides.

#include <QWidget>

namespace kt {

class TerminalWindow;

class KioskStage : public QWidget {
 public:
  explicit KioskStage(TerminalWindow& window);
  // The terminal window belongs to start-up, not to the stage: it is handed back.
  ~KioskStage() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TerminalWindow& window_;
};

}  // namespace kt
