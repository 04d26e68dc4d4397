#include "orders/gui/MachineController.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/gui/MessageBoxes.h"
#include "orders/MachineListStatement.h"
#include "terminal/gui/TerminalStyle.h"
#include "terminal/gui/TerminalWindow.h"
#include "terminal/gui/WidgetEvents.h"

namespace kt {

namespace {
constexpr int kMachineButtons = 70;
constexpr int kDepartments = 7;
}  // namespace

MachineController::MachineController(TerminalWindow& window, BoardLoader loadOrderBoard)
    : window_(window), loadOrderBoard_(std::move(loadOrderBoard)) {
  TerminalWidgets& w = window_.Widgets();
  for (int k = 1; k <= kDepartments; ++k) {
    // A touched button takes the focus, which is what clears the keypad target.
    w.machines.BTN_S[k]->setFocusPolicy(Qt::StrongFocus);
    connect(w.machines.BTN_S[k], &QToolButton::clicked, this, [this, k] { DepartmentClicked(k); });
    OnFocusIn(w.machines.BTN_S[k], [this] { ButtonFocused(); });
  }
  for (int k = 1; k <= kMachineButtons; ++k) {
    w.machines.BTN_HO[k]->setFocusPolicy(Qt::StrongFocus);
    connect(w.machines.BTN_HO[k], &QPushButton::clicked, this, [this, k] { MachineClicked(k); });
    OnFocusIn(w.machines.BTN_HO[k], [this] { ButtonFocused(); });
  }
}

void MachineController::ButtonFocused() {
  window_.State().IdleMs = 0;
  window_.State().KeyTarget = kKeyTargetNone;
  window_.MarkInputField(kKeyTargetNone);
}

void MachineController::DepartmentClicked(int index) {
  TerminalWidgets& w = window_.Widgets();
  window_.SetShiftAndJobDate();
  window_.State().IdleMs = 0;
  w.exit.TXTPW->clear();
  window_.ShowOnlyPanel(w.home.SP1);
  window_.SetAllMachineColours(kMachineNormal);
  for (int k = 1; k <= kDepartments; ++k) {
    if (k == index) {
      w.machines.BTN_S[k]->hide();  // the pressed face beneath shows through
      LoadMachineButtons(QString::number(index));
    } else {
      w.machines.BTN_S[k]->show();
    }
  }
  window_.State().DeptCode = w.machines.BTN_S[index]->property("Tag").toString();
}

void MachineController::LoadMachineButtons(const QString& deptNumber) {
  TerminalWidgets& w = window_.Widgets();
  for (int k = 1; k <= kMachineButtons; ++k) w.machines.BTN_HO[k]->hide();
  DbRecordset& rs = window_.DbRs();
  if (!rs.OpenRs(MachineListStatement(deptNumber), 1, 3)) {
    ShowServerError(&window_);
    return;
  }
  int k = 1;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++k) {
    if (k > kMachineButtons) {
      // Only seventy buttons exist; the ones filled so far stay as they are.
      rs.CloseRs();
      ShowCommonError(&window_, QStringLiteral("기계 버튼은 %1개까지입니다. (BTN_HO(%2) does not exist)")
                                    .arg(kMachineButtons)
                                    .arg(k));
      return;
    }
    w.machines.BTN_HO[k]->show();
    w.machines.BTN_HO[k]->setText(rs.FieldValue(1));
    w.machines.BTN_HO[k]->setProperty("Tag", rs.FieldValue(0));
  }
  rs.CloseRs();
}

void MachineController::MachineClicked(int index) {
  TerminalWidgets& w = window_.Widgets();
  window_.SetShiftAndJobDate();
  window_.State().EntryOpen = 0;
  window_.State().IdleMs = 0;
  window_.ShowOnlyPanel(w.board.SP3);
  window_.State().MachIndex = index;
  for (int k = 1; k <= kMachineButtons; ++k)
    SetBackColor(w.machines.BTN_HO[k], k == index ? kMachineSelected : kMachineNormal);
  loadOrderBoard_(w.machines.BTN_HO[index]->property("Tag").toString());
}

}  // namespace kt
