#pragma once
// Rolls whose label is owed: noted in a small file of the terminal's own, flushed to disk, before
// the roll's commit, and cleared once its label is out. A terminal killed between the commit and
// the label finds the roll here at its next start and says so, instead of leaving the operator to
// weigh and save the same roll again.

#include <QString>
#include <vector>

#include "base/ProgramRecords.h"
#include "base/Result.h"

namespace kt {

class DbRecordset;

struct OwedLabel {
  QString machCode;  // MACH_CODE
  QString jobDate;   // JOB_DATE, yyyy/MM/dd
  QString rollNo;
  QString scaleKg;    // REAL_KG, for the log
  LabelRecord label;  // the label as the save printed it; its lot and kg are what the list shows
};

// labels-owed.json in the terminal's state folder.
QString LabelsOwedPath();

// What the file holds; nothing when there is no file. A file that cannot be read or is not what
// the terminal writes is a failure naming it.
Result<std::vector<OwedLabel>> ReadLabelsOwed(const QString& path);

// Adds the roll (one of the same machine, job date and number is replaced). A damaged file is
// left as it is for a person to look at, and the failure says so.
Status NoteLabelOwed(const QString& path, const OwedLabel& roll);

// Drops the roll of that machine, job date and number; the file goes once nothing is owed.
Status ClearLabelOwed(const QString& path, const QString& machCode, const QString& jobDate,
                      const QString& rollNo);

// The rolls owed at start-up, sorted by what the database holds under their number.
struct OwedLabelsFound {
  std::vector<OwedLabel> stored;     // committed: their label is owed to the operator
  std::vector<OwedLabel> notStored;  // the terminal stopped before the commit: nothing is owed
};

// Looks each roll up by machine, job date and roll number; a refused query is a failure (nothing
// is decided then: the file is read again at the next start).
Result<OwedLabelsFound> FindOwedLabels(DbRecordset& rs, const std::vector<OwedLabel>& owed);

}  // namespace kt
