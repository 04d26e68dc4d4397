#pragma once
// SAVE held while the scale settles: the button says so, or the operator, seeing nothing change,
// presses again or thinks the terminal hung.

#include <QString>

class QPushButton;

namespace kt {

class ScaleLink;

// What SAVE reads while it waits for a settled weight.
inline const QString kSettlingCaption = QStringLiteral("안정 대기 중…\n(Settling…)");

// While alive, and only when the scale's latest reading is moving, `save` shows kSettlingCaption,
// painted at once (the wait that follows serves no touch); its own caption comes back after.
class SettlingCaption {
 public:
  SettlingCaption(QPushButton* save, const ScaleLink& scale);
  ~SettlingCaption();
  SettlingCaption(const SettlingCaption&) = delete;
  SettlingCaption& operator=(const SettlingCaption&) = delete;

 private:
  QPushButton* save_;
  QString caption_;
  bool shown_ = false;
};

}  // namespace kt
