/*
 * Holds the status counters and turns them into words. Each setter stores its values and emits
 * changed, but SetDatabase, SetScale and SetRollsNotKept emit only when a value readers show
 * really changed. ScaleStateFor derives the scale's state, and StatusLine renders the whole status
 * as one line.
 */
#include "terminal/TerminalStatus.h"

#include "scale/StabilityIndicator.h"

namespace kt {

// Disconnected, and any value outside the enum, falls through to "disconnected".
QString ScaleStateName(ScaleState state) {
  switch (state) {
    case ScaleState::Stable:
      return QStringLiteral("stable");
    case ScaleState::Moving:
      return QStringLiteral("moving");
    case ScaleState::Silent:
      return QStringLiteral("silent");
    case ScaleState::Disconnected:
      break;
  }
  return QStringLiteral("disconnected");
}

ScaleState ScaleStateFor(bool connected, std::optional<ReadingStability> last, qint64 msSinceLine) {
  if (!connected) return ScaleState::Disconnected;
  // A line heard even 1 ms beyond kScaleStaleMs counts as silence.
  if (!last || msSinceLine > kScaleStaleMs) return ScaleState::Silent;
  // Any stability other than Moving counts as Stable.
  return *last == ReadingStability::Moving ? ScaleState::Moving : ScaleState::Stable;
}

void TerminalStatus::SetDatabase(bool online, int rollsWaiting, int labelsToReplace) {
  if (online == databaseOnline_ && rollsWaiting == rollsWaiting_ &&
      labelsToReplace == labelsToReplace_)
    return;
  databaseOnline_ = online;
  rollsWaiting_ = rollsWaiting;
  labelsToReplace_ = labelsToReplace;
  emit changed();
}

void TerminalStatus::SetScale(ScaleState state, const QDateTime& heardAt) {
  // The heard time is stored even when the state is unchanged, without a signal.
  scaleHeardAt_ = heardAt;
  if (state == scale_) return;
  scale_ = state;
  emit changed();
}

// Counts and signals on every call, even for the same roll number twice.
void TerminalStatus::NoteRollSaved(const QString& rollNo, const QDateTime& at) {
  lastRollNo_ = rollNo;
  lastSaveAt_ = at;
  ++rollsSaved_;
  emit changed();
}

void TerminalStatus::NoteSaveFailed() {
  ++saveFailures_;
  emit changed();
}

void TerminalStatus::SetRollsNotKept(int rolls) {
  if (rolls == rollsNotKept_) return;
  rollsNotKept_ = rolls;
  emit changed();
}

void TerminalStatus::NoteLabelOutcome(int printError) {
  if (printError == 0) return;
  ++labelFailures_;
  emit changed();
}

QString StatusLine(const TerminalStatus& status) {
  // Left out entirely while no rolls are unkept.
  const QString notKept = status.RollsNotKept() > 0
                              ? QStringLiteral(", rolls not kept %1").arg(status.RollsNotKept())
                              : QString();
  QString line =
      QStringLiteral("database %1, rolls waiting %2%3, labels to replace %4, scale %5")
          .arg(status.DatabaseOnline() ? QStringLiteral("online") : QStringLiteral("offline"))
          .arg(status.RollsWaiting())
          .arg(notKept)
          .arg(status.LabelsToReplace())
          .arg(status.Scale() == ScaleState::Disconnected ? QStringLiteral("not connected")
                                                          : ScaleStateName(status.Scale()));
  if (status.LastSaveAt().isValid())
    line += QStringLiteral(", last roll %1 at %2")
                .arg(status.LastRollNo().trimmed(),
                     status.LastSaveAt().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  else
    line += QStringLiteral(", no roll saved yet");
  return line;
}

}  // namespace kt
