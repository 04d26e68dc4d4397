/*
 * Creates the inquiry window's widgets at fixed Twips positions and returns their pointers in an
 * InquiryWidgets value. BuildInquiryLayout runs four builders in order: the condition bar with its
 * date, combo and text boxes, hidden code boxes and lookup buttons; the grid area with four total
 * labels and the ProgressGrid; the busy panel with its turning wheel; and the no-match line. Every
 * widget is parented to the form or one of its panels, so Qt deletes them with the form. The tab
 * order is set last, once all controls exist.
 */
#include "inquiry/gui/InquiryLayoutBuilder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "inquiry/gui/InquiryFont.h"
#include "inquiry/gui/ProgressGrid.h"
#include "inquiry/gui/ProgressGridView.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

// Shared by the form and by every Panel frame.
const QColor kFormBack(0xE0, 0xE0, 0xE0);
const QColor kCaptionBack(0xC8, 0xD2, 0xDC);
const QColor kCodeBoxBack(0xFF, 0xFF, 0xC0);  // C0FFFF as the plant writes it: pale yellow
// Width of the lookup button, and of the right text margin kept free for it in its search box.
constexpr int kLookupButtonPx = 22;

// The little turning wheel of the busy notice; it turns only while it is shown.
class BusyImage : public QLabel {
 public:
  explicit BusyImage(QWidget* parent) : QLabel(parent) {
    // One frame every 90 ms; frame_ wraps at kDots, so the bright dot goes round once every 720
    // ms.
    timer_.setInterval(90);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      frame_ = (frame_ + 1) % kDots;
      update();
    });
  }

 protected:
  void showEvent(QShowEvent* e) override {
    QLabel::showEvent(e);
    timer_.start();
  }
  void hideEvent(QHideEvent* e) override {
    QLabel::hideEvent(e);
    timer_.stop();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Dots sit on a circle 4 px inside half the smaller side. In the 38x29 label that gives 29/2 -
    // 4 = 10.5 px, so 3 px dots end 1 px inside the edge.
    const double radius = std::min(width(), height()) / 2.0 - 4;
    for (int i = 0; i < kDots; ++i) {
      // age is how many steps dot i trails frame_. With frame_ 3, dot 3 has age 0 and alpha 1.0,
      // dot 2 has age 1 and alpha 1 - 1/8*0.85 ≈ 0.89, and dot 4 has age 7 and alpha ≈ 0.26, so a
      // fading tail follows the bright dot.
      const int age = (frame_ - i + kDots) % kDots;
      QColor c(0x2f, 0x5d, 0x8a);
      c.setAlphaF(1.0 - age / static_cast<double>(kDots) * 0.85);
      p.setBrush(c);
      // Dot i sits at i × 45 degrees from the right. Because y grows downwards, the bright dot
      // moves clockwise.
      const double a = 2 * M_PI * i / kDots;
      p.drawEllipse(centre + QPointF(std::cos(a) * radius, std::sin(a) * radius), 3, 3);
    }
  }

 private:
  static constexpr int kDots = 8;
  QTimer timer_;
  int frame_ = 0;
};

// Only the window colour: boxes and grid cells keep their white ground.
void SetWindowBack(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  // Without auto-fill the Window colour is not painted, and the frame shows its parent's ground.
  w->setAutoFillBackground(true);
}

QLabel* Caption(QWidget* parent, const char* name, const QRect& rect, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(rect);
  l->setFont(InquiryFont(9, true));
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Raised);
  SetBackColor(l, kCaptionBack);
  return l;
}

QLineEdit* TextBox(QWidget* parent, const char* name, const QRect& rect) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(rect);
  e->setFont(InquiryFont());
  return e;
}

// A hidden box that carries the code a lookup chose.
QLineEdit* CodeBox(QWidget* parent, const char* name, const QRect& rect) {
  QLineEdit* e = TextBox(parent, name, rect);
  SetBackColor(e, kCodeBoxBack);
  // Hidden right after creation, so it takes no focus while the lookup controller reads and writes
  // its text.
  e->hide();
  return e;
}

// The lookup button sits inside the box's right end; it never takes the focus, so pressing it
// does not count as leaving the box.
QToolButton* LookupButton(QLineEdit* box, const char* name) {
  auto* b = new QToolButton(box);
  b->setObjectName(QLatin1String(name));
  b->setText(QStringLiteral("…"));
  b->setToolTip(QStringLiteral("찾기 (F9)"));
  b->setFocusPolicy(Qt::NoFocus);
  b->setCursor(Qt::ArrowCursor);
  // The button is placed from the box's current size, so the box's geometry must already be final.
  // For a box 300 px wide and 22 px high, the button starts at x 277, is 22 px wide and spans y 1
  // to 21.
  b->setGeometry(box->width() - kLookupButtonPx - 1, 1, kLookupButtonPx, box->height() - 2);
  // The right margin keeps typed text from running under the button.
  box->setTextMargins(0, 0, kLookupButtonPx, 0);
  return b;
}

QComboBox* List(QWidget* parent, const char* name, const QRect& rect) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  c->setGeometry(rect);
  c->setFont(InquiryFont());
  return c;
}

QPushButton* Button(QWidget* parent, const char* name, const QRect& rect, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(rect);
  b->setFont(InquiryFont(9, true));
  // Strong focus lets the buttons take Tab and click focus, so they can join the tab chain set in
  // BuildInquiryLayout.
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

QFrame* Panel(QWidget* parent, const char* name, const QRect& rect) {
  auto* f = new QFrame(parent);
  f->setObjectName(QLatin1String(name));
  f->setGeometry(rect);
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(QFrame::Raised);
  f->setLineWidth(1);
  SetWindowBack(f, kFormBack);
  return f;
}

void BuildConditionBar(QWidget* form, InquiryConditionWidgets& w) {
  // The bar's controls are children of xPanel1, so their rectangles are relative to the bar.
  QFrame* bar = w.xPanel1 = Panel(form, "xPanel1", Twips(45, 30, 15150, 1245));

  w.lTitle1 = Caption(bar, "lTitle1", Twips(135, 350, 1170, 300), QStringLiteral("일  자"));
  w.NOWDate = new QDateEdit(bar);
  w.NOWDate->setObjectName(QStringLiteral("NOWDate"));
  w.NOWDate->setGeometry(Twips(1350, 350, 1350, 300));
  w.NOWDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  w.NOWDate->setCalendarPopup(true);
  w.NOWDate->setFont(InquiryFont());

  w.lTitle2 = Caption(bar, "lTitle2", Twips(3015, 350, 1170, 300), QStringLiteral("원단분류"));
  w.CBOTG_NAME = List(bar, "CBOTG_NAME", Twips(4230, 350, 1350, 300));
  w.CBOTG_CODE = List(bar, "CBOTG_CODE", Twips(4365, 270, 1350, 300));
  // Only CBOTG_NAME is visible here; the code list beside it stays hidden.
  w.CBOTG_CODE->hide();

  w.lTitle10 = Caption(bar, "lTitle10", Twips(5850, 345, 1170, 300), QStringLiteral("침  수"));
  w.txtCHIM_CNT = TextBox(bar, "txtCHIM_CNT", Twips(7065, 345, 1350, 300));
  w.txtCHIM_CNT->setFont(InquiryFont(9.75));
  w.txtCHIM_CNT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Accepts up to 11 digits or commas in any order, empty included: "1,234" passes, "12a" does
  // not.
  w.txtCHIM_CNT->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9,]{0,11}")), w.txtCHIM_CNT));
  w.txtCHIM_CNT->setText(QStringLiteral("0"));

  w.lTitle4 = Caption(bar, "lTitle4", Twips(8730, 350, 1170, 300), QStringLiteral("진행구분"));
  w.CBOGUBUN = List(bar, "CBOGUBUN", Twips(9945, 350, 1350, 300));

  // The two office buttons above the query buttons, clear of every control of the bar.
  w.BTNEXCEL = Button(bar, "BTNEXCEL", Twips(11565, 60, 1515, 390), QStringLiteral("엑셀 (Excel)"));
  w.BTNPRINT = Button(bar, "BTNPRINT", Twips(13320, 60, 1515, 390), QStringLiteral("인쇄 (Print)"));
  w.BTNQUERY =
      Button(bar, "BTNQUERY", Twips(11565, 495, 1515, 435), QStringLiteral("조회 (Search)"));
  w.BTNEXIT = Button(bar, "BTNEXIT", Twips(13320, 495, 1515, 435), QStringLiteral("닫기 (Close)"));

  w.lTitle13 = Caption(bar, "lTitle13", Twips(135, 795, 1170, 300), QStringLiteral("거래처명"));
  w.txtCust_NAME = TextBox(bar, "txtCust_NAME", Twips(1350, 795, 1350, 300));
  // Made right after its box, so the button is placed from that box's width and height.
  w.BTNCUST_FIND = LookupButton(w.txtCust_NAME, "BTNCUST_FIND");
  w.TxtCust_CODE = CodeBox(bar, "TxtCust_CODE", Twips(1440, 720, 1000, 300));

  w.lTitle9 = Caption(bar, "lTitle9", Twips(3015, 795, 1170, 300), QStringLiteral("바이어"));
  w.TXTBUY_NAME = TextBox(bar, "TXTBUY_NAME", Twips(4230, 795, 2595, 300));
  w.BTNBUY_FIND = LookupButton(w.TXTBUY_NAME, "BTNBUY_FIND");
  w.TXTBUY_CODE = CodeBox(bar, "TXTBUY_CODE", Twips(4590, 720, 1000, 300));

  w.lTitle3 = Caption(bar, "lTitle3", Twips(7065, 795, 1185, 300), QStringLiteral("STYLE NO"));
  w.TXTSTYLE_NO = TextBox(bar, "TXTSTYLE_NO", Twips(8295, 795, 3000, 300));
  w.BTNSTYLE_FIND = LookupButton(w.TXTSTYLE_NO, "BTNSTYLE_FIND");
  w.TXTPO_NO = CodeBox(bar, "TXTPO_NO", Twips(9675, 720, 1000, 300));
}

void BuildGridArea(QWidget* form, InquiryGridWidgets& w) {
  QFrame* area = w.xPanel2 = Panel(form, "xPanel2", Twips(45, 1320, 15150, 9630));
  struct Total {
    const char* caption;
    const char* label;
    int left;
    QString text;
    QLabel** captionPtr;
    QLabel** labelPtr;
  };
  // Each total places its caption, a box frame and a value label from one left edge. The caption
  // and label pointers are written back into w through the two member pointers.
  const Total totals[] = {
      {"lTitle7", "lblTALLOC", 4725, QStringLiteral("오더계"), &w.lTitle7, &w.lblTALLOC},
      {"lTitle5", "lblTDCHUL", 7335, QStringLiteral("출고계"), &w.lTitle5, &w.lblTDCHUL},
      {"lTitle6", "lblTTCHUL", 9945, QStringLiteral("출고누계"), &w.lTitle6, &w.lblTTCHUL},
      {"lTitle8", "lblTJAN", 12555, QStringLiteral("잔량계"), &w.lTitle8, &w.lblTJAN},
  };
  for (int k = 0; k < 4; ++k) {
    const Total& t = totals[k];
    *t.captionPtr = Caption(area, t.caption, Twips(t.left, 280, 1230, 300), t.text);
    auto* shape = new QFrame(area);
    shape->setObjectName(ArrayName("Shape1", k));
    // The frame starts 1280 right of the caption, and the label sits 15 further in on each side.
    // For left 4725 the frame spans 6005 to 7280 and 265 to 595, while the label spans 6020 to
    // 7265 and 280 to 580.
    shape->setGeometry(Twips(t.left + 1280, 265, 1275, 330));
    shape->setFrameShape(QFrame::Box);
    shape->setLineWidth(1);
    w.Shape1[static_cast<size_t>(k)] = shape;
    auto* label = new QLabel(QStringLiteral("0.0"), area);
    label->setObjectName(QLatin1String(t.label));
    label->setGeometry(Twips(t.left + 1295, 280, 1245, 300));
    label->setFont(InquiryFont(9, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setIndent(4);
    label->setTextFormat(Qt::PlainText);
    SetBackColor(label, QColor(Qt::white));
    SetForeColor(label, QColor(Qt::black));
    *t.labelPtr = label;
  }

  w.SS = new ProgressGrid(area);
  w.SS->setObjectName(QStringLiteral("SS"));
  w.SS->setGeometry(Twips(90, 630, 14970, 8895));
  SetUpProgressGrid(w.SS);
}

void BuildBusyPanel(QWidget* form, InquiryBusyWidgets& w) {
  QFrame* busy = w.xPanel3 = Panel(form, "xPanel3", Twips(4800, 4125, 5640, 2760));
  // Sunken, unlike the raised panels, and on a lighter ground of its own.
  busy->setFrameShadow(QFrame::Sunken);
  busy->setLineWidth(2);
  SetWindowBack(busy, QColor(0xF4, 0xF6, 0xF8));
  auto* image = new BusyImage(busy);
  image->setObjectName(QStringLiteral("Image2"));
  // The wheel and its three labels are placed in pixels inside the panel, not through Twips.
  image->setGeometry(40, 50, 38, 29);
  w.Image2 = image;
  const QRect places[] = {QRect(96, 44, 260, 28), QRect(96, 80, 260, 24), QRect(250, 146, 110, 22)};
  const QString texts[] = {QStringLiteral("조회중입니다."),
                           QStringLiteral("잠시만 기다려 주십시오."), QStringLiteral("Korvane")};
  for (int k = 0; k < 3; ++k) {
    auto* l = new QLabel(texts[k], busy);
    l->setObjectName(ArrayName("Label2", k));
    l->setGeometry(places[k]);
    l->setTextFormat(Qt::PlainText);
    w.Label2[static_cast<size_t>(k)] = l;
  }
  w.Label2[0]->setFont(InquiryFont(13, true));
  w.Label2[1]->setFont(InquiryFont(10));
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSize(9);
  arial.setItalic(true);
  w.Label2[2]->setFont(arial);
  w.Label2[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  busy->hide();
}

void BuildNoMatchLine(InquiryGridWidgets& w) {
  auto* line = new QLabel(kNoMatchText, w.xPanel2);
  line->setObjectName(QStringLiteral("LBLNOMATCH"));
  line->setTextFormat(Qt::PlainText);
  line->setGeometry(Twips(135, 280, 4500, 300));  // left of the first total's caption
  line->setFont(InquiryFont(9, true));
  line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetForeColor(line, QColor(0xB0, 0x00, 0x00));
  line->hide();
  w.LBLNOMATCH = line;
}

}  // namespace

InquiryWidgets BuildInquiryLayout(QWidget* form) {
  InquiryWidgets w;
  // The form's font is set before the builders, which still give most controls their own
  // InquiryFont.
  SetWindowBack(form, kFormBack);
  form->setFont(InquiryFont());
  BuildConditionBar(form, w);
  BuildGridArea(form, w);
  BuildBusyPanel(form, w);
  // Runs last among the builders because the no-match line is parented to the xPanel2 that
  // BuildGridArea stored in w.
  BuildNoMatchLine(w);

  // The chain runs through the visible conditions in screen order, then the query, close and
  // office buttons, and ends at the grid. The hidden code boxes and code list are left out.
  QWidget::setTabOrder(w.NOWDate, w.CBOTG_NAME);
  QWidget::setTabOrder(w.CBOTG_NAME, w.txtCHIM_CNT);
  QWidget::setTabOrder(w.txtCHIM_CNT, w.CBOGUBUN);
  QWidget::setTabOrder(w.CBOGUBUN, w.txtCust_NAME);
  QWidget::setTabOrder(w.txtCust_NAME, w.TXTBUY_NAME);
  QWidget::setTabOrder(w.TXTBUY_NAME, w.TXTSTYLE_NO);
  QWidget::setTabOrder(w.TXTSTYLE_NO, w.BTNQUERY);
  QWidget::setTabOrder(w.BTNQUERY, w.BTNEXIT);
  QWidget::setTabOrder(w.BTNEXIT, w.BTNEXCEL);
  QWidget::setTabOrder(w.BTNEXCEL, w.BTNPRINT);
  QWidget::setTabOrder(w.BTNPRINT, w.SS);
  return w;
}

}  // namespace kt
