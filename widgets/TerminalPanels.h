#pragma once
// The panels whose controls more than one subsystem's controllers read or fill: the terminal
// window's top bar, home panel SP1 and exit panel SP2, the roll entry SP4/SP5 (filled by the
// order pick and the history, saved by the roll controllers) and the shift history SP6 (whose
// open roll the lot choice writes). Each group is built by its panel's builder (terminal/gui,
// rolls/gui); the groups live on this floor so that a controller of orders/gui or rolls/gui can
// be handed one without including a floor above its own.

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kt {

// The background layer and the top bar above the panels.
struct TopBarWidgets {
  QFrame* Picture1 = nullptr;  // background layer: top bar, department and machine buttons
  QLabel* LBLDATE1 = nullptr;  // job date as shown: "YYYY / MM / DD"
  QLabel* LBLDATE = nullptr;   // hidden: job date as read by queries, "YYYY/MM/DD"
  QLabel* LBLDN = nullptr;     // "(Day)" / "(Night)"
  QLabel* LBL = nullptr;       // transparent double-click target of the exit screen
};

// SP1: the home picture and the scale status lines.
struct HomeWidgets {
  QFrame* SP1 = nullptr;
  QLabel* Picture2 = nullptr;
  QLabel* LBLCONN = nullptr;
  QLabel* LBLCONN_ENG = nullptr;
  // Ours: "choose a department" on the picture, Korean and English, while none is chosen.
  QLabel* LBLHOME_PROMPT = nullptr;
  QLabel* LBLHOME_PROMPT_ENG = nullptr;
};

// SP2: the exit password.
struct ExitWidgets {
  QFrame* SP2 = nullptr;
  std::array<QLabel*, 2> Label13{};
  QLineEdit* TXTPW = nullptr;
  QPushButton* cmdEXIT = nullptr;
};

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

// SP6: the shift's roll history grid SS1 with its totals and the back button. SPCNT and SPKG are
// panels with a caption (QLabel is a QFrame).
struct HistoryWidgets {
  QFrame* SP6 = nullptr;
  QTableWidget* SS1 = nullptr;  // 30 columns
  QLabel* SPCNT = nullptr;
  QLabel* SPKG = nullptr;
  QPushButton* BTNBEFORE = nullptr;
  QLabel* LBLHIST_TITLE = nullptr;  // ours: which shift is listed, and its date
};

// The prompt leaves once a department is chosen and comes back when the idle return clears it.
void ShowDepartmentPrompt(const HomeWidgets& home, bool shown);

}  // namespace kt
