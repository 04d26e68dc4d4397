#pragma once
// The roll being entered (a new roll from the picked order) or edited (a roll opened from the
// history). Handlers write what the operator picked and typed here and read it back from here;
// the captions of SP4 and the roll's row of SS or SS1 only show it, so a repaint, a hidden panel
// or a caption set by another path cannot change what is saved.

#include <QString>
#include <array>

namespace kt {

struct RollDraft {
  int OrderRow = 0;         // slot 1..5 of the picked order, also its row in SS
  int HistRow = 0;          // row of the roll picked in SS1
  bool ModifyMode = false;  // a saved roll opened from the history, not a new one
  QString lotNo;            // LBLLOT_NO
  QString passCom;          // LBLPASS_COM
  QString workerName;       // LBLWORKER: the worker's code lives in the roll's row
  QString rollCount;        // LBLROLL_COUNT
  int room = 4;             // OPTIPT(1..4): the inspection room the roll goes to

  // OPTIPT(1..4) as the set buttons the statements read.
  std::array<bool, 4> RoomOptions() const {
    std::array<bool, 4> options{};
    if (room >= 1 && room <= 4) options[static_cast<size_t>(room - 1)] = true;
    return options;
  }
};

}  // namespace kt
