#pragma once
// SP4's captions and inspection-room buttons as the face of the roll draft: handlers change the
// draft and show it; the room buttons, which the operator sets directly, write back to it.

#include <QObject>

namespace kt {

class TerminalHost;
struct RollDraft;
struct RollEntryWidgets;

void ShowRollDraft(const RollDraft& draft, const RollEntryWidgets& entry);

class RoomChoiceController : public QObject {
 public:
  RoomChoiceController(TerminalHost& window, const RollEntryWidgets& entry);
};

}  // namespace kt
