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
#include "widgets/TerminalStyle.h"

namespace kt {

OfflineController::OfflineController(TerminalHost& window, const OfflineWidgets& offline)
    : window_(window), offline_(offline), timer_(new QTimer(this)) {
  timer_->setObjectName(QStringLiteral("TimerReplay"));
  OfflineJournal* journal = window_.Journal();
  if (!journal) return;  // the terminal works as it always did
  connect(journal, &OfflineJournal::changed, this, [this] {
    listDismissed_ = false;
    Refresh();
  });
  connect(offline_.BTNRELABEL_CLOSE, &QPushButton::clicked, this,
          &OfflineController::CloseListClicked);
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
  const int kept = journal->KeptCount();
  offline_.LBLOFFLINE->setText(OfflineBandText(kept));
  offline_.LBLOFFLINE->setVisible(journal->IsOffline() || kept > 0);
  offline_.LBLOFFLINE->raise();
  FillLabelsToReplace();
}

void OfflineController::FillLabelsToReplace() {
  const Result<std::vector<JournalRoll>> rolls = window_.Journal()->Store().LabelsToReplace();
  toReplace_ = rolls ? rolls.value() : std::vector<JournalRoll>();
  QTableWidget* grid = offline_.SSRELABEL;
  grid->setRowCount(static_cast<int>(toReplace_.size()));
  for (int r = 0; r < static_cast<int>(toReplace_.size()); ++r) {
    grid->setItem(r, 0, new QTableWidgetItem(toReplace_[r].row.rollNo));
    grid->setItem(r, 1, new QTableWidgetItem(toReplace_[r].sentRollNo));
    auto* reprint = MakeButton(nullptr, ArrayName("BTNRELABEL", r + 1), QRect(0, 0, 112, 52),
                               QStringLiteral("재발행\nReprint"), 16);
    connect(reprint, &QPushButton::clicked, this, [this, r] { ReprintClicked(r); });
    grid->setCellWidget(r, 2, reprint);
  }
  offline_.SPRELABEL->setVisible(!toReplace_.empty() && !listDismissed_);
  offline_.SPRELABEL->raise();
}

void OfflineController::ReprintClicked(int row) {
  if (row < 0 || row >= static_cast<int>(toReplace_.size())) return;
  window_.State().IdleMs = 0;
  const JournalRoll roll = toReplace_[row];
  LabelRecord label = roll.label;
  label.PrtRollNo = roll.sentRollNo;
  const int printError = LabelWindow::ShowLabel(label, LabelOutputFrom(window_.Settings()),
                                                window_.LabelWaitSeconds(), window_.Screen());
  RollLogFields fields{roll.row.machCode, roll.sentRollNo, roll.row.realKg,
                       roll.row.netKg,    roll.row.lotNo,  roll.row.workId};
  // A label that did not print stays on the list.
  if (printError != 0) {
    LogLabelReprintFailed(fields, QStringLiteral("printer code %1").arg(printError));
    return;
  }
  LogLabelReprinted(fields);
  const Status marked = window_.Journal()->Store().MarkRelabelled(roll.id);
  if (!marked) LogDatabaseFailure(QStringLiteral("roll journal: ") + marked.error());
  FillLabelsToReplace();
}

void OfflineController::CloseListClicked() {
  listDismissed_ = true;
  offline_.SPRELABEL->hide();
}

}  // namespace kt
