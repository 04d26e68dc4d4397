#pragma once
// The order board's two history buttons: BTNSNOW lists the shift on screen, BTNSBEFORE the shift
// before it. Neither changes the top bar or the roll entry.

#include <QObject>
#include <functional>

namespace kt {

class TerminalHost;
struct OrderBoardWidgets;
struct TopBarWidgets;
struct ShiftKey;

class ShiftNavigationController : public QObject {
 public:
  using HistoryOpener = std::function<void(const ShiftKey& shift)>;
  ShiftNavigationController(TerminalHost& window, const OrderBoardWidgets& board,
                            const TopBarWidgets& topBar, HistoryOpener openHistory);
  void CurrentShiftClicked();
  void PreviousShiftClicked();

 private:
  TerminalHost& window_;
  const TopBarWidgets& topBar_;
  HistoryOpener openHistory_;
};

}  // namespace kt
