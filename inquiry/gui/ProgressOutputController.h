#pragma once
// BTNEXCEL and BTNPRINT of FJFQ0107: the grid as it stands to an .xlsx workbook (a save dialog
// in the save folder proposes a name from the inquiry date), or to the print preview FrmRptView,
// opened over the inquiry window, from which it prints on A4 landscape or saves a PDF. The preview
// closes with the inquiry. The workbook is written, and the preview laid out, away from the
// window's thread, which the terminal shares; a preview of more pages than the site allows asks
// first.

#include <QObject>
#include <QPointer>

namespace kt {

class BackgroundJob;
class InquiryHost;
class ReportViewWindow;
struct InquiryConditionWidgets;

class ProgressOutputController : public QObject {
 public:
  // BTNEXCEL and BTNPRINT stand on the condition bar.
  ProgressOutputController(InquiryHost& window, const InquiryConditionWidgets& conditions);
  ~ProgressOutputController() override;

  // The print preview of the shown report, opened or brought to the front; null when the
  // operator chose not to have a preview that large.
  ReportViewWindow* ShowPreview();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Export();

  InquiryHost& window_;
  BackgroundJob* job_;
  QPointer<ReportViewWindow> preview_;
};

// The question before a preview of `pages` pages, more than the site's most.
QString LargePreviewQuestion(int pages);
// The workbook's progress line.
QString WorkbookProgressText(int done, int total);

}  // namespace kt
