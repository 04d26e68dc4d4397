#pragma once
#include <QRect>
#include <array>

class QLabel;
class QPushButton;
class QToolButton;

class QWidget;

namespace kt {

// Department buttons with their pressed faces, and the machine buttons of the chosen department.
struct MachineButtonWidgets {
  std::array<QToolButton*, 8> BTN_S{};    // 1..7, Tags "01".."07" in property "Tag"
  std::array<QLabel*, 8> IMG_S_ON{};      // 1..7, pressed faces beneath BTN_S
  std::array<QPushButton*, 71> BTN_HO{};  // 1..70, hidden at start
};

// BTN_HO(1..70): three columns left and four right of the screen area, hidden at start.
void BuildMachineButtons(QWidget* screen, MachineButtonWidgets& panel);
QRect MachineButtonPlace(int index);  // twips converted to pixels, inside Picture1

}  // namespace kt
