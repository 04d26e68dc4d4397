/*
 * Picks the queue the report dialog starts on, with names trimmed; when labels go to files, the
 * default queue is never the label queue.
 */
#include "print/ReportPrinter.h"

namespace kt {

QString ReportDialogPrinter(const ReportPrinterSettings& settings, const QString& systemDefault) {
  if (!settings.reportPrinter.trimmed().isEmpty()) return settings.reportPrinter.trimmed();
  if (settings.labelsAsFiles) return systemDefault;
  const QString label =
      settings.labelPrinter.trimmed().isEmpty() ? systemDefault : settings.labelPrinter.trimmed();
  return systemDefault == label ? QString() : systemDefault;
}

}  // namespace kt
