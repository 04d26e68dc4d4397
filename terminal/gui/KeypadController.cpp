#include "terminal/gui/KeypadController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "terminal/gui/TerminalWindow.h"
#include "terminal/gui/WidgetEvents.h"

namespace kt {

KeypadController::KeypadController(TerminalWindow& window) : window_(window) {
  TerminalWidgets& w = window_.Widgets();
  for (int i = 0; i < kNumericKeyCount; ++i)
    connect(w.keypad.BTN_NUM[i], &QPushButton::clicked, this,
            [this, i] { KeyPressed(KeyBlock::Numeric, i); });
  for (int i = 0; i < kLetterKeyCount; ++i)
    connect(w.keypad.BTN_STR[i], &QPushButton::clicked, this,
            [this, i] { KeyPressed(KeyBlock::Letter, i); });
  OnClick(w.entry.LBLROLL_COUNT, [this] { ChooseRollCount(); });
  OnClick(w.entry.SPROLL_COUNT, [this] { ChooseRollCount(); });
  OnFocusIn(w.exit.TXTPW, [this] { window_.State().KeyTarget = kKeyTargetPassword; });
  connect(w.board.Command2, &QPushButton::clicked, this, [this] {
    window_.State().IdleMs = 0;
    window_.Widgets().board.SP3->hide();
    window_.Widgets().home.SP1->show();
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
  const bool entryPanelShown = !w.exit.SP2->isHidden() || !w.board.SP3->isHidden() || !w.entry.SP4->isHidden() ||
                               !w.entry.SP5->isHidden() || !w.history.SP6->isHidden();
  if (!entryPanelShown) return;
  if (state.KeyTarget == kKeyTargetPassword) {
    w.exit.TXTPW->setText(PasswordAfterKey(w.exit.TXTPW->text(), block, index));
    w.exit.TXTPW->setFocus();
  } else if (state.KeyTarget == kKeyTargetRollCount) {
    w.entry.LBLROLL_COUNT->setText(RollCountAfterKey(w.entry.LBLROLL_COUNT->text(), block, index));
  }
}

}  // namespace kt
