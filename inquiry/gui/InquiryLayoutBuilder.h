#pragma once
// The controls of FJFQ0107 at their design places (twips / 15 = pixels): the condition bar
// xPanel1, the grid area xPanel2 with the four totals and SS, and the busy notice xPanel3.
// Every pointer's object name is the member's name.

#include <QString>
#include <array>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace kt {

class ProgressGrid;

// The condition bar xPanel1: the search conditions and the four buttons.
struct InquiryConditionWidgets {
  QFrame* xPanel1 = nullptr;
  QLabel* lTitle1 = nullptr;
  QDateEdit* NOWDate = nullptr;
  QLabel* lTitle2 = nullptr;
  QComboBox* CBOTG_NAME = nullptr;
  QComboBox* CBOTG_CODE = nullptr;  // hidden, kept at CBOTG_NAME's list position
  QLabel* lTitle10 = nullptr;
  QLineEdit* txtCHIM_CNT = nullptr;
  QLabel* lTitle4 = nullptr;
  QComboBox* CBOGUBUN = nullptr;
  QPushButton* BTNQUERY = nullptr;
  QPushButton* BTNEXIT = nullptr;
  QPushButton* BTNEXCEL = nullptr;  // the grid to an .xlsx workbook
  QPushButton* BTNPRINT = nullptr;  // the grid to the print preview FrmRptView
  QLabel* lTitle13 = nullptr;
  QLineEdit* txtCust_NAME = nullptr;
  QToolButton* BTNCUST_FIND = nullptr;  // lookup button inside txtCust_NAME
  QLineEdit* TxtCust_CODE = nullptr;    // hidden
  QLabel* lTitle9 = nullptr;
  QLineEdit* TXTBUY_NAME = nullptr;
  QToolButton* BTNBUY_FIND = nullptr;
  QLineEdit* TXTBUY_CODE = nullptr;  // hidden
  QLabel* lTitle3 = nullptr;
  QLineEdit* TXTSTYLE_NO = nullptr;
  QToolButton* BTNSTYLE_FIND = nullptr;
  QLineEdit* TXTPO_NO = nullptr;  // hidden
};

// The grid area xPanel2: the four totals and the grid SS.
struct InquiryGridWidgets {
  QFrame* xPanel2 = nullptr;
  QLabel* lTitle7 = nullptr;
  QLabel* lblTALLOC = nullptr;
  QLabel* lTitle5 = nullptr;
  QLabel* lblTDCHUL = nullptr;
  QLabel* lTitle6 = nullptr;
  QLabel* lblTTCHUL = nullptr;
  QLabel* lTitle8 = nullptr;
  QLabel* lblTJAN = nullptr;
  std::array<QFrame*, 4> Shape1{};
  ProgressGrid* SS = nullptr;

  // Ours: the line beside the totals that says a query found nothing (no box: the office runs
  // many queries in a row).
  QLabel* LBLNOMATCH = nullptr;

  std::array<QLabel*, 4> TotalLabels() const { return {lblTALLOC, lblTDCHUL, lblTTCHUL, lblTJAN}; }
};

// The busy notice xPanel3.
struct InquiryBusyWidgets {
  QFrame* xPanel3 = nullptr;
  std::array<QLabel*, 3> Label2{};
  QLabel* Image2 = nullptr;
};

// Every control of the window, each reachable by its own name (w.NOWDate, w.SS); a controller is
// handed only the panels it reads or shows.
struct InquiryWidgets : InquiryConditionWidgets, InquiryGridWidgets, InquiryBusyWidgets {};

inline const QString kNoMatchText = QStringLiteral("조회된 자료가 없습니다. (No rows matched.)");

// Builds every control on `form` (the window's client area, 1016 x 730 pixels).
InquiryWidgets BuildInquiryLayout(QWidget* form);

}  // namespace kt
