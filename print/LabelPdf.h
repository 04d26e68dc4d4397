#pragma once
// A roll label written as a one-page PDF of the label's own size, for sites that print labels
// from a watched folder or keep them as records.

#include "base/Result.h"
#include "print/RollLabel.h"

#include <QString>

class QIODevice;

namespace kt {

// Where a label file goes when its roll number is written again, inside the labels folder.
inline const QString kReplacedLabelsFolder = QStringLiteral("replaced");

// Writes `label` into `dir` as LabelPdfFileName(roll number) and returns the file's path; the
// folder is created when missing. The file appears complete or not at all, never half-written.
// A file already there (an earlier roll of the same number, or the roll's earlier print) is
// never written over: it moves to kReplacedLabelsFolder as "<name> <yyyyMMdd-HHmmss>.pdf", the
// time it was written.
Result<QString> WriteLabelPdf(const RollLabel& label, const QString& dir);

// The page itself, onto any device (a file, a buffer).
bool WriteLabelPdf(const RollLabel& label, QIODevice* device);

}  // namespace kt
