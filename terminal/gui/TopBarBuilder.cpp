#include "terminal/gui/TopBarBuilder.h"

#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "orders/gui/MachineButtonsBuilder.h"
#include "widgets/BandedFill.h"
#include "widgets/DepartmentFaces.h"
#include "widgets/TerminalStyle.h"

namespace kt {
namespace {

// Brushed-steel backdrop with a dark top bar: the shop-floor stand-in for a photograph. Every
// column of it repeats every kBackdropPeriod pixels across (the gradients run downwards, the
// diagonals are kBackdropPeriod apart), so one strip of that width, drawn once per height, is
// laid over whatever is painted: every panel switch repaints what lies behind the panels, and
// drawing the gradients and the hundred-odd blended diagonals over the whole area was most of
// the time of a painted board, and of the first paint.
constexpr int kBackdropPeriod = 14;

class Backdrop : public QFrame {
 public:
  // Every pixel comes from the drawn backdrop: the window's fill beneath it would never show.
  explicit Backdrop(QWidget* parent) : QFrame(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    const QTransform& at = p.deviceTransform();
    if (dpr == 1.0 && at.type() <= QTransform::TxTranslate && at.dx() == qRound(at.dx()) &&
        at.dy() == qRound(at.dy())) {
      if (strip_.height() != height()) {
        QImage drawn(kBackdropPeriod, height(), QImage::Format_ARGB32_Premultiplied);
        QPainter s(&drawn);
        DrawBackdrop(s, drawn.size());
        s.end();
        // Every pixel of the backdrop is opaque: a strip without alpha is laid by copying its
        // rows, where one with alpha was blended pixel by pixel (the most of the backdrop's
        // first paint).
        strip_ = std::move(drawn).convertToFormat(QImage::Format_RGB32);
      }
      FillInBands(p, e->region(), QBrush(strip_));  // laid from the widget's own origin
    } else {
      if (drawn_.size() != size() * dpr) {
        drawn_ = QPixmap(size() * dpr);
        drawn_.setDevicePixelRatio(dpr);
        QPainter d(&drawn_);
        DrawBackdrop(d, size());
      }
      p.drawPixmap(e->rect(), drawn_,
                   QRectF(QPointF(e->rect().topLeft()) * dpr, QSizeF(e->rect().size()) * dpr));
    }
    p.end();
    QFrame::paintEvent(e);
  }

 private:
  QImage strip_;
  QPixmap drawn_;
};

// The pressed face IMG_S_ON of department `index`, drawn when it first shows: at start every
// department is unchosen, and the seven faces were a good part of the work before the first paint.
class PressedFace : public QLabel {
 public:
  PressedFace(QWidget* parent, int index) : QLabel(parent), index_(index) {
    setTextFormat(Qt::PlainText);  // a picture only, drawn late: no text is ever markup
  }

  void setVisible(bool visible) override {
    if (visible && !drawn_) {
      drawn_ = true;
      setPixmap(DepartmentFace(index_, size(), true));
    }
    QLabel::setVisible(visible);
  }

 private:
  int index_;
  bool drawn_ = false;
};

// A department button over its pressed face IMG_S_ON: hiding the button shows the face, showing
// it hides the face again, so the amber face never shines through around an unchosen button.
// The button's own face fills the whole button, edge to edge with the pressed one.
class DepartmentButton : public QToolButton {
 public:
  DepartmentButton(QWidget* parent, QLabel* pressedFace)
      : QToolButton(parent), pressedFace_(pressedFace) {}

  void setVisible(bool visible) override {
    QToolButton::setVisible(visible);
    pressedFace_->setVisible(!visible);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(rect(), icon().pixmap(size()));
  }

 private:
  QLabel* pressedFace_;
};

constexpr int kDeptLefts[8] = {0, 4845, 6300, 7770, 9240, 10710, 12180, 13650};

}  // namespace

void DrawBackdrop(QPainter& p, QSize size) {
  const int width = size.width(), height = size.height();
  QLinearGradient g(0, 0, 0, height);
  g.setColorAt(0, theme::kBackdropTop);
  g.setColorAt(1, theme::kBackdropBottom);
  FillInBands(p, QRect(QPoint(0, 0), size), g);
  const QColor line(255, 255, 255, 10);
  constexpr int kStep = kBackdropPeriod;
  // The lines from the bottom left corner on, as far as the first `count`.
  auto drawLines = [&](QPainter& onto, int count) {
    onto.setPen(line);
    for (int x = -height; x < width && count-- > 0; x += kStep)
      onto.drawLine(x, height, x + height, 0);
  };
  if (p.deviceTransform().isIdentity()) {
    // The diagonals repeat every kStep pixels across and down: the lines through one tile at the
    // origin, laid over the whole area, blend the same pixels as drawing every line (about 4 ms
    // of the first paint).
    QImage tile(kStep, kStep, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter t(&tile);
    drawLines(t, 3);
    t.end();
    FillInBands(p, QRect(QPoint(0, 0), size), QBrush(tile));
  } else {
    drawLines(p, width + height);
  }
  const int bar = Px(705);
  QLinearGradient t(0, 0, 0, bar);
  t.setColorAt(0, theme::kTopBar.lighter(130));
  t.setColorAt(1, theme::kTopBar);
  p.fillRect(QRect(0, 0, width, bar), t);
  p.fillRect(QRect(0, bar, width, 3), theme::kAccent);
}

void BuildBackgroundAndTopBar(QWidget* frmfac, TopBarWidgets& topBar,
                              MachineButtonWidgets& machines) {
  auto* pic = new Backdrop(frmfac);
  pic->setObjectName(QStringLiteral("Picture1"));
  pic->setGeometry(Twips(60, 60, 15225, 8445));
  topBar.Picture1 = pic;

  const QColor dateColor(0xff, 0xd9, 0x8a);
  topBar.LBLDATE1 = MakeLabel(pic, QStringLiteral("LBLDATE1"), Twips(240, 180, 2460, 360),
                              QString(), 20, true, Qt::AlignLeft | Qt::AlignVCenter);
  SetForeColor(topBar.LBLDATE1, dateColor);
  topBar.LBLDATE1->setCursor(Qt::PointingHandCursor);
  topBar.LBLDATE = MakeLabel(pic, QStringLiteral("LBLDATE"), Twips(240, 180, 2460, 360), QString(),
                             20, true, Qt::AlignLeft | Qt::AlignVCenter);
  topBar.LBLDATE->hide();
  // Wider than the 645 twips of old so that "(Night)" fits at a readable size.
  topBar.LBLDN = MakeLabel(pic, QStringLiteral("LBLDN"), Twips(2880, 180, 1380, 360), QString(), 19,
                           true, Qt::AlignLeft | Qt::AlignVCenter);
  SetForeColor(topBar.LBLDN, QColor(Qt::white));

  const QRect deptSize = Twips(0, 105, 1485, 585);
  for (int k = 1; k <= 7; ++k) {
    const QRect place(Px(kDeptLefts[k]), deptSize.top(), deptSize.width(), deptSize.height());
    auto* on = new PressedFace(pic, k);
    on->setObjectName(ArrayName("IMG_S_ON", k));
    on->setGeometry(place);
    on->hide();  // shown while its button is hidden
    machines.IMG_S_ON[k] = on;

    auto* b = new DepartmentButton(pic, on);
    b->setObjectName(ArrayName("BTN_S", k));
    b->setGeometry(place);
    b->setProperty("Tag", QStringLiteral("0%1").arg(k));
    b->setText(DepartmentKoreanCaption(k));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    QIcon face;
    const QPixmap normal = DepartmentFace(k, place.size(), false);
    for (auto mode : {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled}) {
      face.addPixmap(normal, mode);
    }
    b->setIcon(face);
    b->setIconSize(place.size());
    machines.BTN_S[k] = b;
  }

  // Transparent double-click target of the exit screen; above the date labels, below the
  // department buttons so that it never swallows a touch meant for BTN_S(1).
  topBar.LBL = MakeLabel(pic, QStringLiteral("LBL"), Twips(2730, 0, 2520, 675), QString(), 12);
  topBar.LBL->setAttribute(Qt::WA_TranslucentBackground);
  topBar.LBL->raise();
  for (int k = 1; k <= 7; ++k) machines.BTN_S[k]->raise();
}

}  // namespace kt
