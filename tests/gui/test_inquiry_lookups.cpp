// The buyer, customer and style boxes of FJFQ0107 and the search dialog CodeFinder, typed into
// like an operator on the fixture plant (inquiry date 2024/03/01).

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "gui/support/InquiryFixture.h"
#include "gui/support/MessageBoxGuard.h"

using namespace kt;
using kt::test::InquiryFixture;
using kt::test::MessageBoxGuard;
using kt::test::OnNextDialog;
using kt::test::SeenDialog;

namespace {

// A second customer with a style of the same number as one of 한솔섬유's.
const QString kSecondStyleOwner = QStringLiteral(
    "INSERT INTO TSL15 (CODE, SNAME, SELL_COM, TRANS_GUBUN) VALUES ('0005', '한솔무역', 'Y', 'Y');"
    "INSERT INTO MK_JSTYLE (PO_NO, COM_CODE, STYLE_NO, IS_MAKE, MAKE_DATE, HOLD_YN) "
    "VALUES ('P24099', '0005', 'ST-100', 'Y', '2024/02/01', 'N');");

QLineEdit* Search(QDialog* d) { return d->findChild<QLineEdit*>(QStringLiteral("FinderSearch")); }
QTableWidget* List(QDialog* d) { return d->findChild<QTableWidget*>(QStringLiteral("FinderList")); }

void Cancel(QDialog* d) { QTest::keyClick(Search(d), Qt::Key_Escape); }
void PickFirst(QDialog* d) { QTest::keyClick(Search(d), Qt::Key_Return); }

// Key by key; Hangul arrives as the text of a key event, as an input method commits it.
void Type(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClick(w, ch.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
}

// Enters a box as an operator does (a touch), types, and presses Enter.
void TypeAndEnter(QLineEdit* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton);
  Type(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

class Shown {
 public:
  explicit Shown(InquiryFixture& f) : f_(f) {
    f.Window().show();
    f.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
  }

 private:
  InquiryFixture& f_;
};

}  // namespace

class InquiryLookupsTest : public QObject {
  Q_OBJECT

 private slots:
  void exactBuyerNeedsNoDialog() {
    InquiryFixture f;
    QVERIFY(f.ok());
    Shown shown(f);
    MessageBoxGuard boxes;  // a box no step declares fails the test
    InquiryWidgets& w = f.W();
    auto dialog = OnNextDialog("CodeFinder", Cancel);
    TypeAndEnter(w.TXTBUY_NAME, "NIKE");
    QCOMPARE(w.TXTBUY_CODE->text(), QStringLiteral("B01"));
    QVERIFY(!dialog->shown);
    QCOMPARE(QApplication::focusWidget(), w.TXTSTYLE_NO);  // Enter went on

    // Tabbing out of an emptied buyer box forgets the buyer.
    QTest::mouseClick(w.TXTBUY_NAME, Qt::LeftButton);
    w.TXTBUY_NAME->selectAll();
    QTest::keyClick(w.TXTBUY_NAME, Qt::Key_Delete);
    QTest::keyClick(w.TXTBUY_NAME, Qt::Key_Tab);
    QCOMPARE(w.TXTBUY_CODE->text(), QString());
  }

  void partialCustomerOpensTheDialogAndCancelEmptiesIt() {
    InquiryFixture f;
    QVERIFY(f.ok());
    Shown shown(f);
    InquiryWidgets& w = f.W();
    w.TXTSTYLE_NO->setText("ST-100");
    w.TXTPO_NO->setText("P24001");

    auto dialog = OnNextDialog("CodeFinder", Cancel);
    TypeAndEnter(w.txtCust_NAME, "한솔");
    QVERIFY(dialog->shown);
    QCOMPARE(dialog->title, QStringLiteral("거래처 찾기 "));
    QCOMPARE(dialog->rows, (QStringList{"0001|한솔섬유"}));
    for (QLineEdit* gone : {w.txtCust_NAME, w.TxtCust_CODE, w.TXTSTYLE_NO, w.TXTPO_NO})
      QVERIFY2(gone->text().isEmpty(), qPrintable(gone->objectName()));
    QCOMPARE(f.Window().focusWidget(), w.txtCust_NAME);

    // Picked in the dialog: the code comes with the name, and Enter goes on. Only customers
    // that sell and ship are offered (대한염직 is not).
    dialog = OnNextDialog("CodeFinder", PickFirst);
    TypeAndEnter(w.txtCust_NAME, "태");
    QCOMPARE(dialog->rows, (QStringList{"0002|태광산업"}));
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0002"));
    QCOMPARE(w.txtCust_NAME->text(), QStringLiteral("태광산업"));
    QCOMPARE(f.Window().focusWidget(), w.TXTBUY_NAME);
  }

  void typedApostrophesAreValuesNeverStatement() {
    InquiryFixture f;
    QVERIFY(f.ok());
    Shown shown(f);
    MessageBoxGuard boxes;  // a box no step declares fails the test
    InquiryWidgets& w = f.W();
    auto dialog = OnNextDialog("CodeFinder", Cancel);
    TypeAndEnter(w.txtCust_NAME, "O'Neil");
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0003"));
    QVERIFY(!dialog->shown);

    dialog = OnNextDialog("CodeFinder", Cancel);
    TypeAndEnter(w.txtCust_NAME, "O'N");
    QCOMPARE(dialog->rows, (QStringList{"0003|O'Neil"}));

    // Text that would end the value and add a condition of its own finds nothing at all.
    dialog = OnNextDialog("CodeFinder", Cancel);
    TypeAndEnter(w.txtCust_NAME, "x' OR '1'='1");
    QVERIFY(dialog->shown);
    QCOMPARE(dialog->rows, QStringList());
  }

  void styleSharedByTwoPosResolvesToTheFirst() {
    InquiryFixture f;
    QVERIFY(f.ok());
    Shown shown(f);
    InquiryWidgets& w = f.W();
    w.TxtCust_CODE->setText("0001");
    auto none = OnNextDialog("CodeFinder", Cancel);
    TypeAndEnter(w.TXTSTYLE_NO, "ST-100");
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P24001"));
    QVERIFY(!none->shown);

    // Entering the box again discards the choice, so a query right after has no style.
    QTest::mouseClick(w.TXTSTYLE_NO, Qt::LeftButton);
    QCOMPARE(w.TXTSTYLE_NO->text(), QString());
    QCOMPARE(w.TXTPO_NO->text(), QString());
  }

  void progressInProductionRestrictsTheStyles() {
    InquiryFixture f;
    QVERIFY(f.ok());
    Shown shown(f);
    InquiryWidgets& w = f.W();
    w.TxtCust_CODE->setText("0002");

    QTest::mouseClick(w.TXTSTYLE_NO, Qt::LeftButton);
    auto all = OnNextDialog("CodeFinder", [](QDialog* d) {
      QVERIFY(List(d)->isColumnHidden(0));  // the PO column has width 0
      Cancel(d);
    });
    QTest::keyClick(w.TXTSTYLE_NO, Qt::Key_F9);
    QCOMPARE(all->title, QStringLiteral("STYLE 코드 찾기"));
    QCOMPARE(all->rows, (QStringList{"P24002|ST-200", "P24005|ST-500"}));

    w.CBOGUBUN->setCurrentIndex(1);  // 진행: ST-200 only starts on 2024/03/05
    auto making = OnNextDialog("CodeFinder", Cancel);
    QTest::mouseClick(w.BTNSTYLE_FIND, Qt::LeftButton);
    QCOMPARE(making->rows, (QStringList{"P24005|ST-500"}));

    auto failed = OnNextDialog("CodeFinder", Cancel);
    TypeAndEnter(w.TXTSTYLE_NO, "ST-200");
    QVERIFY(failed->shown);
    QCOMPARE(failed->rows, QStringList());
    QCOMPARE(w.TXTSTYLE_NO->text(), QString());
    QCOMPARE(w.TXTPO_NO->text(), QString());
    QCOMPARE(f.Window().focusWidget(), w.TXTSTYLE_NO);
  }

  void aNewCustomerKeepsTheStyleOnlyIfItHasIt() {
    InquiryFixture f(kSecondStyleOwner);
    QVERIFY(f.ok());
    Shown shown(f);
    InquiryWidgets& w = f.W();
    TypeAndEnter(w.txtCust_NAME, "한솔섬유");
    TypeAndEnter(w.TXTSTYLE_NO, "ST-100");
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P24001"));

    TypeAndEnter(w.txtCust_NAME, "한솔무역");
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0005"));
    QCOMPARE(w.TXTSTYLE_NO->text(), QStringLiteral("ST-100"));
    QCOMPARE(w.TXTPO_NO->text(), QStringLiteral("P24099"));

    TypeAndEnter(w.txtCust_NAME, "O'Neil");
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
    Shown shown(f);
    InquiryWidgets& w = f.W();
    QTest::mouseClick(w.txtCust_NAME, Qt::LeftButton);
    auto dialog = OnNextDialog("CodeFinder", [](QDialog* d) {
      QTest::keyClick(Search(d), Qt::Key_Down);
      PickFirst(d);
    });
    QTest::keyClick(w.txtCust_NAME, Qt::Key_F9);
    QCOMPARE(dialog->rows,
             (QStringList{"0003|O'Neil", "0002|태광산업", "0001|한솔섬유", "0006|한솔섬유"}));
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0002"));  // Down from the first row
    dialog = OnNextDialog("CodeFinder", [](QDialog* d) {
      for (int i = 0; i < 3; ++i) QTest::keyClick(Search(d), Qt::Key_Down);
      PickFirst(d);
    });
    QTest::keyClick(w.txtCust_NAME, Qt::Key_F9);
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0006"));
    f.Window().activateWindow();  // the window manager hands the activation back
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
    QCOMPARE(QApplication::focusWidget(), w.txtCust_NAME);
    QTest::keyClick(w.txtCust_NAME, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.TXTBUY_NAME);
    QCOMPARE(w.TxtCust_CODE->text(), QStringLiteral("0006"));
    QCOMPARE(w.txtCust_NAME->text(), QStringLiteral("한솔섬유"));
  }

  void searchDialogFiltersPicksAndCancels() {
    InquiryFixture f;
    QVERIFY(f.ok());
    Shown shown(f);
    InquiryWidgets& w = f.W();
    QStringList narrowed;
    auto typed = OnNextDialog("CodeFinder", [&narrowed](QDialog* d) {
      QTest::keyClicks(Search(d), "ar");  // anywhere in the name, any case
      narrowed = kt::test::VisibleRows(List(d));
      PickFirst(d);
    });
    QTest::mouseClick(w.TXTBUY_NAME, Qt::LeftButton);
    QTest::keyClick(w.TXTBUY_NAME, Qt::Key_F9);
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
    QTest::mouseClick(w.BTNBUY_FIND, Qt::LeftButton);
    QVERIFY(clicked->shown);
    QCOMPARE(w.TXTBUY_CODE->text(), QStringLiteral("B03"));
    QCOMPARE(w.TXTBUY_NAME->text(), QStringLiteral("UNIQLO"));

    auto cancelled = OnNextDialog("CodeFinder", [](QDialog* d) {
      QTest::keyClick(Search(d), Qt::Key_Down);
      Cancel(d);
    });
    QTest::mouseClick(w.BTNBUY_FIND, Qt::LeftButton);
    QVERIFY(cancelled->shown);
    QCOMPARE(w.TXTBUY_CODE->text(), QStringLiteral("B03"));
    QCOMPARE(w.TXTBUY_NAME->text(), QStringLiteral("UNIQLO"));
  }
};

QTEST_MAIN(InquiryLookupsTest)
#include "test_inquiry_lookups.moc"
