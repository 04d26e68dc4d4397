#pragma once
// Saving a new roll (BTNSAVE) and abandoning it (BTNCANCEL): one MK_DAYMAKE row in a
// transaction, then the roll label, then home.

#include <QObject>

#include "base/OperationsLog.h"
#include "base/ProgramRecords.h"
#include "base/Result.h"
#include "rolls/RollInsertStatement.h"
#include "terminal/BoardColumns.h"

namespace kt {

class OfflineJournal;
class TerminalHost;
struct HomeWidgets;
struct OrderBoardWidgets;
struct RollEntryCaptions;
struct RollEntryWidgets;

class RollSaveController : public QObject {
 public:
  // board: the grid SS holding the picked order; home: the panel shown afterwards.
  RollSaveController(TerminalHost& window, const RollEntryWidgets& entry,
                     const OrderBoardWidgets& board, const HomeWidgets& home);
  void SaveClicked();
  void CancelClicked();

 private:
  RollEntryCaptions EntryCaptions() const;
  // The roll on the entry panel, for the operations log of a save refused before its row exists.
  RollLogFields ShownRoll() const;
  // A save refused before anything was written: the box, and its text as the log's reason.
  void Refuse(const QString& text, const QString& detail = {});
  // SaveRoll on the database thread; a failure saying so when the wait ran out first (with the
  // journal on: the database counts as away, and the roll is journalled as "sending").
  Status SaveOnDatabase(const RollInsertValues& row);
  // Kept: in the journal, its label printed, home. No: values the database would refuse, the
  // save goes on as without a journal. Failed: the journal could not be written; its reason was
  // shown and logged and the entry is abandoned.
  enum class Journalled { Kept, No, Failed };
  // triedLive: a live save failed first (its commit may have reached the database).
  Journalled KeepInJournal(OfflineJournal& journal, const BoardRow& order,
                           const RollInsertValues& row, bool triedLive, const QString& reason);
  // The label of a roll being saved, as the live print and the journal both keep it.
  LabelRecord SavedRollLabel(const BoardRow& order, const RollInsertValues& row) const;
  // What follows a roll stored or kept: the label, the machine colours, home, the weight cleared.
  // Returns the label window's printer code (0: the label is out).
  int PrintLabelAndGoHome(const BoardRow& order, const RollInsertValues& row);
  // The roll's label owed from before its commit until it is out, so that a terminal stopped in
  // between says so at its next start. A note that cannot be written is logged; the save goes on.
  void NoteLabelOwed(const BoardRow& order, const RollInsertValues& row);
  void ClearLabelOwed(const RollInsertValues& row);

  TerminalHost& window_;
  const RollEntryWidgets& entry_;
  const OrderBoardWidgets& board_;
  const HomeWidgets& home_;
};

}  // namespace kt
