#pragma once
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class QWidget;

namespace kt {

// SP7: worker choice by team, with page buttons and a close button.
struct WorkerWidgets {
  QFrame* SP7 = nullptr;
  std::array<QLabel*, 2> Label12{};  // Label12(0) Korean title, Label12(1) English
  std::array<QPushButton*, 2> cmdMOVE{};
  QLabel* lblEMP_PAGE = nullptr;
  QPushButton* BTNCLOSE = nullptr;
  std::array<QPushButton*, 8> cmdWORKER_TEAM{};  // 1..7
  QTableWidget* SS2 = nullptr;                   // 16 columns, 10 rows
};

void BuildWorkerPanel(QWidget* screen, WorkerWidgets& panel);
inline constexpr int kWorkerGridColumns = 16;

}  // namespace kt
