/*
 * Connects each keypad button to KeyPressed with its block and index. Each press goes to the field
 * that the shared TerminalState's KeyTarget names: the exit password box or the draft roll count.
 * The target is set by touching the roll-count label or its frame, or by the password box gaining
 * focus. The new text comes from PasswordAfterKey or RollCountAfterKey.
 */
#include "terminal/gui/KeypadController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "orders/gui/OrderBoardBuilder.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "terminal/gui/KeypadBuilder.h"
#include "widgets/TerminalPanels.h"
#include "widgets/WidgetEvents.h"

namespace kt {

KeypadController::KeypadController(TerminalHost& window, const KeypadWidgets& keypad,
                                   const RollEntryWidgets& entry, const ExitWidgets& exit,
                                   const OrderBoardWidgets& board, const HistoryWidgets& history)
    : window_(window),
      keypad_(keypad),
      entry_(entry),
      exit_(exit),
      board_(board),
      history_(history) {
  // i is captured by value, so each button reports its own index.
  for (int i = 0; i < kNumericKeyCount; ++i)
    connect(keypad_.BTN_NUM[i], &QPushButton::clicked, this,
            [this, i] { KeyPressed(KeyBlock::Numeric, i); });
  for (int i = 0; i < kLetterKeyCount; ++i)
    connect(keypad_.BTN_STR[i], &QPushButton::clicked, this,
            [this, i] { KeyPressed(KeyBlock::Letter, i); });
  // A touch on either the label or its surrounding frame picks the roll count as target.
  OnTouch({entry_.LBLROLL_COUNT, entry_.SPROLL_COUNT}, [this] { ChooseRollCount(); });
  OnFocusIn(exit_.TXTPW, [this] { window_.State().KeyTarget = KeypadTarget::kPassword; });
}

void KeypadController::ChooseRollCount() {
  window_.State().KeyTarget = KeypadTarget::kRollCount;
  // MarkInputField highlights the roll-count frame and clears both the draft count and its label,
  // so the digits that follow start a fresh number.
  window_.MarkInputField(KeypadTarget::kRollCount);
}

// Only SP2..SP6 count. While just SP1, SP7 or sspLot is showing, presses are ignored.
bool KeypadController::EntryPanelShown() const {
  return !exit_.SP2->isHidden() || !board_.SP3->isHidden() || !entry_.SP4->isHidden() ||
         !entry_.SP5->isHidden() || !history_.SP6->isHidden();
}

void KeypadController::KeyPressed(KeyBlock block, int index) {
  TerminalState& state = window_.State();
  // Keys count only while a panel that holds an entry field could be on screen.
  if (!EntryPanelShown()) return;
  if (state.KeyTarget == KeypadTarget::kPassword) {
    exit_.TXTPW->setText(PasswordAfterKey(exit_.TXTPW->text(), block, index));
    // Focus goes back to the box so that its focus-in handler keeps the target on the password.
    exit_.TXTPW->setFocus();
  } else if (state.KeyTarget == KeypadTarget::kRollCount) {
    // With any other target, such as kNone, the press changes nothing.
    state.Draft.rollCount = RollCountAfterKey(state.Draft.rollCount, block, index);
    entry_.LBLROLL_COUNT->setText(state.Draft.rollCount);
  }
}

}  // namespace kt
