/*
 * At start-up this reads the file of rolls owing their label and asks the database which of them
 * were stored. It clears the unstored rolls from the file and lists the stored ones, each with a
 * reprint button. stored_ is the list's only source: Fill rebuilds the grid from it, and
 * ReprintClicked removes a row once its label prints, so a grid row and its stored_ index always
 * match. The panel shows only while stored_ holds a roll.
 */
#include "offline/gui/LabelsOwedController.h"

#include <QFrame>
#include <QPushButton>
#include <QTimer>

#include "base/OperationsLog.h"
#include "config/SiteSettings.h"
#include "database/DatabaseThread.h"
#include "database/DbRecordset.h"
#include "offline/OfflineJournal.h"
#include "offline/gui/OfflineWidgetsBuilder.h"
#include "print/gui/LabelWindow.h"
#include "rolls/RollLog.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "terminal/TerminalStatus.h"
#include "widgets/RollListPanel.h"

namespace kt {

LabelsOwedController::LabelsOwedController(TerminalHost& window, const OfflineWidgets& lists)
    : QObject(), window_(window), lists_(lists) {
  connect(lists_.BTNUNLABELLED_CLOSE, &QPushButton::clicked, this,
          [this] { lists_.SPUNLABELLED->hide(); });
  // After the first paint, like the rest of the hidden part: the look-up waits for the database.
  QTimer::singleShot(0, this, &LabelsOwedController::CheckOwedLabels);
}

void LabelsOwedController::CheckOwedLabels() {
  const QString path = LabelsOwedPath();
  const Result<std::vector<OwedLabel>> owed = ReadLabelsOwed(path);
  // When the file cannot be read, the failure is only logged; nothing is looked up or shown.
  if (!owed) {
    LogLabelsOwedNotKept(owed.error());
    return;
  }
  if (owed->empty()) return;
  // Offline the database cannot say which were stored: the note stays for the next start.
  if (IsOffline(window_.Journal())) {
    LogLabelsOwedNotKept(QStringLiteral("not looked up: the database is away"));
    return;
  }
  // The rolls are captured by value into the look-up, so it does not depend on owed.
  const std::vector<OwedLabel> rolls = owed.value();
  const Result<OwedLabelsFound> found = OnDatabase(
      window_.Database(), [&rs = window_.DbRs(), rolls] { return FindOwedLabels(rs, rolls); });
  if (!found) {
    LogLabelsOwedNotKept(QStringLiteral("not looked up: ") + found.error());
    return;
  }
  for (const OwedLabel& roll : found->notStored) {
    LogRollLabelOwedNotStored(RollLogOf(roll));
    // Clearing each unstored roll from the file keeps it out of the next start's look-up; a failed
    // clear is only logged.
    if (const Status cleared = ClearLabelOwed(path, roll.machCode, roll.jobDate, roll.rollNo);
        !cleared)
      LogLabelsOwedNotKept(cleared.error());
  }
  stored_ = found->stored;
  for (const OwedLabel& roll : stored_) LogRollLabelOwed(RollLogOf(roll));
  Fill();
}

void LabelsOwedController::Fill() {
  std::vector<QStringList> rows;
  for (const OwedLabel& roll : stored_)
    rows.push_back({roll.rollNo, roll.label.PrtLotNo, roll.label.PrtNetKg});
  FillRollList(this, lists_.SSUNLABELLED, "BTNUNLABELLED", rows,
               [this](int row) { ReprintClicked(row); });
  lists_.SPUNLABELLED->setVisible(!stored_.empty());
  lists_.SPUNLABELLED->raise();
}

void LabelsOwedController::ReprintClicked(int row) {
  // A row outside stored_ does nothing.
  if (row < 0 || row >= static_cast<int>(stored_.size())) return;
  const OwedLabel roll = stored_[row];
  const int printError = LabelWindow::ShowLabel(roll.label, LabelOutputFrom(window_.Settings()),
                                                window_.LabelWaitSeconds(), window_.Screen());
  window_.StatusModel().NoteLabelOutcome(printError);
  // A label that did not print stays owed, on the list and in the file.
  if (printError != 0) {
    LogLabelReprintFailed(RollLogOf(roll), QStringLiteral("printer code %1").arg(printError));
    return;
  }
  LogLabelReprinted(RollLogOf(roll));
  if (const Status cleared =
          ClearLabelOwed(LabelsOwedPath(), roll.machCode, roll.jobDate, roll.rollNo);
      !cleared)
    LogLabelsOwedNotKept(cleared.error());
  // Removing by index keeps stored_ in step with the rows Fill rebuilds: with three rows listed
  // and row 1 reprinted, two remain, and the old third becomes row 1.
  stored_.erase(stored_.begin() + row);
  Fill();
}

}  // namespace kt
