/*
 * Creates the seventy machine buttons BTN_HO(1..70) on the screen, ten to a column by
 * MachineButtonPlace, all hidden until a department fills them.
 */
#include "orders/gui/MachineButtonsBuilder.h"

#include <QFrame>
#include <QPushButton>

#include "widgets/KeptFace.h"
#include "widgets/TerminalStyle.h"

namespace kt {

QRect MachineButtonPlace(int index) {
  static constexpr int kLefts[7] = {75, 1080, 2070, 11220, 12225, 13200, 14160};
  // Ten buttons per column; for example, index 23 gives column 2, row 2, so left 2070 and top 990
  // + 1440 = 2430.
  const int column = (index - 1) / 10;
  const int row = (index - 1) % 10;
  return Twips(kLefts[column], 990 + 720 * row, 945, 705);
}

void BuildMachineButtons(QWidget* screen, MachineButtonWidgets& panel) {
  for (int k = 1; k <= 70; ++k) {
    // Each press re-colours two of them: their faces are kept.
    QPushButton* b = SetUpButton(new KeptFaceButton(screen), ArrayName("BTN_HO", k),
                                 MachineButtonPlace(k), QString(), 14, FromVb(kMachineNormal));
    SetBackColor(b, kMachineNormal);
    SetForeColor(b, QColor(0x1a, 0x1a, 0x1a));
    b->hide();
    // Index 0 of BTN_HO stays empty.
    panel.BTN_HO[k] = b;
  }
}

}  // namespace kt
