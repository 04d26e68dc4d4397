#pragma once
// The order board SP3: a machine's open orders for the shown job date and shift, five slots and
// every row in the grid SS; its home button Command2.

#include <QObject>
#include <QString>
#include <QStringList>

namespace kt {

class TerminalHost;
struct BoardSlotView;
struct ExitWidgets;
struct HomeWidgets;
struct OrderBoardWidgets;
struct TopBarWidgets;

class BoardController : public QObject {
 public:
  // topBar: the shown job date and shift the board is loaded for; home and exit: the panels its
  // buttons show or clear.
  BoardController(TerminalHost& window, const OrderBoardWidgets& board, const TopBarWidgets& topBar,
                  const HomeWidgets& home, const ExitWidgets& exit);

  void LoadOrderBoard(const QString& machCode);
  void HomeClicked();
  // After a replay: the shown board is loaded again when it is one of these machines'.
  void RollsStored(const QStringList& machCodes);

 private:
  void FillSlot(int i, const BoardSlotView& view);
  void HideSlotsFrom(int first);  // slot `first` and every slot after it

  TerminalHost& window_;
  const OrderBoardWidgets& board_;
  const TopBarWidgets& topBar_;
  const HomeWidgets& home_;
  const ExitWidgets& exit_;
  QString shownMachCode_;  // the machine of the board last loaded
};

}  // namespace kt
