#pragma once
// The three search boxes of FJFQ0107: the buyer box fills TXTBUY_CODE, the customer box
// TxtCust_CODE, the style box TXTPO_NO. Enter or leaving a changed box resolves its text (exact
// match first, the search dialog when that finds nothing); the lookup button and F9 open the
// dialog directly; entering the customer or the style box discards its earlier choice. The hidden
// code always stands for the text shown: a box is settled only by a lookup or a pick, and it is
// settled while both its text and its code are what that lookup or pick left.

#include <QHash>
#include <QObject>

#include "inquiry/CodeLookup.h"

class QLineEdit;

namespace kt {

class InquiryHost;
struct InquiryConditionWidgets;

class CodeLookupController : public QObject {
 public:
  CodeLookupController(InquiryHost& window, const InquiryConditionWidgets& w);

  // Resolves each box whose text changed since it was last settled, as leaving it would.
  void ResolveChangedBoxes();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Each returns true when nothing was chosen and the box took the focus back.
  bool ResolveBuyer();
  bool ResolveCustomer();
  bool ResolveStyle();
  bool Resolve(QLineEdit* box);
  void OpenFinder(QLineEdit* box);
  void Entered(QLineEdit* box);

  // The pair a box was last settled with, its hidden code box, and whether either has changed
  // since (typed over, emptied on entry, cleared by another box's lookup).
  struct Settled {
    QString name, code;
  };
  QLineEdit* CodeBoxOf(QLineEdit* box) const;
  bool Changed(QLineEdit* box) const;
  void Settle(QLineEdit* box);
  // A lookup that could not ask left a new name over the old code: the box gets back the name
  // that code stands for. True when it did.
  bool PutBackAfterFailedLookup(int lookup, QLineEdit* box);

  // ExactCodeLookup in name mode on the two boxes; the row count, -1 when it could not ask.
  int ExactCodeLookup(QLineEdit* codeBox, QLineEdit* nameBox, const LookupDefinition& d,
                      const QString& extra);
  // Step 5 of a resolved customer: a style chosen before stays only if this customer has it.
  void KeepStyleOnlyIfTheCustomerHasIt();
  // ShowCodeFinder with the settings of a lookup button or of a failed exact match; true when
  // the operator picked a row.
  bool ShowFinder(const LookupDefinition& d, bool afterFailedMatch, const QString& condition,
                  QLineEdit* codeBox, QLineEdit* nameBox);
  QString CurrentStyleCondition() const;

  InquiryHost& window_;
  const InquiryConditionWidgets& w_;
  bool resolving_ = false;
  QHash<QLineEdit*, Settled> settled_;
};

}  // namespace kt
