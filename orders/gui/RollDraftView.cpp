/*
 * Fills the roll entry panel's captions from a roll draft, and keeps the draft's inspection room
 * in step with the four room radio buttons.
 */
#include "orders/gui/RollDraftView.h"

#include <QLabel>
#include <QRadioButton>

#include "terminal/RollDraft.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "widgets/TerminalPanels.h"

namespace kt {

void ShowRollDraft(const RollDraft& draft, const RollEntryWidgets& entry) {
  entry.LBLLOT_NO->setText(draft.lotNo);
  entry.LBLPASS_COM->setText(draft.passCom);
  entry.LBLWORKER->setText(draft.workerName);
  entry.LBLROLL_COUNT->setText(draft.rollCount);
  // Only rooms 1 to 4 have buttons; any other room leaves the buttons as they were.
  if (draft.room >= 1 && draft.room <= 4) entry.OPTIPT[draft.room]->setChecked(true);
}

RoomChoiceController::RoomChoiceController(TerminalHost& window, const RollEntryWidgets& entry) {
  for (int i = 1; i <= 4; ++i)
    connect(entry.OPTIPT[i], &QRadioButton::toggled, this, [&window, i](bool checked) {
      // Unchecking a button also toggles it, so only the button turning on writes its room.
      if (checked) window.State().Draft.room = i;
    });
}

}  // namespace kt
