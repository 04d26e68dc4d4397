#pragma once
// The terminal through a server outage: keeps the band under the top bar up to date, tries the
// database every few seconds and sends the journal when it answers, and offers a reprint for
// every roll the replay had to store under a new number.

#include <QObject>
#include <vector>

#include "offline/RollJournal.h"

class QTimer;

namespace kt {

class TerminalHost;
struct OfflineWidgets;

// How often an offline terminal asks whether its database answers again.
inline constexpr int kReplayIntervalMs = 3000;

class OfflineController : public QObject {
 public:
  OfflineController(TerminalHost& window, const OfflineWidgets& offline);

  // One try: when offline, the worker asks the database and sends the journal if it answers.
  void ReplayTick();
  void ReprintClicked(int row);
  void CloseListClicked();

 private:
  void Refresh();
  void FillLabelsToReplace();

  TerminalHost& window_;
  const OfflineWidgets& offline_;
  QTimer* timer_;
  std::vector<JournalRoll> toReplace_;
  bool listDismissed_ = false;
};

}  // namespace kt
