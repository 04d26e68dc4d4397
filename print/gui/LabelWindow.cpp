#include "print/gui/LabelWindow.h"

#include "print/LabelFields.h"
#include "print/SavedFile.h"
#include "print/gui/BarcodePrinter.h"
#include "widgets/MessageBoxes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRect>
#include <QTimer>

namespace kt {

QString NoPrinterMessageText() {
  return QStringLiteral("설치된 프린터가 없습니다.\r\n프린터를 설치한 후 시도해주십시오.");
}

LabelWindow::LabelWindow(const LabelRecord& label, const LabelOutput& output, QWidget* parent)
    : QDialog(parent), label_(label), printer_(new BarcodePrinter(this)) {
  setObjectName(QStringLiteral("FRMPRT"));
  setWindowTitle(QStringLiteral("Form2"));
  setFixedSize(410, 257);
  printer_->setObjectName(QStringLiteral("BarcodePrinter"));
  // The whole label scaled into the window, so the operator sees the weight and roll number that
  // were printed (a control larger than the window showed only its top-left corner).
  printer_->setGeometry(rect());
  printer_->SetOutput(output);
}

QString SavedRollNoPrinterNote() {
  return QStringLiteral(
      "롤은 저장되었습니다. 다시 저장하지 마십시오.\r\n"
      "프린터를 설치한 후 롤 내역에서 재발행으로 라벨을 인쇄하십시오.\r\n\r\n"
      "The roll is saved: do not save it again.\r\n"
      "Once a printer is installed, print its label with 재발행 (Reprint) in the roll list.");
}

QString SavedRollLabelFolderNote() {
  return QStringLiteral(
      "롤은 저장되었습니다. 다시 저장하지 마십시오.\r\n"
      "라벨 폴더를 고친 후 롤 내역에서 재발행으로 라벨을 인쇄하십시오.\r\n\r\n"
      "The roll is saved: do not save it again.\r\n"
      "Once the labels folder takes files again, print its label with 재발행 (Reprint) in the "
      "roll list.");
}

QString LabelFileFailedText(const QString& pdfDir, const QString& rollNo, const QString& detail) {
  const QString path = QDir(pdfDir).filePath(LabelPdfFileName(rollNo));
  return SaveFailureText(LabelFileKind(), path, DiagnoseSaveFailure(path, 0), detail, false);
}

int LabelWindow::ShowLabel(const LabelRecord& label, const LabelOutput& output, double waitSeconds,
                           const QWidget* over, const QString& noPrinterNote,
                           const QString& boxTitle) {
  LabelWindow window(label, output);
  window.SetWaitSeconds(waitSeconds);
  window.SetNoPrinterNote(noPrinterNote);
  window.SetBoxTitle(boxTitle);
  window.setModal(true);
  if (over) {
    // Without an owner Qt centres a dialog on the screen, which is not where the operator looks
    // when the terminal does not fill it.
    QRect frame = window.frameGeometry();
    frame.moveCenter(over->frameGeometry().center());
    window.move(frame.topLeft());
  }
  window.exec();
  return window.LastPrintError();
}

void LabelWindow::reject() {
  if (finished_) QDialog::reject();
}

void LabelWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  // Run once the window is on screen, so the preview paints while the job spools.
  QTimer::singleShot(0, this, &LabelWindow::Activate);
}

void LabelWindow::Activate() {
  PrintRollLabel();
  WaitSeconds(waitSeconds_);
  finished_ = true;
  accept();
}

void LabelWindow::PrintRollLabel() {
  const LabelRecord& rec = label_;
  printer_->JobDate(rec.PrtJobDate);
  printer_->RollNo(rec.PrtRollNo);
  printer_->StyleNo(rec.PrtStyleNo);
  printer_->CustName(rec.PrtCustName);
  printer_->LotNo(LotFieldText(rec.PrtPassCom, rec.PrtLotNo));
  printer_->WsName(rec.PrtWsName);
  printer_->GubunName(rec.PrtGubunName);
  printer_->NetKg(rec.PrtNetKg);
  printer_->ChimSu(rec.PrtChimSu);
  printer_->PrepareLabel();
  if (printer_->PrintLabel()) {
    lastPrintError_ = 0;
    return;
  }
  lastPrintError_ = printer_->LastError();
  if (lastPrintError_ != BarcodePrinter::kPrinterError &&
      lastPrintError_ != BarcodePrinter::kPrinterInfoUnavailable)
    return;
  const QString title = boxTitle_.isEmpty() ? QGuiApplication::applicationDisplayName() : boxTitle_;
  if (!printer_->PdfDir().isEmpty()) {
    // No printer is involved: the labels folder is what failed (full, gone, not writable).
    const QString text =
        LabelFileFailedText(printer_->PdfDir(), rec.PrtRollNo, printer_->LastErrorText());
    ShowMessage(this, title,
                noPrinterNote_.isEmpty()
                    ? text
                    : text + QStringLiteral("\r\n\r\n") + SavedRollLabelFolderNote(),
                QMessageBox::NoIcon, QMessageBox::Ok);
    return;
  }
  ShowMessage(this, title,
              noPrinterNote_.isEmpty()
                  ? NoPrinterMessageText()
                  : NoPrinterMessageText() + QStringLiteral("\r\n\r\n") + noPrinterNote_,
              QMessageBox::NoIcon, QMessageBox::Ok);
}

void LabelWindow::WaitSeconds(double seconds) {
  // An elapsed-time clock: unlike the time of day it never jumps back at midnight, so a wait
  // begun just before midnight still ends.
  QElapsedTimer clock;
  clock.start();
  const qint64 wanted = static_cast<qint64>(seconds * 1000.0);
  if (wanted <= 0) return;
  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (clock.hasExpired(wanted)) loop.quit();
  });
  tick.start(20);
  loop.exec();
}

}  // namespace kt
