#pragma once
// The order board SP3: a machine's open orders for the shown job date and shift, five slots and
// every row in the grid SS.

#include <QObject>

namespace kt {

class TerminalWindow;
struct BoardSlotView;

class BoardController : public QObject {
 public:
  explicit BoardController(TerminalWindow& window);
  void LoadOrderBoard(const QString& machCode);

 private:
  void FillSlot(int i, const BoardSlotView& view);
  TerminalWindow& window_;
};

}  // namespace kt
