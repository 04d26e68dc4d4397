// The buyer, customer and style boxes of FJFQ0107 and the search dialog CodeFinder, typed into
// by an operator on the fixture plant (inquiry date 2024/03/01). The boxes must never disagree
// with the query: the codes are read back from the EXEC the window sends (KT_SQL_TRACE).

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "gui/support/InquiryFixture.h"
#include "gui/support/SqlTraceFile.h"
#include "inquiry/ProgressReport.h"

using namespace kt;
using kt::test::InquiryFixture;
using kt::test::OnNextDialog;
using kt::test::SqlTraceFile;

namespace {

// A second customer with a style of the same number as one of 한솔섬유's.
const QString kSecondStyleOwner = QStringLiteral(
    "INSERT INTO TSL15 (CODE, SNAME, SELL_COM, TRANS_GUBUN) VALUES ('0005', '한솔무역', 'Y', 'Y');"
    "INSERT INTO MK_JSTYLE (PO_NO, COM_CODE, STYLE_NO, IS_MAKE, MAKE_DATE, HOLD_YN) "
    "VALUES ('P24099', '0005', 'ST-100', 'Y', '2024/02/01', 'N');");

// Two customers of which only the second has the style KR'1.
const QString kStyleOfOneCustomer = QStringLiteral(
    "INSERT INTO TSL15 (CODE, SNAME, SELL_COM, TRANS_GUBUN) VALUES "
    "('0013', 'ACME KNIT', 'Y', 'Y'), ('0014', 'BETA TEX', 'Y', 'Y');"
    "INSERT INTO MK_JSTYLE (PO_NO, COM_CODE, STYLE_NO, IS_MAKE, MAKE_DATE, HOLD_YN) "
    "VALUES ('P9004', '0014', 'KR''1', 'Y', '2024/02/01', 'N');");

QLineEdit* Search(QDialog* d) { return d->findChild<QLineEdit*>(QStringLiteral("FinderSearch")); }
QTableWidget* List(QDialog* d) { return d->findChild<QTableWidget*>(QStringLiteral("FinderList")); }

void Cancel(QDialog* d) { QTest::keyClick(Search(d), Qt::Key_Escape); }
void PickFirst(QDialog* d) { QTest::keyClick(Search(d), Qt::Key_Return); }
std::function<void(QDialog*)> PickTyped(const char* text) {
  return [text](QDialog* d) {
    QTest::keyClicks(Search(d), text);
    PickFirst(d);
  };
}

// Touches the box, types and presses Enter.
bool TypeAndEnter(test::OperatorDriver& op, const QString& box, const QString& text) {
  return op.TypeInto(box, text) && op.Key(Qt::Key_Return);
}

// The arguments of FJFQ0107_4 for the fixture's inquiry date and no other condition than these.
QStringList ExecFor(const QString& cust, const QString& po, const QString& buy) {
  return {"2024/03/01", cust, "", "-1", po, buy, "", "0", "", "", "", "", ""};
}

QStringList Sent(const SqlTraceFile& trace) {
  return trace.LastExecArguments(QStringLiteral("FJFQ0107_4"));
}

// Two customers and two buyers of one name each.
const QString kSameNames = QStringLiteral(
    "INSERT INTO TSL15 (CODE, SNAME, SELL_COM, TRANS_GUBUN) VALUES "
    "('X04', '동명상사', 'Y', 'Y'), ('X05', '동명상사', 'Y', 'Y');"
    "INSERT INTO MK_BUYER (BUY_CODE, BUY_NAME) VALUES ('D1', 'DUPBUY'), ('D2', 'DUPBUY');");

// Customers whose names hold the characters a LIKE pattern reads as wildcards, each beside one
// that the wildcard would match.
const QString kWildcardNames = QStringLiteral(
    "INSERT INTO TSL15 (CODE, SNAME, SELL_COM, TRANS_GUBUN) VALUES "
    "('W01', '100%면', 'Y', 'Y'), ('W02', '1000섬유', 'Y', 'Y'), ('W03', 'A_B', 'Y', 'Y'), "
    "('W04', 'AXB', 'Y', 'Y'), ('W05', '[K]니트', 'Y', 'Y'), ('W06', 'K니트', 'Y', 'Y');");

}  // namespace

class InquiryLookupsTest : public QObject {
  Q_OBJECT

 private slots:
  void exactBuyerNeedsNoDialog() {
    InquiryFixture f;
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(TypeAndEnter(op, "TXTBUY_NAME", "NIKE"));
    QCOMPARE(w.TXTBUY_CODE->text(), QStringLiteral("B01"));
    QCOMPARE(QApplication::focusWidget(), w.TXTSTYLE_NO);  // Enter went on

    // Tabbing out of an emptied buyer box forgets the buyer.
    QVERIFY(op.Press("TXTBUY_NAME"));
    QVERIFY(op.Key(Qt::Key_A, Qt::ControlModifier));
    QVERIFY(op.Key(Qt::Key_Delete));
    QVERIFY(op.Key(Qt::Key_Tab));
    QCOMPARE(w.TXTBUY_CODE->text(), QString());
  }

  // The buyer's code stood for NIKE after the box was emptied, or another name typed over it,
  // and the search dialog cancelled: the query went out for NIKE.
  void aCancelledSearchLeavesNoCodeTheBoxDoesNotShow() {
    struct Case {
      const char* what;
      bool byButton;      // the lookup button instead of F9
      const char* typed;  // over the emptied box; null: the box is left as it was
      const char* sentBuyer;
      const char* conditionShown;
    };
    const Case cases[] = {
        {"emptied, F9", false, "", "", ""},
        {"emptied, lookup button", true, "", "", ""},
        {"another name, F9", false, "ZARA", "B02", "ZARA"},
        {"untouched, F9", false, nullptr, "B01", "NIKE"},
    };
    for (const Case& c : cases) {
      InquiryFixture f;
      QVERIFY(f.ok());
      test::OperatorDriver& op = f.Op();
      SqlTraceFile trace;
      QVERIFY(TypeAndEnter(op, "TXTBUY_NAME", "NIKE"));
      QCOMPARE(f.W().TXTBUY_CODE->text(), QStringLiteral("B01"));

      QVERIFY(op.Press("TXTBUY_NAME"));
      if (c.typed) {
        QVERIFY(op.Key(Qt::Key_A, Qt::ControlModifier));
        QVERIFY(op.Key(Qt::Key_Backspace));
        QVERIFY(op.Type(c.typed));
      }
      auto dialog = OnNextDialog("CodeFinder", Cancel);
      QVERIFY(c.byButton ? op.Press("BTNBUY_FIND") : op.Key(Qt::Key_F9));
      QVERIFY2(dialog->shown, c.what);
      QVERIFY(op.Press("BTNQUERY"));

      QCOMPARE(Sent(trace), ExecFor("", "", c.sentBuyer));
      const QString line = ConditionLine(f.Window().ShownReport());
      QCOMPARE(line.contains(QStringLiteral("바이어")), *c.conditionShown != '\0');
      QVERIFY2(line.contains(QString::fromUtf8(c.conditionShown)), qPrintable(line));
    }
  }

  // Customer 0014 with its style KR'1; a new customer picked in the search dialog must not take
  // the old customer's style along into the query.
  void aCustomerPickedInTheDialogDropsAStyleItLacks() {
    InquiryFixture f(kStyleOfOneCustomer);
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    SqlTraceFile trace;
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "BETA TEX"));
    QVERIFY(TypeAndEnter(op, "TXTSTYLE_NO", "KR'1"));
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P9004"));

    QVERIFY(op.Press("txtCust_NAME"));
    auto dialog = OnNextDialog("CodeFinder", PickTyped("ACME"));
    QVERIFY(op.Key(Qt::Key_F9));
    QVERIFY(dialog->shown);
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0013"));
    QVERIFY(op.Key(Qt::Key_Tab));
    QVERIFY(op.Press("BTNQUERY"));
    QCOMPARE(Sent(trace), ExecFor("0013", "", ""));
    QCOMPARE(w.TXTSTYLE_NO->text(), QString());

    // Picked back: the style was dropped with the other customer and stays dropped.
    QVERIFY(op.Press("txtCust_NAME"));
    dialog = OnNextDialog("CodeFinder", PickTyped("BETA"));
    QVERIFY(op.Press("BTNCUST_FIND"));
    QVERIFY(op.Press("BTNQUERY"));
    QCOMPARE(Sent(trace), ExecFor("0014", "", ""));
  }

  // A name that is no customer, F9 cancelled, then Tab: leaving is Enter, so the search dialog
  // comes once more, and its cancel empties the name and the style.
  void aNameThatIsNoCustomerDoesNotStay() {
    InquiryFixture f;
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    SqlTraceFile trace;
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "한솔섬유"));
    QVERIFY(TypeAndEnter(op, "TXTSTYLE_NO", "ST-100"));
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P24001"));

    QVERIFY(op.TypeInto("txtCust_NAME", "없는회사"));
    auto first = OnNextDialog("CodeFinder", Cancel);
    QVERIFY(op.Key(Qt::Key_F9));
    QVERIFY(first->shown);
    QCOMPARE(w.txtCust_NAME->text(), QStringLiteral("없는회사"));
    auto second = OnNextDialog("CodeFinder", Cancel);
    QVERIFY(op.Key(Qt::Key_Tab));
    QVERIFY(second->shown);
    QCOMPARE(second->title, QStringLiteral("거래처 찾기 "));
    for (QLineEdit* gone : {w.txtCust_NAME, w.TxtCust_CODE, w.TXTSTYLE_NO, w.TXTPO_NO})
      QVERIFY2(gone->text().isEmpty(), qPrintable(gone->objectName()));
    QCOMPARE(f.Window().focusWidget(), w.txtCust_NAME);
    QVERIFY(op.Press("BTNQUERY"));
    QCOMPARE(Sent(trace), ExecFor("", "", ""));
  }

  void partialCustomerOpensTheDialogAndCancelEmptiesIt() {
    InquiryFixture f;
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "한솔섬유"));
    QVERIFY(TypeAndEnter(op, "TXTSTYLE_NO", "ST-100"));
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P24001"));

    auto dialog = OnNextDialog("CodeFinder", Cancel);
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "한솔"));
    QVERIFY(dialog->shown);
    QCOMPARE(dialog->title, QStringLiteral("거래처 찾기 "));
    QCOMPARE(dialog->rows, (QStringList{"0001|한솔섬유"}));
    for (QLineEdit* gone : {w.txtCust_NAME, w.TxtCust_CODE, w.TXTSTYLE_NO, w.TXTPO_NO})
      QVERIFY2(gone->text().isEmpty(), qPrintable(gone->objectName()));
    QCOMPARE(f.Window().focusWidget(), w.txtCust_NAME);

    // Picked in the dialog: the code comes with the name, and Enter goes on. Only customers
    // that sell and ship are offered (대한염직 is not).
    dialog = OnNextDialog("CodeFinder", PickFirst);
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "태"));
    QCOMPARE(dialog->rows, (QStringList{"0002|태광산업"}));
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0002"));
    QCOMPARE(w.txtCust_NAME->text(), QStringLiteral("태광산업"));
    QCOMPARE(f.Window().focusWidget(), w.TXTBUY_NAME);
  }

  void typedApostrophesAreValuesNeverStatement() {
    InquiryFixture f;
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "O'Neil"));
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0003"));

    auto dialog = OnNextDialog("CodeFinder", Cancel);
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "O'N"));
    QCOMPARE(dialog->rows, (QStringList{"0003|O'Neil"}));

    // Text that would end the value and add a condition of its own finds nothing at all.
    dialog = OnNextDialog("CodeFinder", Cancel);
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "x' OR '1'='1"));
    QVERIFY(dialog->shown);
    QCOMPARE(dialog->rows, QStringList());
  }

  void styleSharedByTwoPosResolvesToTheFirst() {
    InquiryFixture f;
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    SqlTraceFile trace;
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "한솔섬유"));
    QVERIFY(TypeAndEnter(op, "TXTSTYLE_NO", "ST-100"));
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P24001"));

    // Entering the box again discards the choice, so a query right after has no style.
    QVERIFY(op.Press("TXTSTYLE_NO"));
    QCOMPARE(w.TXTSTYLE_NO->text(), QString());
    QCOMPARE(w.TXTPO_NO->text(), QString());
    QVERIFY(op.Press("BTNQUERY"));
    QCOMPARE(Sent(trace), ExecFor("0001", "", ""));
  }

  void progressInProductionRestrictsTheStyles() {
    InquiryFixture f;
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "태광산업"));

    QVERIFY(op.Press("TXTSTYLE_NO"));
    auto all = OnNextDialog("CodeFinder", [](QDialog* d) {
      QVERIFY(List(d)->isColumnHidden(0));  // the PO column has width 0
      Cancel(d);
    });
    QVERIFY(op.Key(Qt::Key_F9));
    QCOMPARE(all->title, QStringLiteral("STYLE 코드 찾기"));
    QCOMPARE(all->rows, (QStringList{"P24002|ST-200", "P24005|ST-500"}));

    QVERIFY(op.Choose("CBOGUBUN", "진행"));  // ST-200 only starts on 2024/03/05
    auto making = OnNextDialog("CodeFinder", Cancel);
    QVERIFY(op.Press("BTNSTYLE_FIND"));
    QCOMPARE(making->rows, (QStringList{"P24005|ST-500"}));

    auto failed = OnNextDialog("CodeFinder", Cancel);
    QVERIFY(TypeAndEnter(op, "TXTSTYLE_NO", "ST-200"));
    QVERIFY(failed->shown);
    QCOMPARE(failed->rows, QStringList());
    QCOMPARE(w.TXTSTYLE_NO->text(), QString());
    QCOMPARE(w.TXTPO_NO->text(), QString());
    QCOMPARE(f.Window().focusWidget(), w.TXTSTYLE_NO);
  }

  void aNewCustomerKeepsTheStyleOnlyIfItHasIt() {
    InquiryFixture f(kSecondStyleOwner);
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "한솔섬유"));
    QVERIFY(TypeAndEnter(op, "TXTSTYLE_NO", "ST-100"));
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P24001"));

    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "한솔무역"));
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0005"));
    QCOMPARE(w.TXTSTYLE_NO->text(), QStringLiteral("ST-100"));
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P24099"));

    QVERIFY(TypeAndEnter(op, "txtCust_NAME", "O'Neil"));
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0003"));
    QCOMPARE(w.TXTSTYLE_NO->text(), QString());
    QCOMPARE(w.TXTPO_NO->text(), QString());
  }

  // Two customers of one name: the one picked in the dialog stays picked when the box is left,
  // instead of a second exact lookup taking the first of the two.
  void aPickedNameIsNotLookedUpAgainOnLeaving() {
    InquiryFixture f(QStringLiteral(
        "INSERT INTO TSL15 (CODE, SNAME, SELL_COM, TRANS_GUBUN) VALUES ('0006', '한솔섬유', 'Y', 'Y');"));
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    SqlTraceFile trace;
    QVERIFY(op.Press("txtCust_NAME"));
    auto dialog = OnNextDialog("CodeFinder", [](QDialog* d) {
      QTest::keyClick(Search(d), Qt::Key_Down);
      PickFirst(d);
    });
    QVERIFY(op.Key(Qt::Key_F9));
    QCOMPARE(dialog->rows,
             (QStringList{"0003|O'Neil", "0002|태광산업", "0001|한솔섬유", "0006|한솔섬유"}));
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0002"));  // Down from the first row
    dialog = OnNextDialog("CodeFinder", [](QDialog* d) {
      for (int i = 0; i < 3; ++i) QTest::keyClick(Search(d), Qt::Key_Down);
      PickFirst(d);
    });
    QVERIFY(op.Key(Qt::Key_F9));
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0006"));
    f.Window().activateWindow();  // the window manager hands the activation back
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
    QCOMPARE(QApplication::focusWidget(), w.txtCust_NAME);
    QVERIFY(op.Key(Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), w.TXTBUY_NAME);
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0006"));
    QCOMPARE(w.txtCust_NAME->text(), QStringLiteral("한솔섬유"));
    QVERIFY(op.Press("BTNQUERY"));
    QCOMPARE(Sent(trace), ExecFor("0006", "", ""));
  }

  // A box settled with a name, entered again (it empties) and given the same name: the query
  // went out without the code while the box showed the name.
  void aBoxEnteredAgainWithTheSameNameSendsItsCode() {
    enum class Back { Touch, ShiftTab };
    struct Case {
      const char* what;
      const char* box;
      const char* name;
      Back back;
      bool paste;
      QStringList sent;
    };
    const Case cases[] = {
        {"customer touched", "txtCust_NAME", "태광산업", Back::Touch, false,
         ExecFor("0002", "", "")},
        {"customer by Shift+Tab, left by Tab", "txtCust_NAME", "태광산업", Back::ShiftTab, false,
         ExecFor("0002", "", "")},
        {"customer pasted", "txtCust_NAME", "태광산업", Back::Touch, true, ExecFor("0002", "", "")},
        {"style touched", "TXTSTYLE_NO", "ST-100", Back::Touch, false,
         ExecFor("0001", "P24001", "")},
        {"style pasted", "TXTSTYLE_NO", "ST-100", Back::Touch, true, ExecFor("0001", "P24001", "")},
    };
    for (const Case& c : cases) {
      InquiryFixture f;
      QVERIFY(f.ok());
      test::OperatorDriver& op = f.Op();
      auto* box = f.Window().findChild<QLineEdit*>(c.box);
      SqlTraceFile trace;
      if (QString(c.box) == "TXTSTYLE_NO") QVERIFY(TypeAndEnter(op, "txtCust_NAME", "한솔섬유"));
      QVERIFY(TypeAndEnter(op, c.box, QString::fromUtf8(c.name)));

      if (c.back == Back::Touch)
        QVERIFY(op.Press(c.box));
      else
        QVERIFY(op.Key(Qt::Key_Tab, Qt::ShiftModifier));
      QVERIFY2(QApplication::focusWidget() == box, c.what);
      QVERIFY2(box->text().isEmpty(), c.what);
      if (c.paste) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.name));
        QVERIFY(op.Key(Qt::Key_V, Qt::ControlModifier));
      } else {
        QVERIFY(op.Type(QString::fromUtf8(c.name)));
      }
      if (c.back == Back::ShiftTab) QVERIFY(op.Key(Qt::Key_Tab));
      QVERIFY(op.Press("BTNQUERY"));
      QVERIFY2(box->text() == QString::fromUtf8(c.name), c.what);
      QVERIFY2(Sent(trace) == c.sent, qPrintable(QString(c.what) + ": " + Sent(trace).join('|')));
    }
  }

  // Two rows of one name: the one picked in the dialog is still the one sent after Enter.
  void enterKeepsTheRowPickedInTheDialog() {
    struct Case {
      const char* box;
      const char* name;
      QStringList sent;
    };
    const Case cases[] = {
        {"txtCust_NAME", "동명상사", ExecFor("X05", "", "")},
        {"TXTBUY_NAME", "DUPBUY", ExecFor("", "", "D2")},
    };
    for (const Case& c : cases) {
      InquiryFixture f(kSameNames);
      QVERIFY(f.ok());
      test::OperatorDriver& op = f.Op();
      SqlTraceFile trace;
      QVERIFY(op.Press(c.box));
      auto dialog = OnNextDialog("CodeFinder", [&c](QDialog* d) {
        QVERIFY(test::OperatorDriver(*d).Type(QString::fromUtf8(c.name)));
        QTest::keyClick(Search(d), Qt::Key_Down);  // the second of the two
        PickFirst(d);
      });
      QVERIFY(op.Key(Qt::Key_F9));
      QVERIFY(dialog->shown);
      QVERIFY(op.Key(Qt::Key_Return));
      QVERIFY(op.Press("BTNQUERY"));
      QCOMPARE(f.Window().findChild<QLineEdit*>(c.box)->text(), QString::fromUtf8(c.name));
      QCOMPARE(Sent(trace), c.sent);
    }
  }

  // A customer with a NULL name and a buyer with an empty one, picked in the dialog: the box
  // looked empty while the query sent the code, and the workbook and print left the condition
  // out. The box shows the code in brackets, Enter keeps it, and the report names it by it.
  void aRowWithoutANameShowsItsCode() {
    InquiryFixture f(QStringLiteral(
        "INSERT INTO TSL15 (CODE, SNAME, SELL_COM, TRANS_GUBUN) VALUES ('X07', NULL, 'Y', 'Y');"
        "INSERT INTO MK_BUYER (BUY_CODE, BUY_NAME) VALUES ('B07', '');"));
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    SqlTraceFile trace;
    for (const char* box : {"txtCust_NAME", "TXTBUY_NAME"}) {
      QVERIFY(op.Press(box));
      // Names sort first when empty: the first row is the one without a name.
      auto dialog = OnNextDialog("CodeFinder", PickFirst);
      QVERIFY(op.Key(Qt::Key_F9));
      QVERIFY(dialog->shown);
      QVERIFY(op.Key(Qt::Key_Return));
    }
    QCOMPARE(f.W().txtCust_NAME->text(), QStringLiteral("(X07)"));
    QCOMPARE(f.W().TXTBUY_NAME->text(), QStringLiteral("(B07)"));
    QVERIFY(op.Press("BTNQUERY"));
    QCOMPARE(Sent(trace), ExecFor("X07", "", "B07"));
    QCOMPARE(f.W().txtCust_NAME->text(), QStringLiteral("(X07)"));
    const QString line = ConditionLine(f.Window().ShownReport());
    QVERIFY2(line.contains(QStringLiteral("거래처명: (X07)")), qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("바이어: (B07)")), qPrintable(line));
  }

  // NIKE resolved, then the buyer table unreachable while another name is typed: the lookup
  // cannot ask, and the box gets back the name its code stands for, so the query never sends a
  // code the box does not show.
  void aLookupThatCannotAskPutsTheSettledNameBack() {
    for (const int leave : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
      InquiryFixture f;
      QVERIFY(f.ok());
      test::OperatorDriver& op = f.Op();
      InquiryWidgets& w = f.W();
      SqlTraceFile trace;
      QVERIFY(TypeAndEnter(op, "TXTBUY_NAME", "NIKE"));
      QVERIFY(f.Plant().Run("ALTER TABLE MK_BUYER RENAME TO MK_BUYER_AWAY"));
      QVERIFY(op.Press("TXTBUY_NAME"));
      QVERIFY(op.Key(Qt::Key_A, Qt::ControlModifier));
      QVERIFY(op.Key(Qt::Key_Backspace));
      QVERIFY(op.Type("없는바이어"));
      QVERIFY(op.Key(leave));
      QCOMPARE(w.TXTBUY_NAME->text(), QStringLiteral("NIKE"));
      QCOMPARE(w.TXTBUY_CODE->text(), QStringLiteral("B01"));

      QVERIFY(f.Plant().Run("ALTER TABLE MK_BUYER_AWAY RENAME TO MK_BUYER"));
      QVERIFY(op.Press("BTNQUERY"));
      QCOMPARE(Sent(trace), ExecFor("", "", "B01"));
    }
  }

  // '%', '_' and '[' typed into a name match only themselves in the search dialog.
  void wildcardsInATypedNameMatchThemselves() {
    struct Case {
      const char* typed;
      QStringList offered;
      const char* code;
      const char* name;
    };
    const Case cases[] = {
        {"100%", {"W01|100%면"}, "W01", "100%면"},
        {"A_", {"W03|A_B"}, "W03", "A_B"},
        {"[K", {"W05|[K]니트"}, "W05", "[K]니트"},
    };
    for (const Case& c : cases) {
      InquiryFixture f(kWildcardNames);
      QVERIFY(f.ok());
      SqlTraceFile trace;
      auto dialog = OnNextDialog("CodeFinder", PickFirst);
      QVERIFY(TypeAndEnter(f.Op(), "txtCust_NAME", QString::fromUtf8(c.typed)));
      QCOMPARE(dialog->rows, c.offered);
      QVERIFY(f.Op().Press("BTNQUERY"));
      QCOMPARE(f.W().txtCust_NAME->text(), QString::fromUtf8(c.name));
      QCOMPARE(Sent(trace), ExecFor(c.code, "", ""));
    }
  }

  void searchDialogFiltersPicksAndCancels() {
    InquiryFixture f;
    QVERIFY(f.ok());
    test::OperatorDriver& op = f.Op();
    InquiryWidgets& w = f.W();
    QStringList narrowed;
    auto typed = OnNextDialog("CodeFinder", [&narrowed](QDialog* d) {
      QTest::keyClicks(Search(d), "ar");  // anywhere in the name, any case
      narrowed = kt::test::VisibleRows(List(d));
      PickFirst(d);
    });
    QVERIFY(op.Press("TXTBUY_NAME"));
    QVERIFY(op.Key(Qt::Key_F9));
    QCOMPARE(typed->title, QStringLiteral("바이어 찾기"));
    QCOMPARE(typed->rows, (QStringList{"B01|NIKE", "B03|UNIQLO", "B02|ZARA"}));
    QCOMPARE(narrowed, (QStringList{"B02|ZARA"}));
    QCOMPARE(w.TXTBUY_CODE->text(), QStringLiteral("B02"));
    QCOMPARE(w.TXTBUY_NAME->text(), QStringLiteral("ZARA"));

    auto clicked = OnNextDialog("CodeFinder", [](QDialog* d) {
      QTableWidget* list = List(d);
      const QRect cell = list->visualRect(list->model()->index(1, 1));
      // A double-click arrives as a click followed by the double-click event.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
      if (d->isVisible()) d->reject();  // not picked: the comparisons below say so
    });
    QVERIFY(op.Press("BTNBUY_FIND"));
    QVERIFY(clicked->shown);
    QCOMPARE(w.TXTBUY_CODE->text(), QStringLiteral("B03"));
    QCOMPARE(w.TXTBUY_NAME->text(), QStringLiteral("UNIQLO"));

    auto cancelled = OnNextDialog("CodeFinder", [](QDialog* d) {
      QTest::keyClick(Search(d), Qt::Key_Down);
      Cancel(d);
    });
    QVERIFY(op.Press("BTNBUY_FIND"));
    QVERIFY(cancelled->shown);
    QCOMPARE(w.TXTBUY_CODE->text(), QStringLiteral("B03"));
    QCOMPARE(w.TXTBUY_NAME->text(), QStringLiteral("UNIQLO"));
  }
};

QTEST_MAIN(InquiryLookupsTest)
#include "test_inquiry_lookups.moc"
