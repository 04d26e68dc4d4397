#pragma once
// What the plant's IT asks of a terminal without walking to it: does it reach its database, do
// rolls wait in its journal, are labels to be replaced, what does the scale do, when was the last
// roll saved. The window keeps it up to date; the service notifier (systemctl status) and the
// metrics file read it. No widgets here: every reader gets the same picture.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

#include "scale/ReadingStability.h"

namespace kt {

enum class ScaleState { Disconnected, Silent, Moving, Stable };

// "stable", "moving", "silent", "disconnected": the words of the status line and the metrics.
QString ScaleStateName(ScaleState state);

// The scale's state from what the weight indicator knows: whether the port is open, the
// stability of the latest line (none since the port opened), and how long ago that line came
// (or the port opened). A scale that prints its weight without a stability mark counts as stable,
// as the save books such a reading. Nothing heard for longer than the indicator's stale time is
// silence.
ScaleState ScaleStateFor(bool connected, std::optional<ReadingStability> last, qint64 msSinceLine);

class TerminalStatus : public QObject {
  Q_OBJECT

 public:
  bool DatabaseOnline() const { return databaseOnline_; }
  int RollsWaiting() const { return rollsWaiting_; }
  // Rolls a lost journal held (labelled, in no database) still to be booked by hand.
  int RollsNotKept() const { return rollsNotKept_; }
  int LabelsToReplace() const { return labelsToReplace_; }
  ScaleState Scale() const { return scale_; }
  // When the scale last said anything (or its port opened); invalid before.
  const QDateTime& ScaleHeardAt() const { return scaleHeardAt_; }
  // The last roll saved by this terminal (stored, or kept in its journal); invalid before.
  const QDateTime& LastSaveAt() const { return lastSaveAt_; }
  const QString& LastRollNo() const { return lastRollNo_; }
  qint64 RollsSaved() const { return rollsSaved_; }
  qint64 SaveFailures() const { return saveFailures_; }
  qint64 LabelFailures() const { return labelFailures_; }

  void SetDatabase(bool online, int rollsWaiting, int labelsToReplace);
  void SetScale(ScaleState state, const QDateTime& heardAt);
  void NoteRollSaved(const QString& rollNo, const QDateTime& at);
  void NoteSaveFailed();
  void SetRollsNotKept(int rolls);
  // What the label window returned: 0 printed, any other code a label that did not print.
  void NoteLabelOutcome(int printError);

 signals:
  // Anything a reader shows changed; the scale's last-heard time alone is no change.
  void changed();

 private:
  bool databaseOnline_ = true;
  int rollsWaiting_ = 0;
  int rollsNotKept_ = 0;
  int labelsToReplace_ = 0;
  ScaleState scale_ = ScaleState::Disconnected;
  QDateTime scaleHeardAt_;
  QDateTime lastSaveAt_;
  QString lastRollNo_;
  qint64 rollsSaved_ = 0;
  qint64 saveFailures_ = 0;
  qint64 labelFailures_ = 0;
};

// The one line `systemctl status` shows, e.g.
//   database online, rolls waiting 0, labels to replace 0, scale stable, last roll A-03-24030105
//   at 2024-03-01 10:12:31
// with ", rolls not kept N" after the rolls waiting while a lost journal's rolls are unbooked.
QString StatusLine(const TerminalStatus& status);

}  // namespace kt
