#pragma once
// BTNQUERY of FJFQ0107: the busy notice, the progress query on the window's record set, the
// grid SS with its subtotal rows and the four totals.

#include <QObject>

#include "inquiry/ProgressReport.h"

namespace kt {

class InquiryHost;
struct InquiryBusyWidgets;
struct InquiryConditionWidgets;
struct InquiryGridWidgets;

// The message when FJFQ0107_4 could not run; title "서버 오류", critical icon.
inline const QString kInquiryServerErrorTitle = QStringLiteral("서버 오류");
inline const QString kInquiryServerErrorText =
    QStringLiteral("서버와의 연결이 원활하지 않습니다.  관리자에게 문의 하십시오.     ");

class ProgressQueryController : public QObject {
 public:
  // Reads the condition boxes for the report, fills the grid area, shows the busy notice and
  // enables the two office buttons of the condition bar.
  ProgressQueryController(InquiryHost& window, const InquiryConditionWidgets& conditions,
                          const InquiryGridWidgets& grid, const InquiryBusyWidgets& busy);
  void fnDataSSQuery();

 private:
  void ShowBusy(bool busy);
  void ShowTotals(const ProgressAmounts& totals);
  ProgressReport ReportOf(ProgressSheet sheet) const;

  InquiryHost& window_;
  const InquiryConditionWidgets& conditions_;
  const InquiryGridWidgets& grid_;
  const InquiryBusyWidgets& busy_;
};

}  // namespace kt
