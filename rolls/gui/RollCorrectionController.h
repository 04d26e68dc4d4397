#pragma once
// The modify bar SPUP of a saved roll opened from the history: BTNMOD corrects it, BTNDEL
// deletes it, BTNCAN leaves it unchanged.

#include <QObject>

namespace kt {

class TerminalHost;
struct RollEntryWidgets;
struct HistoryWidgets;
struct HomeWidgets;
struct OrderBoardWidgets;

class RollCorrectionController : public QObject {
 public:
  RollCorrectionController(TerminalHost& window, const RollEntryWidgets& entry,
                           const HistoryWidgets& history, const HomeWidgets& home,
                           const OrderBoardWidgets& board);
  void ModifyClicked();
  void DeleteClicked();
  void CancelClicked();

 private:
  // Input resets the idle count and ends the entry whatever the answer; true for Yes.
  bool Confirm(const QString& title, const QString& question);
  // The key of the operation in the program-wide roll key record.
  // Done: the completion message, the offer to print the label again when asked for, then home
  // with the weight cleared.
  void Finish(const QString& title, const QString& done, bool offerReprint = false);

  TerminalHost& window_;
  const RollEntryWidgets& entry_;
  const HistoryWidgets& history_;
  const HomeWidgets& home_;
  const OrderBoardWidgets& board_;
};

}  // namespace kt
