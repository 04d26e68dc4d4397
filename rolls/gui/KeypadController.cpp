/*
 * Wires the on-screen numeric and letter keys, the roll count field and the password field to the
 * terminal state. Clicking or focusing a field sets KeyTarget, and each later key press rewrites
 * only the field KeyTarget names, through PasswordAfterKey or RollCountAfterKey. Every handled
 * input sets IdleMs back to zero, and Command2 swaps SP3 for SP1.
 */
#include "rolls/gui/KeypadController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "terminal/gui/TerminalWindow.h"
#include "terminal/gui/WidgetEvents.h"

namespace kt {

KeypadController::KeypadController(TerminalWindow& window) : window_(window) {
  TerminalWidgets& w = window_.Widgets();
  // Each lambda captures its own key index, so key i of a block reports i to KeyPressed.
  for (int i = 0; i < kNumericKeyCount; ++i)
    connect(w.BTN_NUM[i], &QPushButton::clicked, this,
            [this, i] { KeyPressed(KeyBlock::Numeric, i); });
  for (int i = 0; i < kLetterKeyCount; ++i)
    connect(w.BTN_STR[i], &QPushButton::clicked, this,
            [this, i] { KeyPressed(KeyBlock::Letter, i); });
  OnClick(w.LBLROLL_COUNT, [this] { ChooseRollCount(); });
  OnClick(w.SPROLL_COUNT, [this] { ChooseRollCount(); });
  OnFocusIn(w.TXTPW, [this] { window_.State().KeyTarget = kKeyTargetPassword; });
  connect(w.Command2, &QPushButton::clicked, this, [this] {
    window_.State().IdleMs = 0;
    window_.Widgets().SP3->hide();
    window_.Widgets().SP1->show();
  });
}

void KeypadController::ChooseRollCount() {
  window_.State().IdleMs = 0;
  window_.State().KeyTarget = kKeyTargetRollCount;
  window_.MarkInputField(kKeyTargetRollCount);
}

void KeypadController::KeyPressed(KeyBlock block, int index) {
  TerminalWidgets& w = window_.Widgets();
  TerminalState& state = window_.State();
  state.IdleMs = 0;
  // Keys count only while a panel that holds an entry field could be on screen.
  const bool entryPanelShown = !w.SP2->isHidden() || !w.SP3->isHidden() || !w.SP4->isHidden() ||
                               !w.SP5->isHidden() || !w.SP6->isHidden();
  // With none of SP2 to SP6 shown, a key still resets IdleMs but changes no field.
  if (!entryPanelShown) return;
  if (state.KeyTarget == kKeyTargetPassword) {
    w.TXTPW->setText(PasswordAfterKey(w.TXTPW->text(), block, index));
    w.TXTPW->setFocus();
  } else if (state.KeyTarget == kKeyTargetRollCount) {
    w.LBLROLL_COUNT->setText(RollCountAfterKey(w.LBLROLL_COUNT->text(), block, index));
  }
}

}  // namespace kt
