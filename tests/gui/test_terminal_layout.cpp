// The terminal window's layout: every named control exists once, with the right kind, at its
// place, in its design state; panels stack above the machine buttons. With KT_WRITE_SCREENSHOTS
// set, each screen is also written to docs/layout-*.png for a look by eye.

#include <QAbstractButton>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "orders/gui/MachineButtonsBuilder.h"
#include "terminal/HistoryColumns.h"
#include "terminal/HomePicture.h"
#include "terminal/gui/BakedHomePicture.h"
#include "terminal/gui/TerminalLayout.h"
#include "terminal/gui/TopBarBuilder.h"
#include "widgets/DepartmentFaces.h"
#include "widgets/TerminalStyle.h"

using namespace kt;

namespace {

// Each kind is checked by qobject_cast, so it means "at least this class". A QRadioButton also
// passes Button, and since QLabel and QTableWidget both derive from QFrame, a label or a grid
// would also pass Frame.
enum class Kind { Button, Label, Frame, Radio, LineEdit, Grid };

// One expected control: the object name it must carry, the pointer the TerminalWidgets struct
// holds for it (null if the builder never set that member), and the kind it must cast to.
struct Named {
  QString name;
  QWidget* widget;
  Kind kind;
};

// Casts w to the Qt class that k stands for. qobject_cast of a null pointer yields null, so a
// missing widget is never of any kind.
bool IsKind(QWidget* w, Kind k) {
  switch (k) {
    case Kind::Button:
      return qobject_cast<QAbstractButton*>(w) != nullptr;
    case Kind::Label:
      return qobject_cast<QLabel*>(w) != nullptr;
    case Kind::Frame:
      return qobject_cast<QFrame*>(w) != nullptr;
    case Kind::Radio:
      return qobject_cast<QRadioButton*>(w) != nullptr;
    case Kind::LineEdit:
      return qobject_cast<QLineEdit*>(w) != nullptr;
    case Kind::Grid:
      return qobject_cast<QTableWidget*>(w) != nullptr;
  }
  // Reached only by a value outside the six enumerators, which the switch covers one by one.
  return false;
}

// Every name of the window with the struct member that must point at it.
std::vector<Named> AllNames(const TerminalWidgets& w) {
  // Entries keep the order in which the struct members are listed, so the first failing name
  // reported is the first one in this list.
  std::vector<Named> v;
  // Adds one scalar member, converting its Latin-1 name into the object name to expect.
  auto one = [&](const char* n, QWidget* p, Kind k) {
    v.push_back({QString::fromLatin1(n), p, k});
  };
  // Adds arr[from] through arr[to] inclusive, each named by ArrayName with its index. The data
  // rows further down look such controls up by names like "BTN_S(1)". Arrays used from 1 skip
  // index 0, which is checked separately to be null.
  auto many = [&](const char* n, auto& arr, int from, int to, Kind k) {
    for (int i = from; i <= to; ++i) v.push_back({ArrayName(n, i), arr[i], k});
  };
// Stringizes the member name, so the expected object name is the member's own identifier:
// ONE(topBar, LBL, Label) demands that w.topBar.LBL be a QLabel named "LBL".
#define ONE(p, n, k) one(#n, w.p.n, Kind::k)
  ONE(topBar, Picture1, Frame);
  ONE(topBar, LBLDATE1, Label);
  ONE(topBar, LBLDATE, Label);
  ONE(topBar, LBLDN, Label);
  ONE(topBar, LBL, Label);
  // Seven department buttons with seven pressed-face labels at the same indices, then seventy
  // machine buttons, all counted from 1.
  many("BTN_S", w.machines.BTN_S, 1, 7, Kind::Button);
  many("IMG_S_ON", w.machines.IMG_S_ON, 1, 7, Kind::Label);
  many("BTN_HO", w.machines.BTN_HO, 1, 70, Kind::Button);
  ONE(home, SP1, Frame);
  ONE(home, Picture2, Label);
  ONE(home, LBLCONN, Label);
  ONE(home, LBLCONN_ENG, Label);
  ONE(exit, SP2, Frame);
  ONE(exit, TXTPW, LineEdit);
  ONE(exit, cmdEXIT, Button);
  // This array starts at 0: two caption labels, Korean at index 0 and English at index 1, as
  // fixedCaptions expects.
  many("Label13", w.exit.Label13, 0, 1, Kind::Label);
  ONE(board, SP3, Frame);
  many("SPORD", w.board.SPORD, 1, 5, Kind::Frame);
  many("LBLSERL", w.board.LBLSERL, 1, 5, Kind::Label);
  many("BTNORD", w.board.BTNORD, 1, 5, Kind::Button);
  many("BTNEND", w.board.BTNEND, 1, 5, Kind::Button);
  many("LBLORD_WORKER", w.board.LBLORD_WORKER, 1, 5, Kind::Label);
  many("LBLORD_WORKER1", w.board.LBLORD_WORKER1, 1, 5, Kind::Label);
  many("LBLORD_TARGETS", w.board.LBLORD_TARGETS, 1, 5, Kind::Label);
  many("LBLORD_MAKE", w.board.LBLORD_MAKE, 1, 5, Kind::Label);
  many("LBLMI", w.board.LBLMI, 1, 5, Kind::Label);
  many("IMGORD", w.board.IMGORD, 1, 5, Kind::Label);
  ONE(board, SS, Grid);
  ONE(board, BTNSNOW, Button);
  ONE(board, BTNSBEFORE, Button);
  ONE(board, Command2, Button);
  ONE(entry, SP4, Frame);
  ONE(entry, SSPanel23, Frame);
  ONE(entry, LBLSNAME, Label);
  ONE(entry, LBLMAKEDATE, Label);
  ONE(entry, SPWORKER, Frame);
  ONE(entry, LBLWORKER, Label);
  ONE(entry, SPRPM, Frame);
  ONE(entry, LBLRPM, Label);
  ONE(entry, LBLROLL_NO, Label);
  ONE(entry, SPIPT, Frame);
  many("OPTIPT", w.entry.OPTIPT, 1, 4, Kind::Radio);
  ONE(entry, SPLOT_NO, Frame);
  ONE(entry, LBLLOT_NO, Label);
  ONE(entry, LBLPASS_COM, Label);
  ONE(entry, SPROLL_COUNT, Frame);
  ONE(entry, LBLROLL_COUNT, Label);
  ONE(entry, SPWEIGHT, Frame);
  ONE(entry, LBLWEIGHT, Label);
  ONE(entry, SPINS, Frame);
  ONE(entry, BTNSAVE, Button);
  ONE(entry, BTNCANCEL, Button);
  ONE(entry, SPUP, Frame);
  ONE(entry, BTNDEL, Button);
  ONE(entry, BTNMOD, Button);
  ONE(entry, BTNCAN, Button);
  ONE(entry, BTNREPRINT, Button);
  ONE(entry, SP5, Frame);
  ONE(history, SP6, Frame);
  ONE(history, SS1, Grid);
  ONE(history, SPCNT, Frame);
  ONE(history, SPKG, Frame);
  ONE(history, BTNBEFORE, Button);
  ONE(worker, SP7, Frame);
  // One base name spread over two panels: indices 0 and 1 belong to the worker panel and 2 and 3
  // to the lot panel. Because each full name must occur exactly once, no index may exist in both.
  many("Label12", w.worker.Label12, 0, 1, Kind::Label);
  many("Label12", w.lot.Label12, 2, 3, Kind::Label);
  many("cmdMOVE", w.worker.cmdMOVE, 0, 1, Kind::Button);
  ONE(worker, lblEMP_PAGE, Label);
  ONE(worker, BTNCLOSE, Button);
  many("cmdWORKER_TEAM", w.worker.cmdWORKER_TEAM, 1, 7, Kind::Button);
  ONE(worker, SS2, Grid);
  ONE(lot, sspLot, Frame);
  many("cmdLOT_MOVE", w.lot.cmdLOT_MOVE, 0, 1, Kind::Button);
  ONE(lot, lblLOT_PAGE, Label);
  ONE(lot, btnLot_Close, Button);
  ONE(lot, ssLot, Grid);
  ONE(lot, ssPass_com, Grid);
  ONE(keypad, Picture4, Frame);
  // Twenty-seven letter keys (A to Z at 0 to 25, DELETE at 26) and fourteen number-pad keys, all
  // from 0.
  many("BTN_STR", w.keypad.BTN_STR, 0, 26, Kind::Button);
  many("BTN_NUM", w.keypad.BTN_NUM, 0, 13, Kind::Button);
#undef ONE
  return v;
}

}  // namespace

// Qt Test calls init before and cleanup after each test function, and before and after each data
// row. Every slot therefore starts from a freshly built window, and visibility or colour changes
// made in one slot never reach the next.
class TerminalLayoutTest : public QObject {
  Q_OBJECT

 private:
  // Owns the top-level window. w_ holds plain pointers into it that are valid only until cleanup
  // destroys it.
  std::unique_ptr<QWidget> frmfac_;
  TerminalWidgets w_;

  // Recursive search by object name. Returns null when no widget has the name, or the first match
  // if several do; uniqueness is checked in everyNameOnceWithItsKindAndStructMember.
  QWidget* Find(const QString& name) { return frmfac_->findChild<QWidget*>(name); }

  // Place of a control relative to an ancestor, in pixels.
  QRect PlaceIn(QWidget* widget, QWidget* ancestor) {
    // mapTo is defined only when ancestor really is an ancestor of widget, which is why
    // controlsSitAtTheirPlaces checks isAncestorOf before calling this.
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
  }

  // Makes every panel listed by Panels() visible if it is in shown and hidden otherwise. An empty
  // list hides them all. Widgets that are not panels keep their state.
  void ShowOnly(std::initializer_list<QFrame*> shown) {
    for (QFrame* p : w_.Panels())
      p->setVisible(std::find(shown.begin(), shown.end(), p) != shown.end());
  }

 private slots:
  void init() {
    // No parent and frameless, so this widget is its own window and every control's window() must
    // be this one.
    frmfac_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    frmfac_->setObjectName(QStringLiteral("FRMFAC"));
    // A fixed 1024×768 client area, so the pixel rects that Twips yields are compared against a
    // known window size.
    frmfac_->setGeometry(0, 0, 1024, 768);
    // Creates all controls as descendants of frmfac_ and returns the struct of pointers to them.
    w_ = BuildTerminalLayout(frmfac_.get());
  }

  // Deleting the window deletes every control under it, leaving w_'s pointers dangling until the
  // next init replaces w_.
  void cleanup() { frmfac_.reset(); }

  void everyNameOnceWithItsKindAndStructMember() {
    // The struct must also point at the window it was built into.
    QCOMPARE(w_.FRMFAC, frmfac_.get());
    for (const Named& n : AllNames(w_)) {
      QVERIFY2(n.widget, qPrintable(n.name + " missing in the struct"));
      QCOMPARE(n.widget->objectName(), n.name);
      QVERIFY2(IsKind(n.widget, n.kind), qPrintable(n.name + " has the wrong widget kind"));
      QVERIFY2(n.widget->window() == frmfac_.get(), qPrintable(n.name + " is outside FRMFAC"));
      // findChildren searches the whole tree, so a second widget with the same name anywhere in
      // the window fails here even if the struct points at the right one.
      QCOMPARE(frmfac_->findChildren<QWidget*>(n.name).size(), 1);
    }
    // Arrays starting at 1 leave index 0 empty; QToolButton department buttons carry Tags.
    QVERIFY(!w_.machines.BTN_HO[0] && !w_.machines.BTN_S[0] && !w_.board.SPORD[0] &&
            !w_.entry.OPTIPT[0]);
    // The Tag is the two-digit department number: k = 3 must give "03".
    for (int k = 1; k <= 7; ++k) {
      QCOMPARE(w_.machines.BTN_S[k]->property("Tag").toString(), QStringLiteral("0%1").arg(k));
    }
    // The exit password field must not show what is typed.
    QCOMPARE(w_.exit.TXTPW->echoMode(), QLineEdit::Password);
  }

  // Each row gives a control, the ancestor its place is measured from (FRMFAC for the window
  // itself), and its rect in twips, which Twips converts to pixels for the comparison.
  void controlsSitAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("relativeTo");
    QTest::addColumn<QRect>("twips");
    auto row = [](const char* n, const char* rel, QRect r) {
      QTest::newRow(n) << QString::fromLatin1(n) << QString::fromLatin1(rel) << r;
    };
    // The two top-level areas: Picture1 above and the keypad Picture4 below it, 60 twips in from
    // the left.
    row("Picture1", "FRMFAC", {60, 60, 15225, 8445});
    row("Picture4", "FRMFAC", {60, 8580, 15225, 2835});
    row("LBLDATE1", "Picture1", {240, 180, 2460, 360});
    // LBLDATE1 and LBLDATE share one rect; designState expects only LBLDATE1 to be shown at first.
    row("LBLDATE", "Picture1", {240, 180, 2460, 360});
    row("LBLDN", "Picture1", {2880, 180, 1380, 360});
    // LBL spans 2730 to 5250 twips and so overlaps both LBLDN (2880 to 4260) and BTN_S(1), which
    // starts at 4845. stackingDecidesWhatATouchHits relies on those overlaps.
    row("LBL", "Picture1", {2730, 0, 2520, 675});
    row("BTN_S(1)", "Picture1", {4845, 105, 1485, 585});
    row("BTN_S(7)", "Picture1", {13650, 105, 1485, 585});
    row("IMG_S_ON(4)", "Picture1", {9240, 105, 1485, 585});
    // Machine buttons stand in columns of ten, 720 twips apart: BTN_HO(10) is 9 × 720 = 6480 below
    // BTN_HO(1), and BTN_HO(23), third in its column, sits at 990 + 2 × 720 = 2430.
    row("BTN_HO(1)", "Picture1", {75, 990, 945, 705});
    row("BTN_HO(10)", "Picture1", {75, 7470, 945, 705});
    row("BTN_HO(23)", "Picture1", {2070, 2430, 945, 705});
    row("BTN_HO(31)", "Picture1", {11220, 990, 945, 705});
    row("BTN_HO(70)", "Picture1", {14160, 7470, 945, 705});
    // SP1, SP2, SP3 and sspLot all start at 3070,990 inside Picture1. SP1 ends at 3070 + 8070 =
    // 11140, left of the column starting at 11220, while SP3 reaches 14095: over that column but
    // short of the last one at 14160.
    row("SP1", "Picture1", {3070, 990, 8070, 7125});
    row("SP2", "Picture1", {3070, 990, 9030, 7125});
    row("SP3", "Picture1", {3070, 990, 11025, 7485});
    row("sspLot", "Picture1", {3070, 990, 9030, 7125});
    row("LBLCONN", "SP1", {0, 180, 8220, 270});
    row("TXTPW", "SP2", {2880, 3225, 2925, 480});
    row("cmdEXIT", "SP2", {2880, 4050, 2925, 810});
    // Order rows are 1215 high and 1260 apart: SPORD(5) is 4 × 1260 = 5040 below SPORD(1).
    row("SPORD(1)", "SP3", {120, 120, 10620, 1215});
    row("SPORD(5)", "SP3", {120, 5160, 10620, 1215});
    row("BTNORD(2)", "SPORD(2)", {690, 30, 9900, 555});
    row("BTNEND(4)", "SPORD(4)", {9345, 750, 1170, 345});
    // The three board buttons stand 3765 twips apart along SP3's bottom.
    row("BTNSNOW", "SP3", {240, 6450, 2925, 795});
    row("BTNSBEFORE", "SP3", {4005, 6450, 2925, 795});
    row("Command2", "SP3", {7770, 6450, 2925, 795});
    row("SS1", "SP6", {90, 90, 8730, 5175});
    row("SS2", "SP7", {105, 1245, 8640, 5580});
    // Letter keys are 945 twips apart in rows of ten, 900 apart vertically. BTN_STR(13) is fourth
    // in the second row (90 + 945 × 3), BTN_STR(25) sixth in the third, and DELETE starts at the
    // seventh place (90 + 945 × 6 = 5760) and spans four keys (945 × 3 + 840 = 3675).
    row("BTN_STR(0)", "Picture4", {90, 90, 840, 795});
    row("BTN_STR(13)", "Picture4", {90 + 945 * 3, 990, 840, 795});
    row("BTN_STR(25)", "Picture4", {90 + 945 * 5, 1890, 840, 795});
    row("BTN_STR(26)", "Picture4", {5760, 1890, 3675, 795});
    // Number-pad columns also step by 945 twips from 10440. BTN_NUM(12) is the tall key in the
    // first column, 1725 twips high.
    row("BTN_NUM(7)", "Picture4", {11385, 90, 840, 795});
    row("BTN_NUM(3)", "Picture4", {13275, 1890, 840, 795});
    row("BTN_NUM(0)", "Picture4", {14220, 1890, 840, 795});
    row("BTN_NUM(12)", "Picture4", {10440, 90, 840, 1725});
    row("BTN_NUM(13)", "Picture4", {10440, 1890, 840, 795});
  }

  // Both names must resolve and be related before mapTo is used. The pixel rect measured from the
  // ancestor must equal exactly what Twips gives for the row's four numbers.
  void controlsSitAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, relativeTo);
    QFETCH(QRect, twips);
    QWidget* widget = Find(name);
    QWidget* ancestor = relativeTo == "FRMFAC" ? frmfac_.get() : Find(relativeTo);
    QVERIFY(widget && ancestor && ancestor->isAncestorOf(widget));
    QCOMPARE(PlaceIn(widget, ancestor), Twips(twips.x(), twips.y(), twips.width(), twips.height()));
  }

  // Texts are read as UTF-8 because most captions are Korean. The last row expects LBL to start
  // empty.
  void fixedCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    auto row = [](const char* n, const char* t) {
      QTest::newRow(n) << QString::fromLatin1(n) << QString::fromUtf8(t);
    };
    row("Label13(0)", "비밀번호를 입력하십시오.");
    row("Label13(1)", "Please enter password.");
    row("BTNEND(3)", "지시종료");
    row("LBLSERL(4)", "4");
    row("OPTIPT(1)", "1검단실");
    row("OPTIPT(4)", "4검단실");
    row("LBLWEIGHT", "0.0");
    row("SPCNT", "0");
    row("SPKG", "0 (Kg)");
    row("Label12(0)", "작업자 선택");
    row("Label12(1)", "(Choose WORKER)");
    row("Label12(3)", "LOT NO 선택");
    row("Label12(2)", "(Choose LOT NO)");
    row("lblEMP_PAGE", "1/1");
    row("lblLOT_PAGE", "1/1");
    row("BTN_STR(0)", "A");
    row("BTN_STR(25)", "Z");
    row("BTN_STR(26)", "DELETE");
    row("BTN_NUM(5)", "5");
    row("BTN_NUM(10)", "-");
    row("BTN_NUM(11)", ".");
    row("LBL", "");
  }

  // Labels are compared through QLabel::text and everything else through QAbstractButton::text, so
  // every row here must name a label or a button.
  void fixedCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* widget = Find(name);
    QVERIFY(widget);
    if (auto* l = qobject_cast<QLabel*>(widget)) {
      QCOMPARE(l->text(), text);
    } else {
      QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), text);
    }
  }

  // Each pair is Korean|English. An empty English half, as in "R.P.M|" or "LOT NO|", checks only
  // that the Korean caption exists.
  void entryCaptionCellsKoreanOverEnglish() {
    // Each caption cell shows its Korean text with the English one below it.
    const QStringList expected = {"원 단 명|(TEXTURE NAME)",
                                  "생 산 일|(KNIT DATE)",
                                  "작 업 자|(WORKER)",
                                  "R.P.M|",
                                  "단  번|(ROLL NO)",
                                  "검 단 실|(INSPECT ROOM)",
                                  "LOT NO|",
                                  "절 카운트|(ROLL COUNT)",
                                  "중      량|(ROLL WEIGHT)"};
    for (const QString& pair : expected) {
      // section splits at the bar, so "R.P.M|" gives ko "R.P.M" and en an empty string.
      const QString ko = pair.section('|', 0, 0), en = pair.section('|', 1, 1);
      QLabel* koLabel = nullptr;
      // The Korean label is searched anywhere in the entry panel SP4. If several labels carry the
      // text, the last one found is used.
      for (QLabel* l : w_.entry.SP4->findChildren<QLabel*>()) {
        if (l->text() == ko) koLabel = l;
      }
      QVERIFY2(koLabel, qPrintable(ko));
      if (en.isEmpty()) continue;
      QLabel* enLabel = nullptr;
      // The English label is searched under the Korean label's own parent and must start no higher
      // than the Korean label's bottom edge.
      for (QLabel* l : koLabel->parentWidget()->findChildren<QLabel*>()) {
        if (l->text() == en) enLabel = l;
      }
      QVERIFY2(enLabel, qPrintable(en));
      QVERIFY(enLabel->geometry().top() >= koLabel->geometry().bottom());
    }
  }

  void designState() {
    // isVisible is true only when the widget and all its ancestors are shown, so the window must
    // be shown before the visibility checks below.
    frmfac_->show();
    // At the start only the home panel SP1 of all panels is up.
    for (QFrame* p : w_.Panels()) QCOMPARE(p->isVisible(), p == w_.home.SP1);
    for (int k = 1; k <= 70; ++k) QVERIFY(!w_.machines.BTN_HO[k]->isVisible());
    for (int k = 1; k <= 7; ++k) QVERIFY(w_.machines.BTN_S[k]->isVisible());
    for (int n = 1; n <= 5; ++n) {
      // The order rows sit in the hidden SP3, so isVisible would be false anyway; isHidden checks
      // each row's own hidden state instead.
      QVERIFY(w_.board.SPORD[n]->isHidden());
      QVERIFY(w_.board.LBLORD_WORKER1[n]->isHidden());
    }
    QVERIFY(w_.keypad.Picture4->isVisible());
    QVERIFY(w_.topBar.LBLDATE1->isVisible());
    QVERIFY(w_.topBar.LBLDATE->isHidden());
    // The weight reading tells a new roll by SPINS: at design the saved-roll bar is up.
    QVERIFY(!w_.entry.SPUP->isHidden());
    // SPINS and SPUP take the same rect and only one of them is shown at a time; the screenshots
    // swap them for the entry and modify screens.
    QVERIFY(w_.entry.SPINS->isHidden());
    QCOMPARE(w_.entry.SPINS->geometry(), w_.entry.SPUP->geometry());
    QVERIFY(w_.board.SS->isHidden());
    QVERIFY(w_.lot.ssPass_com->isHidden());
  }

  // The saved-roll bar holds delete, modify, reprint and cancel side by side in one font, each
  // caption on one line inside its button.
  void savedRollBarHoldsFourButtons() {
    // Showing only SP4 makes SPUP and its buttons visible, so their geometry and fonts come from a
    // shown layout.
    frmfac_->show();
    ShowOnly({w_.entry.SP4});
    const QList<QPushButton*> bar{w_.entry.BTNDEL, w_.entry.BTNMOD, w_.entry.BTNREPRINT,
                                  w_.entry.BTNCAN};
    QCOMPARE(w_.entry.BTNREPRINT->text(), QStringLiteral("재발행 (Reprint)"));
    for (int i = 0; i < bar.size(); ++i) {
      QPushButton* b = bar[i];
      QCOMPARE(b->parentWidget(), static_cast<QWidget*>(w_.entry.SPUP));
      QVERIFY(w_.entry.SPUP->rect().contains(b->geometry()));
      QCOMPARE(b->height(), w_.entry.SPUP->height());
      QCOMPARE(b->font(), bar[0]->font());
      // The caption's width plus 8 pixels must fit the button: a caption 100 px wide needs a
      // button of at least 108 px.
      QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 8 <= b->width(),
               qPrintable(b->objectName()));
      // Strictly less means neighbouring buttons share no pixel column, in the order delete,
      // modify, reprint, cancel.
      if (i > 0) QVERIFY(bar[i - 1]->geometry().right() < b->geometry().left());
    }
  }

  // Shows the worker and lot panels so their grids have real viewport widths for the page checks
  // below.
  void gridsHaveTheirColumns() {
    frmfac_->show();
    ShowOnly({w_.worker.SP7, w_.lot.sspLot});
    QCOMPARE(w_.board.SS->columnCount(), 38);
    QCOMPARE(w_.history.SS1->columnCount(), 30);
    QList<int> shown;
    // Columns are listed 1-based here and queried 0-based. The shown set 1, 15, 17, 21, 22, 23, 24
    // is 0-based 0, 14, 16, 20, 21, 22 and 23, the columns FillSample writes to.
    for (int c = 1; c <= 30; ++c) {
      if (!w_.history.SS1->isColumnHidden(c - 1)) shown << c;
    }
    QCOMPARE(shown, (QList<int>{1, 15, 17, 21, 22, 23, 24}));
    QCOMPARE(w_.history.SS1->horizontalHeaderItem(0)->text(),
             QStringLiteral("        단번         (Roll No)"));
    QCOMPARE(w_.history.SS1->horizontalHeaderItem(23)->text(),
             QStringLiteral(" 중량 (Kg)   (Weight    (Kg))"));
    // Numeric columns draw with their decimals but keep the text as written.
    w_.history.SS1->setRowCount(1);
    w_.history.SS1->setItem(0, 23, new QTableWidgetItem(QStringLiteral("23.1")));
    QCOMPARE(w_.history.SS1->item(0, 23)->text(), QStringLiteral("23.1"));
    const QModelIndex weight = w_.history.SS1->model()->index(0, 23);
    auto* delegate =
        qobject_cast<QStyledItemDelegate*>(w_.history.SS1->itemDelegateForIndex(weight));
    QVERIFY(delegate);
    // Stored text "23.1" is displayed as "23.10", while the item keeps "23.1". A non-number such
    // as "x" is displayed as it stands.
    QCOMPARE(delegate->displayText(weight.data(), QLocale()), QStringLiteral("23.10"));
    QCOMPARE(delegate->displayText(QStringLiteral("x"), QLocale()), QStringLiteral("x"));
    QCOMPARE(w_.worker.SS2->columnCount(), 16);
    QCOMPARE(w_.worker.SS2->rowCount(), 10);
    // The worker grid alternates hidden and shown columns: 1-based odd columns (0-based 0, 2, …)
    // are hidden and hold the codes, and the even ones hold the names, as FillSample writes them.
    for (int c = 1; c <= 16; ++c) QCOMPARE(w_.worker.SS2->isColumnHidden(c - 1), c % 2 == 1);
    // Four name columns make one page and both pages fit the grid.
    for (int first : {1, 9}) {
      int page = 0;
      for (int c = first + 1; c <= first + 7; c += 2) page += w_.worker.SS2->columnWidth(c - 1);
      QVERIFY2(page <= w_.worker.SS2->viewport()->width(),
               qPrintable(QString("%1 %2 %3")
                              .arg(page)
                              .arg(w_.worker.SS2->viewport()->width())
                              .arg(w_.worker.SS2->width())));
      // The page must also fill at least nine tenths of the viewport, in integer pixels: a 600 px
      // viewport needs a page of at least 540.
      QVERIFY(page >= w_.worker.SS2->viewport()->width() * 9 / 10);
    }
    // The last name column (0-based 15) is wider than the one before it (13).
    QVERIFY(w_.worker.SS2->columnWidth(15) > w_.worker.SS2->columnWidth(13));
    QCOMPARE(w_.lot.ssLot->rowCount(), 10);
    QCOMPARE(w_.lot.ssPass_com->rowCount(), 10);
    // Two lot columns of column 0's width fit side by side; FillSample fills columns 0 and 1.
    QVERIFY(2 * w_.lot.ssLot->columnWidth(0) <= w_.lot.ssLot->viewport()->width());
  }

  // The roll list shows every lot and roll number of the demo and bench plants whole: lots that
  // differ only at the end (-01, -11) were cut to the same "L240001…". The widest of each shape
  // the plants hold, with the widest digit in every digit's place.
  void historyListShowsLotsAndRollNumbersWhole() {
    frmfac_->show();
    ShowOnly({w_.history.SP6});
    QTableWidget* grid = w_.history.SS1;
    const QFontMetrics metrics(grid->font());
    // Picks the widest digit in the grid's font. On a tie the lower digit stays, since only a
    // strictly wider one replaces it.
    QChar wide = QLatin1Char('0');
    for (char d = '0'; d <= '9'; ++d)
      if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(wide))
        wide = QLatin1Char(d);
    // Replaces every '9' with the widest digit: with digit d, "L9999999-9" becomes L, seven d's, a
    // dash and one more d.
    auto shape = [&](const char* pattern) {
      return QString::fromUtf8(pattern).replace(QLatin1Char('9'), wide);
    };
    // Columns are given by the 1-based kHist constants and looked up as column - 1.
    struct Case {
      int column;
      QStringList texts;
    } cases[] = {
        // demo: "L" + PO serial + worksheet + colour + "-" + lot; bench plants: "L" + PO + "-" + n
        {kHistLotNo, {shape("L99999999-99"), shape("L9999999-9")}},
        // machine name + "-" + YYMMDD + sequence; demo, bench ("환편999") and the plant's "A-07"
        {kHistRollNum,
         {shape("자카드-99-99999999"), shape("환편999-99999999"), shape("A-99-99999999"),
          shape("R-99-99999999")}},
        // the longest pattern (combo) and worker names of the demo plant
        {kHistGubunName, {QStringLiteral("아이보리")}},
        {kHistWorkerName, {QStringLiteral("김영수")}},
    };
    // The room QCommonStyle leaves for a cell's text: the focus frame's margin and one pixel
    // each side.
    const int margin =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (const Case& c : cases) {
      for (const QString& text : c.texts) {
        // Each sample needs its text width plus the cell margin: with a focus-frame margin of 2, a
        // 90 px text needs 90 + 2 × (2 + 1) = 96 px of column.
        const int needed = metrics.horizontalAdvance(text) + margin;
        QVERIFY2(needed <= grid->columnWidth(c.column - 1),
                 qPrintable(QStringLiteral("%1 needs %2 px, column %3 has %4")
                                .arg(text)
                                .arg(needed)
                                .arg(c.column)
                                .arg(grid->columnWidth(c.column - 1))));
      }
    }
    // The shown columns still fit the grid side by side, without a horizontal scroll bar.
    int total = 0;
    // Only shown columns count; their sum must not exceed the viewport width.
    for (int c = 0; c < grid->columnCount(); ++c)
      if (!grid->isColumnHidden(c)) total += grid->columnWidth(c);
    QVERIFY(total <= grid->viewport()->width());
  }

  void coloursLiveInThePalette() {
    // FromVb and ToVb convert between the terminal's colour numbers and QColor.
    QCOMPARE(FromVb(kMachineNormal), QColor(0xEC, 0xEB, 0xD2));
    QCOMPARE(FromVb(kMachineSelected), QColor(0xC0, 0xC0, 0xC0));
    // Red 0xFF lands in the low byte and blue 0x80 in the high byte of the number, so the order is
    // blue, green, red from high to low.
    QCOMPARE(ToVb(QColor(0xFF, 0x80, 0x80)), VbColor{0x8080FF});
    // The system button-text colour is taken from the application palette, not from a fixed value.
    QCOMPARE(FromVb(kSystemButtonText), QGuiApplication::palette().color(QPalette::ButtonText));
    // All seventy machine buttons start in the normal colour, and changing button 12 leaves button
    // 13 as it was.
    for (int k = 1; k <= 70; ++k) QCOMPARE(BackColor(w_.machines.BTN_HO[k]), kMachineNormal);
    SetBackColor(w_.machines.BTN_HO[12], kMachineSelected);
    QCOMPARE(BackColor(w_.machines.BTN_HO[12]), kMachineSelected);
    QCOMPARE(BackColor(w_.machines.BTN_HO[13]), kMachineNormal);
    for (QWidget* field :
         {static_cast<QWidget*>(w_.entry.SPLOT_NO), static_cast<QWidget*>(w_.entry.SPRPM),
          static_cast<QWidget*>(w_.entry.SPROLL_COUNT), static_cast<QWidget*>(w_.entry.SPWEIGHT)}) {
      QCOMPARE(BackColor(field), kFieldIdle);
    }
    SetBackColor(w_.entry.SPROLL_COUNT, kFieldReady);
    QCOMPARE(BackColor(w_.entry.SPROLL_COUNT), kFieldReady);
    SetForeColor(w_.board.LBLMI[2], VbColor{0xC0});
    QCOMPARE(ForeColor(w_.board.LBLMI[2]), VbColor{0xC0});
    // Order buttons start in kOrderNormal; FillSample later marks one of them kOrderOver.
    QCOMPARE(BackColor(w_.board.BTNORD[1]), kOrderNormal);
  }

  // A colour already set on the widget is not set again (no palette change, no repaint); a
  // colour the widget only inherits, or holds in some of its colour groups, is set on it.
  void backdropBlendsTheSamePixelsAsDrawingEveryDiagonal() {
    // The faint diagonals come from one repeated tile; the reference draws each line as the
    // backdrop once did. Picture1's size and two odd ones.
    for (const QSize size : {QSize(1015, 563), QSize(97, 41), QSize(23, 300)}) {
      // The reference: a vertical gradient from kBackdropTop to kBackdropBottom, then faint white
      // lines (alpha 10) every 14 px, then the top-bar gradient, then a 3-pixel accent line. The
      // odd sizes keep the tile's repeat out of step with the edges.
      QPixmap lines(size);
      {
        QPainter p(&lines);
        QLinearGradient g(0, 0, 0, size.height());
        g.setColorAt(0, theme::kBackdropTop);
        g.setColorAt(1, theme::kBackdropBottom);
        p.fillRect(lines.rect(), g);
        p.setPen(QColor(255, 255, 255, 10));
        // Starting at x = -height makes the first line end at the top-left corner: for height 41
        // it runs from (-41, 41) to (0, 0). Each line rises one pixel per pixel to the right, and
        // new lines start until x reaches the width.
        for (int x = -size.height(); x < size.width(); x += 14)
          p.drawLine(x, size.height(), x + size.height(), 0);
        // The top band is painted after the lines and covers them over its Px(705) rows, as
        // DrawBackdrop must too.
        QLinearGradient t(0, 0, 0, Px(705));
        t.setColorAt(0, theme::kTopBar.lighter(130));
        t.setColorAt(1, theme::kTopBar);
        p.fillRect(QRect(0, 0, size.width(), Px(705)), t);
        p.fillRect(QRect(0, Px(705), size.width(), 3), theme::kAccent);
      }
      QPixmap tiled(size);
      {
        QPainter p(&tiled);
        DrawBackdrop(p, size);
      }
      // An exact pixel comparison of tiled against drawn.
      QCOMPARE(tiled.toImage(), lines.toImage());
    }
  }

  // Picture1 lays one drawn strip over its area: the same pixels as the whole backdrop drawn at
  // once, at its own size and odd ones, painted at its origin and elsewhere on the device.
  void backdropStripPaintsTheWholeBackdrop() {
    QWidget* backdrop = w_.topBar.Picture1;
    // Picture1 is resized to each size in turn, and its own paint must match DrawBackdrop at that
    // size.
    for (const QSize size : {backdrop->size(), QSize(97, 41), QSize(23, 300)}) {
      backdrop->resize(size);
      QPixmap whole(size);
      {
        QPainter p(&whole);
        DrawBackdrop(p, size);
      }
      const QImage expected = whole.toImage();
      for (const QPoint at : {QPoint(0, 0), QPoint(9, 5)}) {
        QPixmap device(size + QSize(at.x(), at.y()));
        // Black first, so any pixel the backdrop fails to paint shows up as a difference.
        device.fill(Qt::black);
        // An empty region renders the whole widget. The empty flags leave out both the window
        // background and the children, so only Picture1's own painting reaches the device.
        backdrop->render(&device, at, QRegion(), {});  // the backdrop alone, not its children
        QCOMPARE(device.copy(QRect(at, size)).toImage(), expected);
      }
      // A repaint of a part: its rows laid in bands from the part's own top.
      const QRect part = QRect(3, 7, size.width() - 5, size.height() - 9);
      QPixmap device(size);
      device.fill(Qt::black);
      backdrop->render(&device, part.topLeft(), QRegion(part), {});
      QCOMPARE(device.copy(part).toImage(), expected.copy(part));
    }
  }

  // A key's kept bevel with its caption drawn on it is the face a plain push button paints:
  // keys sharing one bevel with different captions, other sizes and colours, pressed and
  // disabled; painted from an empty cache, then copied.
  void keypadKeysPaintThePlainButtonFace() {
    frmfac_->show();
    // States are set before the references are built, so each reference copies a pressed or a
    // disabled key as well.
    w_.keypad.BTN_STR[1]->setDown(true);
    w_.keypad.BTN_NUM[5]->setEnabled(false);
    const QList<QPushButton*> keys = {
        w_.keypad.BTN_STR[0],  w_.keypad.BTN_STR[1],  w_.keypad.BTN_STR[2],
        w_.keypad.BTN_STR[25], w_.keypad.BTN_STR[26], w_.keypad.BTN_NUM[5],
        w_.keypad.BTN_NUM[7],  w_.keypad.BTN_NUM[10], w_.keypad.BTN_NUM[12]};
    QList<QImage> expected;
    for (QPushButton* key : keys) {
      // A plain push button with the same parent, geometry, font, palette, fill, enabled state,
      // focus policy, down state and text. It paints the face the key must match and is deleted at
      // the end of each iteration, after its grab.
      QPushButton reference(key->parentWidget());
      reference.setGeometry(key->geometry());
      reference.setFont(key->font());
      reference.setPalette(key->palette());
      reference.setAutoFillBackground(key->autoFillBackground());
      reference.setEnabled(key->isEnabled());
      reference.setFocusPolicy(key->focusPolicy());
      reference.setDown(key->isDown());
      reference.setText(key->text());
      reference.show();
      expected << reference.grab().toImage();
    }
    // Emptying the cache makes each key's first grab paint its bevel from scratch; the second grab
    // then uses the kept copy.
    QPixmapCache::clear();
    for (int i = 0; i < keys.size(); ++i) {
      QCOMPARE(keys[i]->grab().toImage(), expected[i]);  // painted, kept
      QCOMPARE(keys[i]->grab().toImage(), expected[i]);  // copied
    }
  }

  // The department faces share one key drawn once per size and state; each face's captions
  // stay its own, whatever faces were drawn before it and whether the key was kept or not.
  void departmentFacesKeepTheirOwnCaptions() {
    const QSize size = w_.machines.BTN_S[1]->size();
    for (const bool pressed : {false, true}) {
      QList<QImage> alone;
      for (int k = 1; k <= 7; ++k) {
        // The cache is cleared before each face, so these seven images are each drawn with nothing
        // kept.
        QPixmapCache::clear();
        alone << DepartmentFace(k, size, pressed).toImage();
      }
      QCOMPARE(alone.size(), 7);
      // Faces 1 and 2 must differ, so the captions really change the pixels.
      QVERIFY(alone[0] != alone[1]);
      // Without clearing, faces in a mixed order, face 1 twice, must each equal the face drawn
      // alone, whatever was drawn and kept before it.
      for (int k : {3, 1, 7, 1, 2, 6, 5, 4})
        QCOMPARE(DepartmentFace(k, size, pressed).toImage(), alone[k - 1]);
    }
  }

  // The department caption's own line placing draws what drawText draws: Korean, English and
  // mixed texts, bold and regular sizes, rects at fractional places, and rects too small for the
  // line, where both clip to the rect.
  void centredLineDrawsWhatDrawTextDraws() {
    const QString texts[] = {DepartmentKoreanCaption(1),    DepartmentKoreanCaption(7),
                             DepartmentEnglishCaption(3),   QStringLiteral("부서를 선택하십시오."),
                             QStringLiteral("확 인  (OK)"), QStringLiteral(" 1 ")};
    const QRectF rects[] = {QRectF(1.5, 2.5, 96.0, 24.18), QRectF(0, 0, 140, 40),
                            QRectF(3.25, 1.75, 30.5, 9.5)};
    // Four fonts × six texts × three rects give 72 comparisons. The last rect, 30.5×9.5, is
    // smaller than most of these lines, so there both results are clipped.
    for (const QFont& font : {TerminalFont(17, true), TerminalFont(10, true),
                              TerminalFont(24, false), TerminalFont(15, true)}) {
      for (const QString& text : texts) {
        for (const QRectF& r : rects) {
          // The two images start as one shared copy; filling each gives it its own pixels before
          // it is painted.
          QImage drawn(150, 50, QImage::Format_ARGB32_Premultiplied), own = drawn;
          for (QImage* image : {&drawn, &own}) {
            image->fill(Qt::transparent);
            // The painter lives only for one image, so both are fully painted and released before
            // they are compared.
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QColor(0x21, 0x17, 0x05));
            p.setFont(font);
            if (image == &drawn)
              p.drawText(r, Qt::AlignCenter, text);
            else
              DrawCentredLine(p, r, text);
          }
          QVERIFY2(own == drawn, qPrintable(text + QLatin1Char(' ') + font.toString()));
        }
      }
    }
  }

  // The backdrop and the home picture paint every pixel of theirs, so what lies beneath them is
  // left unpainted: the start screen is the same as when it is painted too.
  // The build paints the home picture at the size it names; the layout must give the label that
  // size, or the start paints the picture again, and the built pixels must be the painted ones
  // (a picture changed in the code but built from an old copy would show here).
  void homePictureShownIsTheBuiltOneAndThePaintedOne() {
    const QSize size = w_.home.Picture2->size();
    // Returns a null image for any size other than the built one; one pixel wider, as checked at
    // the end, gives null.
    const QImage built = BakedHomePicture(size);
    QVERIFY2(!built.isNull(), "the layout's picture size is not the size the build paints");
    const QImage painted = HomePicture(size);
    QCOMPARE(built, painted);
    // The label must show exactly the painted pixels, compared in 32-bit RGB.
    QCOMPARE(w_.home.Picture2->pixmap().toImage().convertToFormat(QImage::Format_RGB32), painted);
    QVERIFY(BakedHomePicture(size + QSize(1, 0)).isNull());
  }

  void backdropAndHomePictureCoverWhatLiesBeneath() {
    frmfac_->show();
    // The reference grab, taken while both widgets still promise to paint every pixel of theirs.
    const QImage covered = frmfac_->grab().toImage();
    for (QWidget* opaque :
         {static_cast<QWidget*>(w_.topBar.Picture1), static_cast<QWidget*>(w_.home.Picture2)}) {
      QVERIFY(opaque->testAttribute(Qt::WA_OpaquePaintEvent));
      // With the attribute cleared, Qt paints what lies beneath each widget before the widget
      // paints itself. An identical second grab shows that nothing beneath ever shows through.
      opaque->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    QCOMPARE(frmfac_->grab().toImage(), covered);
  }

  void colourSetAgainOnlyWhereItIsNotTheWidgetsOwn() {
    QWidget parent;
    auto* child = new QLabel(&parent);
    int changes = 0;
    // Counts palette changes reaching the label. It returns false, so every event still reaches
    // the label itself.
    struct Count : QObject {
      int* n;
      explicit Count(int* count) : n(count) {}
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::PaletteChange) ++*n;
        return false;
      }
    } count(&changes);
    child->installEventFilter(&count);

    SetBackColor(&parent, QColor(Qt::red));
    SetForeColor(&parent, QColor(Qt::blue));
    // Changes to the parent may reach the child as palette changes too, so counting starts only
    // after the parent's colours are set.
    changes = 0;
    SetBackColor(child, QColor(Qt::red));  // inherited only: must become the child's own
    SetForeColor(child, QColor(Qt::blue));
    // The colours were only inherited, so each call changes the child's own palette once: one
    // change for the back colour and one for the fore colour.
    QCOMPARE(changes, 2);
    SetBackColor(child, QColor(Qt::red));
    SetForeColor(child, QColor(Qt::blue));
    // The same colours again are already the child's own, so neither call changes anything.
    QCOMPARE(changes, 2);
    SetBackColor(&parent, QColor(Qt::green));
    SetForeColor(&parent, QColor(Qt::yellow));
    // After the parent turns green and yellow, the child keeps its red and blue in the disabled
    // and inactive groups too, so the setters write every colour group and make the colour the
    // child's own.
    QCOMPARE(child->palette().color(QPalette::Disabled, QPalette::Window), QColor(Qt::red));
    QCOMPARE(child->palette().color(QPalette::Inactive, QPalette::ButtonText), QColor(Qt::blue));
    // Setting a back colour also turns on background filling, so the window colour is actually
    // painted.
    QVERIFY(child->autoFillBackground());

    // Held in the active group only: every group takes it.
    QPalette p = child->palette();
    p.setColor(QPalette::Active, QPalette::Base, QColor(Qt::cyan));
    p.setColor(QPalette::Active, QPalette::Window, QColor(Qt::cyan));
    p.setColor(QPalette::Active, QPalette::Button, QColor(Qt::cyan));
    child->setPalette(p);
    // Cyan is held only in the active group, so the setter must still write it into the inactive
    // and disabled groups of the window, button and base roles.
    SetBackColor(child, QColor(Qt::cyan));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        QCOMPARE(child->palette().color(group, role), QColor(Qt::cyan));
  }

  void stackingDecidesWhatATouchHits() {
    frmfac_->show();
    // All seventy machine buttons are shown, so whatever a point hits, it is never a hidden button
    // missed for being hidden.
    for (int k = 1; k <= 70; ++k) w_.machines.BTN_HO[k]->show();
    auto hit = [&](QWidget* target) {
      // childAt returns the deepest visible child at the point. Each target's geometry is taken in
      // its parent's coordinates, so targets must be direct children of Picture1.
      return w_.topBar.Picture1->childAt(target->geometry().center());
    };
    // The order board covers the right columns except the last one.
    ShowOnly({w_.board.SP3});
    // Columns 31 and 51 lie within SP3's reach to 14095 twips; column 61 starts at 14160 and
    // column 21 lies left of SP3's start at 3070.
    QVERIFY(w_.board.SP3->isAncestorOf(hit(w_.machines.BTN_HO[31])));
    QVERIFY(w_.board.SP3->isAncestorOf(hit(w_.machines.BTN_HO[51])));
    QCOMPARE(hit(w_.machines.BTN_HO[61]), w_.machines.BTN_HO[61]);
    QCOMPARE(hit(w_.machines.BTN_HO[21]), w_.machines.BTN_HO[21]);
    // The home panel leaves all machine columns free.
    ShowOnly({w_.home.SP1});
    // SP1 ends at 11140 twips, so the column at 11220 stays free.
    QCOMPARE(hit(w_.machines.BTN_HO[31]), w_.machines.BTN_HO[31]);
    // The exit target lies over the shift label but under the first department button.
    QCOMPARE(
        w_.topBar.Picture1->childAt(w_.machines.BTN_S[1]->geometry().topLeft() + QPoint(3, 10)),
        w_.machines.BTN_S[1]);
    // At LBLDN's centre the touch reaches LBL, which lies over LBLDN.
    QCOMPARE(w_.topBar.Picture1->childAt(w_.topBar.LBLDN->geometry().center()), w_.topBar.LBL);
    // A hidden department button uncovers its pressed face.
    w_.machines.BTN_S[3]->hide();
    // The pressed-face label shares the department button's place, beneath it.
    QCOMPARE(hit(w_.machines.BTN_S[3]), w_.machines.IMG_S_ON[3]);
  }

  void captionsNeverRenderMarkup() {
    // Lot numbers and names come from the plant database; "<b>" in one must show as typed.
    for (QLabel* label : frmfac_->findChildren<QLabel*>()) {
      // Labels showing a picture are skipped; every label with text must be plain text.
      if (!label->pixmap().isNull()) continue;
      QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
    }
  }

  void koreanFontIsUsed() {
    // QFontInfo reports the family actually matched, not the one asked for, so a missing font
    // shows up here.
    const QFontInfo info(w_.exit.Label13[0]->font());
    QVERIFY2(info.family().startsWith(QStringLiteral("Nanum")), qPrintable(info.family()));
    // The font must also hold a glyph for a Korean character of the caption.
    QVERIFY(QFontMetrics(w_.exit.Label13[0]->font()).inFont(QChar(u'비')));
  }

  void screenshots() {
    const QByteArray wanted = qgetenv("KT_WRITE_SCREENSHOTS");
    if (wanted.isEmpty()) QSKIP("KT_WRITE_SCREENSHOTS not set");
    // KT_SOURCE_DIR is given at build time; the images go to docs under the sources.
    const QString docs = QStringLiteral(KT_SOURCE_DIR "/docs");
    QDir().mkpath(docs);
    frmfac_->show();
    auto save = [&](const char* file) {
      // Pending show, hide and layout events are handled before each grab, so the image shows the
      // latest state.
      QCoreApplication::processEvents();
      // QVERIFY inside the lambda returns only from the lambda, so a failed save is recorded and
      // the remaining screens are still written.
      QVERIFY(frmfac_->grab().save(docs + "/" + file));
    };
    FillSample();

    save("layout-home.png");
    ShowOnly({w_.exit.SP2});
    w_.exit.TXTPW->setText(QStringLiteral("4127"));
    save("layout-exit.png");
    ShowOnly({w_.board.SP3});
    SetBackColor(w_.machines.BTN_HO[4], kMachineSelected);
    save("layout-board.png");
    ShowOnly({w_.entry.SP4});
    // The entry screen shows SPINS in place of SPUP, with the roll count field in its ready
    // colour.
    w_.entry.SPUP->hide();
    w_.entry.SPINS->show();
    SetBackColor(w_.entry.SPROLL_COUNT, kFieldReady);
    save("layout-entry.png");
    ShowOnly({w_.entry.SP4});
    // The modify screen swaps the bars back and returns the roll count field to its idle colour.
    w_.entry.SPINS->hide();
    w_.entry.SPUP->show();
    SetBackColor(w_.entry.SPROLL_COUNT, kFieldIdle);
    save("layout-modify.png");
    ShowOnly({w_.history.SP6});
    save("layout-history.png");
    ShowOnly({w_.worker.SP7});
    save("layout-worker.png");
    ShowOnly({w_.lot.sspLot});
    save("layout-lot.png");
    ShowOnly({w_.entry.SP5});
    save("layout-saving.png");
  }

 private:
  // Realistic contents, as the handlers would write them, for the screenshots.
  void FillSample() {
    w_.topBar.LBLDATE1->setText(QStringLiteral("2026 / 12 / 13"));
    w_.topBar.LBLDATE->setText(QStringLiteral("2026/12/13"));
    w_.topBar.LBLDN->setText(QStringLiteral("(Day)"));
    w_.home.LBLCONN->setText(QStringLiteral("COM2 포트 전송률 9600로 연결되었습니다.\r\n"));
    w_.home.LBLCONN_ENG->setText(QStringLiteral("CONNECTED\r\n"));
    w_.machines.BTN_S[2]->hide();
    for (int k = 1; k <= 14; ++k) {
      // Buttons 1 to 14 are named with two zero-padded digits, B-01 to B-14, and filled from the
      // first column down.
      w_.machines.BTN_HO[k]->setText(QStringLiteral("B-%1").arg(k, 2, 10, QLatin1Char('0')));
      w_.machines.BTN_HO[k]->show();
    }
    for (int k = 31; k <= 36; ++k) {
      // Buttons 31 to 36 continue the numbering: 31 - 16 gives B-15, up to B-20.
      w_.machines.BTN_HO[k]->setText(QStringLiteral("B-%1").arg(k - 16));
      w_.machines.BTN_HO[k]->show();
    }
    // Index 0 stays empty in each array, matching controls counted from 1.
    const char* names[] = {"",
                           "[ST-2291] 면 싱글저지 30수",
                           "[ST-2301] T/C 후라이스 40수",
                           "[ST-2310] 폴리 스판 인터록",
                           "[ST-2322] 면 폴리 양면 쭈리 20수 기모 가공",
                           "[ST-2330] 레이온 스판 싱글"};
    const char* lots[] = {"", "L24-0311", "L24-0420", "L24-0502", "L24-0517", ""};
    const char* workers[] = {"", "김민수", "이영희 야간교대 지원", "박철", "", "최지우"};
    // Order 3 has made 262.5 of 250, leaving -12.5, and is the one marked over below. Order 2
    // leaves exactly 0. Order 4 has no target.
    const double target[] = {0, 480, 360, 250, 0, 300}, made[] = {0, 212.4, 360, 262.5, 0, 45.5};
    for (int n = 1; n <= 5; ++n) {
      w_.board.SPORD[n]->show();
      w_.board.BTNORD[n]->setText(QString::fromUtf8(names[n]) + "\r\n     LOT NO : " + lots[n] +
                                  "   [생산잔량 : " + QString::number(target[n] - made[n], 'f', 1) +
                                  " KG]");
      const QString worker = QString::fromUtf8(workers[n]);
      w_.board.LBLORD_WORKER[n]->setText(worker);
      // The worker name is measured in LBLORD_WORKER1's font. If it is wider than LBLORD_WORKER,
      // that label moves up to Px(690); otherwise it stays at Px(810).
      const int measured =
          QFontMetrics(w_.board.LBLORD_WORKER1[n]->font()).horizontalAdvance(worker);
      w_.board.LBLORD_WORKER[n]->move(
          w_.board.LBLORD_WORKER[n]->x(),
          Px(measured > w_.board.LBLORD_WORKER[n]->width() ? 690 : 810));
      w_.board.LBLORD_TARGETS[n]->setText(QString::number(target[n], 'f', 2));
      w_.board.LBLORD_MAKE[n]->setText(QString::number(made[n], 'f', 2));
      w_.board.LBLMI[n]->setText(QString::number(target[n] - made[n], 'f', 2));
      // Only a remainder above zero takes 0xC0; a zero or negative one takes 0x80FF.
      SetForeColor(w_.board.LBLMI[n], target[n] - made[n] > 0 ? VbColor{0xC0} : VbColor{0x80FF});
      // Orders without a target also get 0x808080 for their target and made figures.
      if (target[n] <= 0) {
        SetForeColor(w_.board.LBLORD_TARGETS[n], VbColor{0x808080});
        SetForeColor(w_.board.LBLORD_MAKE[n], VbColor{0x808080});
      }
    }
    SetBackColor(w_.board.BTNORD[3], kOrderOver);
    SetBackColor(w_.board.BTNEND[3], kOrderOver);
    w_.board.BTNEND[1]->hide();

    w_.entry.LBLSNAME->setText(
        QStringLiteral("[ST-2291] 면 싱글저지 30수\r\n [생산잔량 : 267.6 KG]"));
    w_.entry.LBLMAKEDATE->setText(QStringLiteral("2026 / 12 / 13 (Day)"));
    w_.entry.LBLWORKER->setText(QStringLiteral("김민수\r\n(30117)"));
    w_.entry.LBLRPM->setText(QStringLiteral("28"));
    w_.entry.LBLROLL_NO->setText(QStringLiteral("B-04-26121303"));
    w_.entry.OPTIPT[2]->setChecked(true);
    w_.entry.LBLLOT_NO->setText(QStringLiteral("L24-0311"));
    w_.entry.LBLPASS_COM->setText(QStringLiteral("대원염색"));
    w_.entry.LBLROLL_COUNT->setText(QStringLiteral("12"));
    w_.entry.LBLWEIGHT->setText(QStringLiteral("23.4"));

    const char* rolls[][5] = {{"B-04-26121301", "네이비", "김민수", "L24-0311", "23.10"},
                              {"B-04-26121302", "네이비", "김민수", "L24-0311", "22.85"},
                              {"B-04-26121303", "차콜", "이영희", "L24-0420", "24.05"}};
    w_.history.SS1->setRowCount(3);
    for (int r = 0; r < 3; ++r) {
      // Writes the five texts into 0-based columns 0, 14, 16, 20 and 23, shown columns of the
      // history grid, and fills 21 and 22 below.
      const int cols[] = {0, 14, 16, 20, 23};
      for (int i = 0; i < 5; ++i) {
        w_.history.SS1->setItem(r, cols[i], new QTableWidgetItem(QString::fromUtf8(rolls[r][i])));
      }
      w_.history.SS1->setItem(r, 21, new QTableWidgetItem(QStringLiteral("28")));
      w_.history.SS1->setItem(r, 22, new QTableWidgetItem(QStringLiteral("12")));
    }
    w_.history.SPCNT->setText(QStringLiteral("3"));
    // 23.10 + 22.85 + 24.05 = 70.00, the sum of the three rows written above.
    w_.history.SPKG->setText(QStringLiteral("70.00  (Kg)"));

    const char* people[] = {"김민수", "이영희", "박철",   "최지우", "정다은", "한상훈",
                            "오세영", "윤보람", "장현우", "임수빈", "강태호", "서지민"};
    for (int i = 0; i < 12; ++i) {
      // Ten workers per column pair: i = 11 goes to column 2, row 1, with code "30121". The code
      // fills the hidden column and the name with its code the shown one beside it.
      const int col = (i / 10) * 2, row = i % 10;
      const QString code = QStringLiteral("301%1").arg(i + 10);
      w_.worker.SS2->setItem(row, col, new QTableWidgetItem(code));
      w_.worker.SS2->setItem(
          row, col + 1, new QTableWidgetItem(QString::fromUtf8(people[i]) + "\r\n(" + code + ")"));
    }
    w_.worker.cmdWORKER_TEAM[2]->hide();
    w_.worker.cmdMOVE[0]->hide();
    w_.worker.cmdMOVE[1]->hide();
    w_.worker.lblEMP_PAGE->clear();

    // Fourteen lots down two columns of ten: i = 13 lands in row 3, column 1, as 300 + 91
    // zero-padded to four digits, "L24-0391".
    for (int i = 0; i < 14; ++i) {
      w_.lot.ssLot->setItem(
          i % 10, i / 10,
          new QTableWidgetItem(QStringLiteral("L24-%1").arg(300 + i * 7, 4, 10, QLatin1Char('0'))));
    }
    w_.lot.lblLOT_PAGE->hide();
    w_.lot.cmdLOT_MOVE[0]->hide();
    w_.lot.cmdLOT_MOVE[1]->hide();
  }
};

// Creates the application and runs the private slots as test functions in the order they are
// declared.
QTEST_MAIN(TerminalLayoutTest)
#include "test_terminal_layout.moc"
