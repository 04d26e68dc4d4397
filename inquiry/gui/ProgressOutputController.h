#pragma once
// BTNEXCEL and BTNPRINT of FJFQ0107: the grid as it stands to an .xlsx workbook (a save dialog
// in the save folder proposes a name from the inquiry date), or to the print preview FrmRptView,
// opened over the inquiry window, from which it prints on A4 landscape or saves a PDF. The preview
// closes with the inquiry.

#include <QObject>
#include <QPointer>

namespace kt {

class InquiryWindow;
class ReportViewWindow;
struct InquiryWidgets;

class ProgressOutputController : public QObject {
 public:
  ProgressOutputController(InquiryWindow& window, InquiryWidgets& w);
  ~ProgressOutputController() override;

  // The print preview of the shown report, opened or brought to the front.
  ReportViewWindow* ShowPreview();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Export();

  InquiryWindow& window_;
  InquiryWidgets& w_;
  QPointer<ReportViewWindow> preview_;
};

}  // namespace kt
