#pragma once
// Which print queue the print dialog of an office report starts on. On a terminal the system's
// default printer is usually the roll-label printer: an A4 report of many pages sent there fills
// the label queue with garbage, so the dialog never starts there by itself.

#include <QString>

namespace kt {

struct ReportPrinterSettings {
  QString reportPrinter;       // [inquiry] printer: empty = none named
  QString labelPrinter;        // [printer] name: empty = the system's default
  bool labelsAsFiles = false;  // [printer] pdf_dir set: labels go to files, not to a queue
};

// The queue to start on: the report printer when named; else the system's default unless that
// is the label printer; empty = no queue until the operator picks one.
QString ReportDialogPrinter(const ReportPrinterSettings& settings, const QString& systemDefault);

}  // namespace kt
