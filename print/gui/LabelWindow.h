#pragma once
// FRMPRT: shown modally after a roll is saved. On its first activation it hands the label
// record to its BarcodePrinter and prints, waits three seconds with the event loop running,
// and closes itself. It takes no input; Escape and the close button are ignored until done.

#include "base/ProgramRecords.h"
#include "print/LabelOutput.h"

#include <QDialog>

namespace kt {

class BarcodePrinter;

class LabelWindow : public QDialog {
  Q_OBJECT
 public:
  // `label`: the texts the window prints.
  LabelWindow(const LabelRecord& label, const LabelOutput& output, QWidget* parent = nullptr);

  // Three seconds in the plant; tests shorten it.
  void SetWaitSeconds(double seconds) { waitSeconds_ = seconds; }
  // 0, or the printer failure code of the last label (482 or 484).
  int LastPrintError() const { return lastPrintError_; }
  BarcodePrinter* Printer() const { return printer_; }

  // Lines added below the no-printer message (after a save: that the roll is kept and how to
  // print its label later). Empty adds nothing.
  void SetNoPrinterNote(const QString& note) { noPrinterNote_ = note; }
  void SetBoxTitle(const QString& title) { boxTitle_ = title; }

  // Creates the window afresh, shows it modally until it closes itself, destroys it, and
  // returns LastPrintError(). This is what the roll save calls. The window has no owner; it is
  // placed centred over `over` when given (the terminal, which need not fill the screen).
  // `boxTitle` titles the no-printer box like the other boxes of the action that printed (the
  // save's "Save"); empty: the program's name.
  static int ShowLabel(const LabelRecord& label, const LabelOutput& output,
                       double waitSeconds = 3.0, const QWidget* over = nullptr,
                       const QString& noPrinterNote = QString(),
                       const QString& boxTitle = QString());

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Activate();
  void PrintRollLabel();
  void WaitSeconds(double seconds);

  LabelRecord label_;
  BarcodePrinter* printer_;
  double waitSeconds_ = 3.0;
  bool activated_ = false;
  bool finished_ = false;
  int lastPrintError_ = 0;
  QString noPrinterNote_;
  QString boxTitle_;
};

// The two lines shown once when no usable printer is installed.
QString NoPrinterMessageText();

// Below it after a save: the roll is stored, so saving again would store it twice; the saved
// roll's reprint prints the label once a printer is there.
QString SavedRollNoPrinterNote();

// Labels written as PDF files: the file of `rollNo` could not be written in `pdfDir`, and why
// (the folder gone, not writable, its disk full; else `detail`, the system's words).
QString LabelFileFailedText(const QString& pdfDir, const QString& rollNo, const QString& detail);
// Below it after a save, in place of SavedRollNoPrinterNote.
QString SavedRollLabelFolderNote();

}  // namespace kt
