#pragma once
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kt {

struct TerminalWidgets;

// SP4: the roll being entered or corrected, with the new-roll bar SPINS and the saved-roll bar
// SPUP; SP5, the blank panel shown while a roll is saved.
struct RollEntryWidgets {
  QFrame* SP4 = nullptr;
  QFrame* SSPanel23 = nullptr;  // panel behind LBLSNAME
  QLabel* LBLSNAME = nullptr;
  QLabel* LBLMAKEDATE = nullptr;
  QFrame* SPWORKER = nullptr;
  QLabel* LBLWORKER = nullptr;
  QFrame* SPRPM = nullptr;
  QLabel* LBLRPM = nullptr;
  QLabel* LBLROLL_NO = nullptr;
  QFrame* SPIPT = nullptr;
  std::array<QRadioButton*, 5> OPTIPT{};  // 1..4
  QFrame* SPLOT_NO = nullptr;
  QLabel* LBLLOT_NO = nullptr;
  QLabel* LBLPASS_COM = nullptr;
  QFrame* SPROLL_COUNT = nullptr;
  QLabel* LBLROLL_COUNT = nullptr;
  QFrame* SPWEIGHT = nullptr;
  QLabel* LBLWEIGHT = nullptr;
  QLabel* LBLSTABLE = nullptr;  // the scale settled, moving or silent; over LBLWEIGHT's top edge
  QFrame* SPINS = nullptr;      // new-roll bar, hidden at design
  QPushButton* BTNSAVE = nullptr;
  QPushButton* BTNCANCEL = nullptr;
  QFrame* SPUP = nullptr;  // saved-roll bar, visible at design
  QPushButton* BTNDEL = nullptr;
  QPushButton* BTNMOD = nullptr;
  QPushButton* BTNCAN = nullptr;
  QPushButton* BTNREPRINT = nullptr;  // the open roll's label once more
  QFrame* SP5 = nullptr;              // blank panel shown while a roll is saved
};

void BuildRollEntry(TerminalWidgets& w);
void BuildSavingPanel(TerminalWidgets& w);

}  // namespace kt
