/*
 * Builds the FJFQ0107 window, wires its frame buttons, Enter key and close handling, and hands the
 * condition bar, grid area and busy notice to three controllers it owns in controllers_. The
 * constructor joins the record set to the program's connector, builds the controls, makes the
 * controllers, then clears the grid and resets the conditions through sbForm_Default. A query
 * first resolves edited lookup boxes through the lookup controller, then runs the query
 * controller. BTNEXIT and the close box both close the record set, and exiting_ keeps closeEvent
 * from closing it again after Data_Exit.
 */
#include "inquiry/gui/InquiryWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/DatabaseThread.h"
#include "database/DbConnector.h"
#include "inquiry/gui/CodeLookupController.h"
#include "inquiry/gui/CodeNameCombos.h"
#include "inquiry/gui/ProgressGrid.h"
#include "inquiry/gui/ProgressGridView.h"
#include "inquiry/gui/ProgressOutputController.h"
#include "inquiry/gui/ProgressQueryController.h"
#include "inquiry/gui/WholeFigure.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TerminalStyle.h"

namespace kt {

InquiryWindow::InquiryWindow(DatabaseThread& database, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), database_(database), clock_(clock) {
  setObjectName(QStringLiteral("FJFQ0107"));
  setWindowTitle(kInquiryTitle);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(Px(15240), Px(10950));

  // Joined before any controller is made, since each is handed this window as its host and
  // InquiryRs() returns this record set.
  inquiryRs_.Connection(database_.Connector());
  w_ = BuildInquiryLayout(this);
  ConnectFrame();

  // The query reads the condition bar and shows in the grid area and the busy notice.
  auto query = std::make_unique<ProgressQueryController>(*this, w_, w_, w_);
  // query_ and lookups_ are plain pointers for direct calls; ownership stays in controllers_,
  // which lives as long as the window.
  query_ = query.get();
  controllers_.push_back(std::move(query));
  auto lookups = std::make_unique<CodeLookupController>(*this, w_);
  lookups_ = lookups.get();
  controllers_.push_back(std::move(lookups));
  controllers_.push_back(std::make_unique<ProgressOutputController>(*this, w_));

  ClearGrid();
  sbForm_Default();
}

InquiryWindow::~InquiryWindow() = default;

void InquiryWindow::ConnectFrame() {
  KeepInStep(w_.CBOTG_NAME, w_.CBOTG_CODE);
  connect(w_.BTNQUERY, &QPushButton::clicked, this, [this] { Data_Query(); });
  connect(w_.BTNEXIT, &QPushButton::clicked, this, [this] { Data_Exit(); });
  // The needle count shows thousands separators once the operator leaves it.
  connect(w_.txtCHIM_CNT, &QLineEdit::editingFinished, this, [this] {
    // A blank text or one that is not a whole number is left as typed; 1234567 becomes 1,234,567
    // in the English locale.
    const QString plain = PlainNeedleCount(w_.txtCHIM_CNT->text());
    bool ok = false;
    const qlonglong n = plain.toLongLong(&ok);
    if (ok && !w_.txtCHIM_CNT->text().trimmed().isEmpty())
      w_.txtCHIM_CNT->setText(QLocale(QLocale::English).toString(n));
  });
  // Moving the current cell drops any cursor set on the grid.
  connect(w_.SS->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { w_.SS->unsetCursor(); });
}

void InquiryWindow::InitCombos() {
  FillCodeNameCombos(w_.CBOTG_CODE, w_.CBOTG_NAME, database_, TextileGroupStatement());
  w_.CBOGUBUN->clear();
  w_.CBOGUBUN->addItems(
      {QString(), QStringLiteral("진행"), QStringLiteral("미진행"), QStringLiteral("보류")});
}

void InquiryWindow::ClearGrid() { ClearProgressGrid(w_.SS); }

void InquiryWindow::sbForm_Default() {
  InitCombos();
  w_.NOWDate->setDate(clock_.Now().date());
  for (QLineEdit* box : {w_.TxtCust_CODE, w_.txtCust_NAME, w_.TXTSTYLE_NO, w_.TXTPO_NO})
    box->clear();
  // Index -1 selects nothing, not even the blank first item InitCombos adds, so Conditions reports
  // gubunIndex -1 until the operator picks one.
  w_.CBOGUBUN->setCurrentIndex(-1);
  for (QLabel* total : w_.TotalLabels()) {
    ShowWholeFigure(total, QStringLiteral("0.0"));
    SetForeColor(total, QColor(Qt::black));
  }
  w_.xPanel3->hide();
  w_.LBLNOMATCH->hide();
  // An empty, complete report with the shown date, so export and print have a report to read
  // before any query has run.
  ProgressReport none;
  none.nowDate = w_.NOWDate->text();
  none.sheet.complete = true;
  SetShownReport(std::move(none));
}

ProgressConditions InquiryWindow::Conditions() const {
  ProgressConditions c;
  c.nowDate = w_.NOWDate->text();
  c.custCode = w_.TxtCust_CODE->text();
  c.tgCode = w_.CBOTG_CODE->currentText();
  c.gubunIndex = w_.CBOGUBUN->currentIndex();
  c.poNo = w_.TXTPO_NO->text();
  c.buyCode = w_.TXTBUY_CODE->text();
  c.needleCount = w_.txtCHIM_CNT->text();
  return c;
}

void InquiryWindow::Data_Query() {
  // The query sends the hidden codes: a box whose text was changed and not yet resolved (the
  // search dialog cancelled over an edited name) is resolved first, as leaving it would.
  lookups_->ResolveChangedBoxes();
  fnDataQuery(QStringLiteral("V"));
}

QVariant InquiryWindow::fnDataQuery(const QString&) {
  query_->fnDataSSQuery();
  return {};
}

void InquiryWindow::Data_Exit() {
  inquiryRs_.CloseRs();
  // CloseRs runs on every call; the flag only keeps close() from running twice and tells
  // closeEvent the record set is already closed.
  if (exiting_) return;
  exiting_ = true;
  close();
}

void InquiryWindow::closeEvent(QCloseEvent* e) {
  // The close box takes the same road as BTNEXIT.
  if (!exiting_) {
    exiting_ = true;
    inquiryRs_.CloseRs();
  }
  e->accept();
}

void InquiryWindow::keyPressEvent(QKeyEvent* e) {
  // Enter goes on to the next control, except in the grid, where it keeps its own meaning.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    QWidget* focus = focusWidget();
    // isAncestorOf also keeps Enter for widgets inside the grid, such as its viewport.
    if (focus && focus != w_.SS && !w_.SS->isAncestorOf(focus)) {
      EnterAsTab();
      e->accept();
      return;
    }
  }
  QWidget::keyPressEvent(e);
}

bool InquiryWindow::event(QEvent* e) {
  // A cursor left set on the window is dropped whenever it becomes active again.
  if (e->type() == QEvent::WindowActivate) unsetCursor();
  return QWidget::event(e);
}

}  // namespace kt
