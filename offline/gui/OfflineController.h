#pragma once
// The terminal through a server outage: keeps the band under the top bar up to date, tries the
// database every few seconds and sends the journal when it answers, and offers a reprint for
// every roll the replay had to store under a new number and for every roll a lost journal held.

#include <QObject>
#include <functional>
#include <vector>

#include "offline/RollJournal.h"

class QTableWidget;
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
  void FillNotKept();
  // A text a list shows of a roll.
  using RollText = std::function<QString(const JournalRoll&)>;
  // A list's rows: the roll's number, the `columns` of it, and a reprint button
  // `buttonName(row)`.
  void FillRollList(QTableWidget* grid, const char* buttonName,
                    const std::vector<JournalRoll>& rolls, const std::vector<RollText>& columns,
                    const std::function<void(int)>& reprint);
  void ReprintNotKept(int row);
  // A kept roll's label printed again under `rollNo`; false (logged) when it did not print.
  bool PrintKeptLabel(LabelRecord label, const RollInsertValues& row, const QString& rollNo);

  TerminalHost& window_;
  const OfflineWidgets& offline_;
  QTimer* timer_;
  std::vector<JournalRoll> toReplace_;
  bool listDismissed_ = false;
  bool notKeptDismissed_ = false;
};

}  // namespace kt
