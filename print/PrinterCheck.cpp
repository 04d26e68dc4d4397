/*
 * Checks that the chosen label output can take a label. A set PDF folder is probed by creating a
 * temporary file in it; otherwise the CUPS destination is looked up and its accepting and state
 * options are read. Each check returns one CheckItem with its result, a name and a message.
 */
#include "print/PrinterCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace kt {

namespace {

CheckItem CheckPdfFolder(const QString& dir) {
  const QString name = QStringLiteral("labels");
  if (!QFileInfo(dir).isDir())
    return {false, name, QStringLiteral("PDF folder %1 does not exist").arg(dir)};
  // The probe is removed when it goes out of scope, so a passing check leaves no file behind.
  QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".kt-check-XXXXXX")));
  if (!probe.open())
    return {false, name,
            QStringLiteral("PDF folder %1 is not writable: %2").arg(dir, probe.errorString())};
  return {true, name, QStringLiteral("PDF files in %1").arg(dir)};
}

CheckItem CheckCupsDestination(const QString& printer) {
  const QString name = printer.isEmpty() ? QStringLiteral("printer (default)")
                                         : QStringLiteral("printer ") + printer;
  const QByteArray wanted = printer.toUtf8();
  // A null name asks CUPS for the default destination.
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT,
                                       printer.isEmpty() ? nullptr : wanted.constData(), nullptr);
  if (!dest) {
    const QString cups = QString::fromUtf8(cupsLastErrorString());
    return {false, name,
            (printer.isEmpty() ? QStringLiteral("no default printer")
                               : QStringLiteral("no such CUPS destination")) +
                (cups.isEmpty() ? QString() : QStringLiteral(" (CUPS: %1)").arg(cups))};
  }
  const QString found = QString::fromUtf8(dest->name);
  const QString accepting = QString::fromUtf8(
      cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options));
  const QString state =
      QString::fromUtf8(cupsGetOption("printer-state", dest->num_options, dest->options));
  // The options are copied into QStrings before the destination is freed.
  cupsFreeDests(1, dest);
  if (accepting == QLatin1String("false"))
    return {false, name, QStringLiteral("%1 does not accept jobs (cupsaccept %1)").arg(found)};
  // IPP printer-state 5 means stopped; a missing option reads as empty and passes.
  if (state == QLatin1String("5"))
    return {false, name, QStringLiteral("%1 is stopped (cupsenable %1)").arg(found)};
  return {true, name, QStringLiteral("%1 accepts jobs").arg(found)};
}

}  // namespace

CheckItem CheckLabelOutput(const LabelOutput& output) {
  // A set PDF folder wins over any printer name.
  return output.pdfDir.isEmpty() ? CheckCupsDestination(output.printerName)
                                 : CheckPdfFolder(output.pdfDir);
}

}  // namespace kt
