#pragma once
// Every named control of the terminal window FRMFAC. Each pointer's widget carries exactly the
// member's name as objectName; array members are named "NAME(index)" and stored at their own
// index (index 0 stays nullptr where an array starts at 1). The widgets belong to the window.

#include <array>

class QWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace kt {

struct TerminalWidgets {
  QWidget* FRMFAC = nullptr;

  // Background layer with the top bar, department and machine buttons and the screen area.
  QFrame* Picture1 = nullptr;
  QLabel* LBLDATE1 = nullptr;  // job date as shown: "YYYY / MM / DD"
  QLabel* LBLDATE = nullptr;   // hidden: job date as read by queries, "YYYY/MM/DD"
  QLabel* LBLDN = nullptr;     // "(Day)" / "(Night)"
  QLabel* LBL = nullptr;       // transparent double-click target of the exit screen
  std::array<QToolButton*, 8> BTN_S{};   // 1..7, Tags "01".."07" in property "Tag"
  std::array<QLabel*, 8> IMG_S_ON{};     // 1..7, pressed faces beneath BTN_S
  std::array<QPushButton*, 71> BTN_HO{}; // 1..70, hidden at start

  // Home panel.
  QFrame* SP1 = nullptr;
  QLabel* Picture2 = nullptr;
  QLabel* LBLCONN = nullptr;
  QLabel* LBLCONN_ENG = nullptr;

  // Exit panel.
  QFrame* SP2 = nullptr;
  std::array<QLabel*, 2> Label13{};
  QLineEdit* TXTPW = nullptr;
  QPushButton* cmdEXIT = nullptr;

  // Order board.
  QFrame* SP3 = nullptr;
  std::array<QFrame*, 6> SPORD{};
  std::array<QLabel*, 6> LBLSERL{};
  std::array<QPushButton*, 6> BTNORD{};
  std::array<QPushButton*, 6> BTNEND{};
  std::array<QLabel*, 6> LBLORD_WORKER{};
  std::array<QLabel*, 6> LBLORD_WORKER1{};  // never shown; measures the worker name
  std::array<QLabel*, 6> LBLORD_TARGETS{};
  std::array<QLabel*, 6> LBLORD_MAKE{};
  std::array<QLabel*, 6> LBLMI{};
  std::array<QLabel*, 6> IMGORD{};
  QTableWidget* SS = nullptr;  // hidden, 38 columns
  QPushButton* BTNSNOW = nullptr;
  QPushButton* BTNSBEFORE = nullptr;
  QPushButton* Command2 = nullptr;

  // Roll entry.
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
  QFrame* SPINS = nullptr;  // new-roll bar, hidden at design
  QPushButton* BTNSAVE = nullptr;
  QPushButton* BTNCANCEL = nullptr;
  QFrame* SPUP = nullptr;   // saved-roll bar, visible at design
  QPushButton* BTNDEL = nullptr;
  QPushButton* BTNMOD = nullptr;
  QPushButton* BTNCAN = nullptr;

  // Blank panel shown while a roll is saved.
  QFrame* SP5 = nullptr;

  // Roll history. SPCNT and SPKG are panels with a caption (QLabel is a QFrame).
  QFrame* SP6 = nullptr;
  QTableWidget* SS1 = nullptr;  // 30 columns
  QLabel* SPCNT = nullptr;
  QLabel* SPKG = nullptr;
  QPushButton* BTNBEFORE = nullptr;

  // Worker choice (Label12(0), Label12(1)) and lot choice (Label12(2), Label12(3)).
  QFrame* SP7 = nullptr;
  std::array<QLabel*, 4> Label12{};
  std::array<QPushButton*, 2> cmdMOVE{};
  QLabel* lblEMP_PAGE = nullptr;
  QPushButton* BTNCLOSE = nullptr;
  std::array<QPushButton*, 8> cmdWORKER_TEAM{};  // 1..7
  QTableWidget* SS2 = nullptr;  // 16 columns, 10 rows

  QFrame* sspLot = nullptr;
  std::array<QPushButton*, 2> cmdLOT_MOVE{};
  QLabel* lblLOT_PAGE = nullptr;
  QPushButton* btnLot_Close = nullptr;
  QTableWidget* ssLot = nullptr;
  QTableWidget* ssPass_com = nullptr;  // hidden

  // Keypad.
  QFrame* Picture4 = nullptr;
  std::array<QPushButton*, 27> BTN_STR{};  // 0..25 = A..Z, 26 = DELETE
  std::array<QPushButton*, 14> BTN_NUM{};  // 0..13

  // The eight stacked panels in the order SP1..SP7, sspLot.
  std::array<QFrame*, 8> Panels() const { return {SP1, SP2, SP3, SP4, SP5, SP6, SP7, sspLot}; }
};

}  // namespace kt
