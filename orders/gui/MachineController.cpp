/*
 * Wires the seven department buttons and seventy machine buttons. Focusing any of them clears the
 * keypad target. A department press shows SP1, resets the machine colours, hides its own button,
 * fills the machine buttons from MachinesOrKept and stores the department's Tag in DeptCode. A
 * machine press shows SP3, colours only that button as selected, stores its index in MachIndex and
 * hands its Tag code to the board loader given at construction.
 */
#include "orders/gui/MachineController.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "config/SiteSettings.h"
#include "offline/gui/ServerOrKept.h"
#include "orders/MachineList.h"
#include "orders/gui/MachineButtonsBuilder.h"
#include "orders/gui/OrderBoardBuilder.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalPanels.h"
#include "widgets/TerminalStyle.h"
#include "widgets/WidgetEvents.h"

namespace kt {

namespace {
constexpr int kMachineButtons = 70;
constexpr int kDepartments = 7;
}  // namespace

MachineController::MachineController(TerminalHost& window, const MachineButtonWidgets& machines,
                                     const HomeWidgets& home, const ExitWidgets& exit,
                                     const OrderBoardWidgets& board, BoardLoader loadOrderBoard)
    : window_(window),
      machines_(machines),
      home_(home),
      exit_(exit),
      board_(board),
      loadOrderBoard_(std::move(loadOrderBoard)) {
  for (int k = 1; k <= kDepartments; ++k) {
    // A touched button takes the focus, which is what clears the keypad target.
    machines_.BTN_S[k]->setFocusPolicy(Qt::StrongFocus);
    // Each lambda captures its own k, so one slot method serves all seven buttons.
    connect(machines_.BTN_S[k], &QToolButton::clicked, this, [this, k] { DepartmentClicked(k); });
    OnFocusIn(machines_.BTN_S[k], [this] { ButtonFocused(); });
  }
  for (int k = 1; k <= kMachineButtons; ++k) {
    machines_.BTN_HO[k]->setFocusPolicy(Qt::StrongFocus);
    connect(machines_.BTN_HO[k], &QPushButton::clicked, this, [this, k] { MachineClicked(k); });
    OnFocusIn(machines_.BTN_HO[k], [this] { ButtonFocused(); });
  }
}

void MachineController::ButtonFocused() {
  // Both the stored target and the marked field are cleared, so the keypad writes nowhere.
  window_.State().KeyTarget = KeypadTarget::kNone;
  window_.MarkInputField(KeypadTarget::kNone);
}

void MachineController::DepartmentClicked(int index) {
  window_.SetShiftAndJobDate();
  exit_.TXTPW->clear();
  window_.ShowOnlyPanel(home_.SP1);
  ShowDepartmentPrompt(home_, false);
  window_.SetAllMachineColours(kMachineNormal);
  for (int k = 1; k <= kDepartments; ++k) {
    if (k == index) {
      machines_.BTN_S[k]->hide();  // the pressed face beneath shows through
      // The department number passed is the button index as a plain number, such as "3", not the
      // Tag, such as "03".
      LoadMachineButtons(QString::number(index));
    } else {
      machines_.BTN_S[k]->show();
    }
  }
  window_.State().DeptCode = machines_.BTN_S[index]->property("Tag").toString();
}

void MachineController::LoadMachineButtons(const QString& deptNumber) {
  // All buttons hide first, so none of the previous department's machines stay visible.
  for (int k = 1; k <= kMachineButtons; ++k) machines_.BTN_HO[k]->hide();
  const std::optional<std::vector<MachineEntry>> machines =
      MachinesOrKept(window_, deptNumber, [] {});
  // With no list, every machine button stays hidden.
  if (!machines) return;
  const int count = static_cast<int>(machines->size());
  // With 75 machines, buttons 1..70 are filled and the error below names BTN_HO(71).
  for (int k = 1; k <= std::min(count, kMachineButtons); ++k) {
    const MachineEntry& m = machines.value()[k - 1];
    machines_.BTN_HO[k]->show();
    machines_.BTN_HO[k]->setText(m.name);
    // MachineClicked reads this Tag back as the machine code for the board.
    machines_.BTN_HO[k]->setProperty("Tag", m.code);
  }
  // Only seventy buttons exist; the ones filled stay as they are.
  if (count > kMachineButtons)
    ShowCommonError(window_.Screen(),
                    QStringLiteral("기계 버튼은 %1개까지입니다. (BTN_HO(%2) does not exist)")
                        .arg(kMachineButtons)
                        .arg(kMachineButtons + 1));
}

void MachineController::MachineClicked(int index) {
  window_.SetShiftAndJobDate();
  // Any open roll entry is marked closed, since the board replaces it.
  window_.State().EntryOpen = false;
  window_.ShowOnlyPanel(board_.SP3);
  window_.State().MachIndex = index;
  for (int k = 1; k <= kMachineButtons; ++k)
    SetBackColor(machines_.BTN_HO[k], k == index ? kMachineSelected : kMachineNormal);
  // The loader gets the machine code, not the button index.
  loadOrderBoard_(machines_.BTN_HO[index]->property("Tag").toString());
}

}  // namespace kt
