/*
 * Drives the offline band and two reprint lists from the OfflineJournal. Whenever the journal
 * reports a change, both dismissals are reset and Refresh rewrites the band and refills the lists.
 * A timer asks the journal to probe the database every kReplayIntervalMs. The relabel list reads
 * LabelsToReplace from the journal's store into toReplace_, and a reprint there marks the roll
 * relabelled and refills the list; reprints on the not-kept list change nothing. With no journal,
 * the constructor connects nothing and the timer never starts.
 */
#include "offline/gui/OfflineController.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "base/Clock.h"
#include "base/OperationsLog.h"
#include "base/ProgramRecords.h"
#include "config/SiteSettings.h"
#include "offline/OfflineJournal.h"
#include "offline/OfflineTexts.h"
#include "offline/gui/OfflineWidgetsBuilder.h"
#include "print/gui/LabelWindow.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "terminal/TerminalStatus.h"
#include "widgets/TerminalStyle.h"

namespace kt {

OfflineController::OfflineController(TerminalHost& window, const OfflineWidgets& offline)
    : window_(window), offline_(offline), timer_(new QTimer(this)) {
  timer_->setObjectName(QStringLiteral("TimerReplay"));
  OfflineJournal* journal = window_.Journal();
  if (!journal) return;  // the terminal works as it always did
  connect(journal, &OfflineJournal::changed, this, [this] {
    // A change to the journal brings a dismissed list back, so new rolls are not hidden by an
    // earlier close.
    listDismissed_ = false;
    notKeptDismissed_ = false;
    Refresh();
  });
  connect(offline_.BTNRELABEL_CLOSE, &QPushButton::clicked, this,
          &OfflineController::CloseListClicked);
  connect(offline_.BTNNOTKEPT_CLOSE, &QPushButton::clicked, this, [this] {
    notKeptDismissed_ = true;
    offline_.SPNOTKEPT->hide();
  });
  timer_->setInterval(kReplayIntervalMs);
  connect(timer_, &QTimer::timeout, this, &OfflineController::ReplayTick);
  timer_->start();
  Refresh();
}

void OfflineController::ReplayTick() {
  // The probe and the replay run on the journal's worker with their own connection: neither the
  // window's record set nor its thread is used, so a box or label window open changes nothing.
  if (OfflineJournal* journal = window_.Journal())
    journal->RequestProbe(window_.ClockSource().Now());
}

void OfflineController::Refresh() {
  OfflineJournal* journal = window_.Journal();
  // Refresh is only reached once the constructor has found a journal, so it dereferences it
  // without a check.
  const int kept = journal->KeptCount();
  const int notKept = static_cast<int>(journal->NotKept().size());
  // Rolls lost with the journal outweigh anything else the band could say.
  offline_.LBLOFFLINE->setText(notKept > 0               ? JournalLostBandText(notKept)
                               : journal->DatabaseFull() ? DatabaseFullBandText(kept)
                                                         : OfflineBandText(kept));
  // The band stays up while any roll is kept or lost, even after the database answers again.
  offline_.LBLOFFLINE->setVisible(journal->IsOffline() || kept > 0 || notKept > 0);
  offline_.LBLOFFLINE->raise();
  FillLabelsToReplace();
  FillNotKept();
}

void OfflineController::FillNotKept() {
  const std::vector<JournalRoll>& rolls = window_.Journal()->NotKept();
  FillRollList(offline_.SSNOTKEPT, "BTNNOTKEPT", rolls,
               {[](const JournalRoll& r) { return r.row.realKg; }},
               [this](int r) { ReprintNotKept(r); });
  // The list is hidden when it is empty or when it has been closed since the journal last changed.
  offline_.SPNOTKEPT->setVisible(!rolls.empty() && !notKeptDismissed_);
  offline_.SPNOTKEPT->raise();
}

void OfflineController::FillRollList(QTableWidget* grid, const char* buttonName,
                                     const std::vector<JournalRoll>& rolls,
                                     const std::vector<RollText>& columns,
                                     const std::function<void(int)>& reprint) {
  std::vector<QStringList> rows;
  for (const JournalRoll& roll : rolls) {
    // The roll number is always the first column, and `columns` add the rest in order; the relabel
    // list, for example, gives the label's number, the new number, the lot and the net weight.
    QStringList row{roll.row.rollNo};
    for (const RollText& column : columns) row << column(roll);
    rows.push_back(row);
  }
  kt::FillRollList(this, grid, buttonName, rows, reprint);
}

void OfflineController::ReprintNotKept(int row) {
  const std::vector<JournalRoll>& rolls = window_.Journal()->NotKept();
  if (row < 0 || row >= static_cast<int>(rolls.size())) return;
  // Its data on a label again, for booking the roll by hand; it stays on the list.
  PrintKeptLabel(rolls[row].label, rolls[row].row, rolls[row].row.rollNo);
}

bool OfflineController::PrintKeptLabel(LabelRecord label, const RollInsertValues& row,
                                       const QString& rollNo) {
  // The label record is taken by copy, so only this print carries rollNo and the journal's record
  // is left as it was.
  label.PrtRollNo = rollNo;
  const int printError = LabelWindow::ShowLabel(label, LabelOutputFrom(window_.Settings()),
                                                window_.LabelWaitSeconds(), window_.Screen());
  window_.StatusModel().NoteLabelOutcome(printError);
  const RollLogFields fields{row.machCode, rollNo, row.realKg, row.netKg, row.lotNo, row.workId};
  if (printError != 0) {
    LogLabelReprintFailed(fields, QStringLiteral("printer code %1").arg(printError));
    return false;
  }
  LogLabelReprinted(fields);
  return true;
}

void OfflineController::FillLabelsToReplace() {
  const Result<std::vector<JournalRoll>> rolls = window_.Journal()->Store().LabelsToReplace();
  // A failed read shows an empty list rather than the previous one.
  toReplace_ = rolls ? rolls.value() : std::vector<JournalRoll>();
  // Lot and weight as the roll's label shows them, to find the roll on the floor.
  FillRollList(offline_.SSRELABEL, "BTNRELABEL", toReplace_,
               {[](const JournalRoll& r) { return r.sentRollNo; },
                [](const JournalRoll& r) { return r.label.PrtLotNo; },
                [](const JournalRoll& r) { return r.label.PrtNetKg; }},
               [this](int r) { ReprintClicked(r); });
  offline_.SPRELABEL->setVisible(!toReplace_.empty() && !listDismissed_);
  offline_.SPRELABEL->raise();
}

void OfflineController::ReprintClicked(int row) {
  if (row < 0 || row >= static_cast<int>(toReplace_.size())) return;
  // The roll is copied because toReplace_ is rebuilt further down.
  const JournalRoll roll = toReplace_[row];
  // A label that did not print stays on the list.
  if (!PrintKeptLabel(roll.label, roll.row, roll.sentRollNo)) return;
  // Only a printed label marks the roll relabelled, which drops it from LabelsToReplace on the
  // refill below; a failed mark is logged and leaves the roll listed.
  const Status marked = window_.Journal()->Store().MarkRelabelled(roll.id);
  if (!marked) LogDatabaseFailure(QStringLiteral("roll journal: ") + marked.error());
  FillLabelsToReplace();
}

void OfflineController::CloseListClicked() {
  // The list stays closed until the journal next reports a change.
  listDismissed_ = true;
  offline_.SPRELABEL->hide();
}

}  // namespace kt
