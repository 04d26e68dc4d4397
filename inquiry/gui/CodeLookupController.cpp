#include "inquiry/gui/CodeLookupController.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "database/DatabaseThread.h"
#include "inquiry/CodeNameRows.h"
#include "inquiry/gui/CodeFinder.h"
#include "inquiry/gui/InquiryHost.h"
#include "inquiry/gui/InquiryLayoutBuilder.h"

namespace kt {

namespace {

// Lookups started while another one runs (its dialog moves the focus about) are not the
// operator's; they are left out.
class ResolvingGuard {
 public:
  explicit ResolvingGuard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~ResolvingGuard() { flag_ = was_; }

 private:
  bool& flag_;
  bool was_;
};

bool ByOperator(const QFocusEvent* e) {
  switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
      return true;
    default:
      return false;
  }
}

}  // namespace

CodeLookupController::CodeLookupController(InquiryHost& window, const InquiryConditionWidgets& w)
    : window_(window), w_(w) {
  for (QLineEdit* box : {w_.TXTBUY_NAME, w_.txtCust_NAME, w_.TXTSTYLE_NO}) {
    box->installEventFilter(this);
    Settle(box);
  }
  auto button = [this](QToolButton* b, QLineEdit* box) {
    connect(b, &QToolButton::clicked, this, [this, box] { OpenFinder(box); });
  };
  button(w_.BTNBUY_FIND, w_.TXTBUY_NAME);
  button(w_.BTNCUST_FIND, w_.txtCust_NAME);
  button(w_.BTNSTYLE_FIND, w_.TXTSTYLE_NO);
}

bool CodeLookupController::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_F9) {
        OpenFinder(box);
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A box unchanged since it was settled is not looked up again: a row picked in the
        // dialog would give way to the first row of the same name.
        const bool stay = Changed(box) && Resolve(box);
        // Enter then goes on to the next control, unless the box asked to be filled again or
        // the lookup already put the focus elsewhere.
        if (!stay && window_.Screen()->focusWidget() == box) window_.EnterAsTab();
        return true;
      }
      return false;
    }
    case QEvent::FocusIn:
      if (ByOperator(static_cast<QFocusEvent*>(event))) Entered(box);
      return false;
    case QEvent::FocusOut: {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Another window taking the focus (the search dialog, a message) is not leaving the box;
      // a box left unchanged since its last lookup keeps its pair as it is.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || resolving_ ||
          !Changed(box))
        return false;
      Resolve(box);
      return false;
    }
    default:
      return false;
  }
}

void CodeLookupController::ResolveChangedBoxes() {
  for (QLineEdit* box : {w_.txtCust_NAME, w_.TXTBUY_NAME, w_.TXTSTYLE_NO})
    if (Changed(box)) Resolve(box);
}

QLineEdit* CodeLookupController::CodeBoxOf(QLineEdit* box) const {
  if (box == w_.TXTBUY_NAME) return w_.TXTBUY_CODE;
  if (box == w_.txtCust_NAME) return w_.TxtCust_CODE;
  return w_.TXTPO_NO;
}

bool CodeLookupController::Changed(QLineEdit* box) const {
  const Settled s = settled_.value(box);
  return box->text() != s.name || CodeBoxOf(box)->text() != s.code;
}

void CodeLookupController::Settle(QLineEdit* box) {
  settled_[box] = {box->text(), CodeBoxOf(box)->text()};
}

bool CodeLookupController::PutBackAfterFailedLookup(int lookup, QLineEdit* box) {
  QLineEdit* code = CodeBoxOf(box);
  if (lookup >= 0 || code->text().isEmpty()) return false;
  const Settled s = settled_.value(box);
  box->setText(s.name);
  code->setText(s.code);
  return true;
}

void CodeLookupController::Entered(QLineEdit* box) {
  if (box == w_.txtCust_NAME) {
    w_.txtCust_NAME->clear();
    w_.TxtCust_CODE->clear();
  } else if (box == w_.TXTSTYLE_NO) {
    w_.TXTSTYLE_NO->clear();
    w_.TXTPO_NO->clear();
  }
}

bool CodeLookupController::Resolve(QLineEdit* box) {
  ResolvingGuard guard(resolving_);
  bool stay = false;
  if (box == w_.TXTBUY_NAME)
    stay = ResolveBuyer();
  else if (box == w_.txtCust_NAME)
    stay = ResolveCustomer();
  else if (box == w_.TXTSTYLE_NO)
    stay = ResolveStyle();
  Settle(box);
  return stay;
}

void CodeLookupController::OpenFinder(QLineEdit* box) {
  ResolvingGuard guard(resolving_);
  bool picked = false;
  if (box == w_.TXTBUY_NAME) {
    picked = ShowFinder(BuyerLookup(), false, QString(), w_.TXTBUY_CODE, w_.TXTBUY_NAME);
  } else if (box == w_.txtCust_NAME) {
    picked = ShowFinder(CustomerLookup(), false, CustomerLookup().fixedCondition, w_.TxtCust_CODE,
                        w_.txtCust_NAME);
    // A customer picked here is a new customer as much as one typed: the style must be his.
    if (picked) KeepStyleOnlyIfTheCustomerHasIt();
  } else if (box == w_.TXTSTYLE_NO) {
    picked = ShowFinder(StyleLookup(), false, CurrentStyleCondition(), w_.TXTPO_NO, w_.TXTSTYLE_NO);
  }
  // Only a pick settles the box: the dialog wrote the name and its code together. After a cancel
  // the box may hold text its code does not stand for (emptied, or another name typed over it);
  // leaving the box resolves that text as Enter would.
  if (picked) Settle(box);
}

bool CodeLookupController::ResolveBuyer() {
  const QString name = w_.TXTBUY_NAME->text().trimmed();
  if (name.isEmpty()) {
    w_.TXTBUY_CODE->clear();
    return false;
  }
  const int found = ExactCodeLookup(w_.TXTBUY_CODE, w_.TXTBUY_NAME, BuyerLookup(), QString());
  if (PutBackAfterFailedLookup(found, w_.TXTBUY_NAME)) return true;
  if (w_.TXTBUY_CODE->text().isEmpty())
    ShowFinder(BuyerLookup(), true, BuyerPrefixCondition(name), w_.TXTBUY_CODE, w_.TXTBUY_NAME);
  if (w_.TXTBUY_CODE->text().trimmed().isEmpty()) {
    w_.TXTBUY_NAME->clear();
    w_.TXTBUY_NAME->setFocus();
    return true;
  }
  return false;
}

bool CodeLookupController::ResolveCustomer() {
  const QString name = w_.txtCust_NAME->text().trimmed();
  if (name.isEmpty()) {
    for (QLineEdit* box : {w_.TxtCust_CODE, w_.TXTSTYLE_NO, w_.TXTPO_NO}) box->clear();
    return false;
  }
  const LookupDefinition& d = CustomerLookup();
  const int found = ExactCodeLookup(w_.TxtCust_CODE, w_.txtCust_NAME, d, d.fixedCondition);
  if (PutBackAfterFailedLookup(found, w_.txtCust_NAME)) return true;
  if (w_.TxtCust_CODE->text().isEmpty())
    ShowFinder(d, true, CustomerPrefixCondition(name), w_.TxtCust_CODE, w_.txtCust_NAME);
  if (w_.TxtCust_CODE->text().trimmed().isEmpty()) {
    w_.txtCust_NAME->clear();
    w_.txtCust_NAME->setFocus();
    w_.TXTSTYLE_NO->clear();
    w_.TXTPO_NO->clear();
    return true;
  }
  KeepStyleOnlyIfTheCustomerHasIt();
  return false;
}

void CodeLookupController::KeepStyleOnlyIfTheCustomerHasIt() {
  if (!w_.TXTPO_NO->text().isEmpty() &&
      ExactCodeLookup(w_.TXTPO_NO, w_.TXTSTYLE_NO, StyleLookup(), CurrentStyleCondition()) == 0) {
    w_.TXTSTYLE_NO->clear();
    w_.TXTPO_NO->clear();
  }
  Settle(w_.TXTSTYLE_NO);
}

bool CodeLookupController::ResolveStyle() {
  const QString condition = CurrentStyleCondition();
  const QString style = w_.TXTSTYLE_NO->text().trimmed();
  if (style.isEmpty()) {
    w_.TXTPO_NO->clear();
    return false;
  }
  const int found = ExactCodeLookup(w_.TXTPO_NO, w_.TXTSTYLE_NO, StyleLookup(), condition);
  if (PutBackAfterFailedLookup(found, w_.TXTSTYLE_NO)) return true;
  if (w_.TXTPO_NO->text().isEmpty())
    ShowFinder(StyleLookup(), true, StylePrefixCondition(condition, style), w_.TXTPO_NO,
               w_.TXTSTYLE_NO);
  if (w_.TXTPO_NO->text().trimmed().isEmpty()) {
    w_.TXTSTYLE_NO->clear();
    w_.TXTSTYLE_NO->setFocus();
    return true;
  }
  return false;
}

int CodeLookupController::ExactCodeLookup(QLineEdit* codeBox, QLineEdit* nameBox,
                                          const LookupDefinition& d, const QString& extra) {
  if (nameBox->text().isEmpty()) {
    codeBox->clear();
    return 0;
  }
  // A row without a name shows its code in brackets; it is looked up again by that code.
  const bool byCode = !codeBox->text().trimmed().isEmpty() &&
                      nameBox->text() == ShownName(codeBox->text(), QString());
  const ExactLookupOutcome found = *window_.Database().Ask(
      [&connector = window_.Database().Connector(), d, byCode,
       text = byCode ? codeBox->text() : nameBox->text(), extra] {
        return kt::ExactCodeLookup(connector, d.table, d.codeField, d.nameField,
                                   byCode ? LookupMode::Code : LookupMode::Name, text, extra);
      },
      DatabaseThread::Wait::Always);
  if (found.count < 0) return -1;
  if (found.count == 0) {
    codeBox->clear();
    nameBox->setFocus();
    return 0;
  }
  codeBox->setText(found.code);
  nameBox->setText(ShownName(found.code, found.name));
  return found.count;
}

bool CodeLookupController::ShowFinder(const LookupDefinition& d, bool afterFailedMatch,
                                      const QString& condition, QLineEdit* codeBox,
                                      QLineEdit* nameBox) {
  CodeFinderSettings s;
  s.InputMode = afterFailedMatch ? d.failedInputMode : d.buttonInputMode;
  s.SearchColumn = QStringLiteral("N");
  s.ListOption = 1;
  s.SearchKind = QStringLiteral("A");
  s.Caption = afterFailedMatch ? d.failedTitle : d.buttonTitle;
  s.ColumnHeader[0] = d.codeColumn;
  s.ColumnHeader[1] = afterFailedMatch ? d.failedNameColumn : d.nameColumn;
  s.TableName = d.table;
  s.CodeField = d.codeField;
  s.NameField = d.nameField;
  s.Condition = condition;
  s.CodeTarget = codeBox;
  s.NameTarget = nameBox;
  const bool picked = ShowCodeFinder(window_.Screen(), window_.Database(), s);
  if (picked) nameBox->setText(ShownName(codeBox->text(), nameBox->text()));
  return picked;
}

QString CodeLookupController::CurrentStyleCondition() const {
  return StyleCondition({w_.TxtCust_CODE->text(), w_.CBOTG_CODE->currentText(),
                         w_.CBOGUBUN->currentText(), w_.NOWDate->text()});
}

}  // namespace kt
