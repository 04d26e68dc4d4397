#include "inquiry/gui/ProgressQueryController.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/DatabaseThread.h"
#include "inquiry/ProgressQuery.h"
#include "inquiry/gui/InquiryHost.h"
#include "inquiry/gui/InquiryLayoutBuilder.h"
#include "inquiry/gui/ProgressGrid.h"
#include "inquiry/gui/ProgressGridView.h"
#include "inquiry/gui/WholeFigure.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalStyle.h"

namespace kt {

ProgressQueryController::ProgressQueryController(InquiryHost& window,
                                                 const InquiryConditionWidgets& conditions,
                                                 const InquiryGridWidgets& grid,
                                                 const InquiryBusyWidgets& busy)
    : window_(window), conditions_(conditions), grid_(grid), busy_(busy) {}

void ProgressQueryController::ShowBusy(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busy_.xPanel3->show();
    busy_.xPanel3->raise();
    // Painted now: the query holds the event loop until it is done. No input is taken meanwhile,
    // so a second press cannot start a second query inside the first.
    busy_.xPanel3->repaint();
  } else {
    QApplication::restoreOverrideCursor();
    busy_.xPanel3->hide();
  }
}

void ProgressQueryController::ShowTotals(const ProgressAmounts& totals) {
  const auto labels = grid_.TotalLabels();
  for (size_t k = 0; k < labels.size(); ++k) {
    ShowWholeFigure(labels[k], FormatProgressAmount(totals[k]));
    SetForeColor(labels[k], totals[k] < 0 ? QColor(255, 0, 0) : QColor(Qt::black));
  }
}

ProgressReport ProgressQueryController::ReportOf(ProgressSheet sheet) const {
  ProgressReport report;
  report.nowDate = conditions_.NOWDate->text();
  // A name counts only when its code was resolved: the code is what the query used.
  auto resolved = [](QLineEdit* name, QLineEdit* code) {
    return code->text().trimmed().isEmpty() ? QString() : name->text().trimmed();
  };
  report.conditions = {
      {QStringLiteral("일  자"), conditions_.NOWDate->text()},
      {QStringLiteral("원단분류"), conditions_.CBOTG_NAME->currentText()},
      {QStringLiteral("침  수"),
       PlainNeedleCount(conditions_.txtCHIM_CNT->text()) == QLatin1String("0")
           ? QString()
           : conditions_.txtCHIM_CNT->text()},
      {QStringLiteral("진행구분"), conditions_.CBOGUBUN->currentText()},
      {QStringLiteral("거래처명"), resolved(conditions_.txtCust_NAME, conditions_.TxtCust_CODE)},
      {QStringLiteral("바이어"), resolved(conditions_.TXTBUY_NAME, conditions_.TXTBUY_CODE)},
      {QStringLiteral("STYLE NO"), resolved(conditions_.TXTSTYLE_NO, conditions_.TXTPO_NO)},
  };
  report.sheet = std::move(sheet);
  return report;
}

void ProgressQueryController::fnDataSSQuery() {
  ShowBusy(true);
  Result<ProgressSheet> result = OnDatabase(
      window_.Database(),
      [&rs = window_.InquiryRs(), conditions = window_.Conditions()] {
        return RunProgressQuery(rs, conditions);
      },
      DatabaseThread::Wait::Always);
  if (!result) {
    ShowBusy(false);
    ShowMessage(window_.Screen(), kInquiryServerErrorTitle, kInquiryServerErrorText,
                QMessageBox::Critical);
    return;
  }
  ProgressSheet sheet = std::move(result).value();
  ShowTotals({});
  ShowProgressSheet(grid_.SS, sheet);
  grid_.LBLNOMATCH->setVisible(sheet.EmptyResult());
  // Rows of a query that stopped part-way, with totals of 0, would leave the office as if they
  // were the whole report: they are not taken away until a query completes.
  for (QPushButton* output : {conditions_.BTNEXCEL, conditions_.BTNPRINT})
    output->setEnabled(sheet.filled.ok());
  if (!sheet.filled) {
    ShowBusy(false);
    const QString failure = sheet.filled.error();
    window_.SetShownReport(ReportOf(std::move(sheet)));
    ShowCommonError(window_.Screen(), failure);
    return;
  }
  ShowTotals(sheet.totals);
  window_.SetShownReport(ReportOf(std::move(sheet)));
  grid_.SS->setFocus();
  ShowBusy(false);
}

}  // namespace kt
