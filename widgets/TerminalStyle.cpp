/*
 * Converts packed colour values to QColor and back, sets and reads widget colours through the
 * palette, and builds the frames, labels, buttons, caption cells and grids the panel builders
 * place. Every colour goes through SetColour, which skips a widget whose own palette already holds
 * it. Fonts all come from TerminalFont, whose family is looked up once. Twips become pixels
 * through Px, one coordinate at a time.
 */
#include "widgets/TerminalStyle.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kt {

QColor FromVb(VbColor c) {
  if (IsSystemColour(c)) {
    const QPalette p = QGuiApplication::palette();
    // Only the low byte picks the system colour; any code not listed falls back to the window text
    // colour.
    switch (c & 0xFF) {
      case 0x05:
        return p.color(QPalette::Base);  // window background
      case 0x08:
        return p.color(QPalette::Text);  // window text
      case 0x0F:
        return p.color(QPalette::Button);  // button face
      case 0x12:
        return p.color(QPalette::ButtonText);  // button text
      default:
        return p.color(QPalette::WindowText);
    }
  }
  // Red sits in the low byte, then green, then blue: 0x336699 gives red 0x99, green 0x66, blue
  // 0x33.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

VbColor ToVb(const QColor& c) {
  // The inverse packing; alpha is dropped, and a system colour reads back as its resolved RGB.
  return static_cast<VbColor>(c.red()) | (static_cast<VbColor>(c.green()) << 8) |
         (static_cast<VbColor>(c.blue()) << 16);
}

namespace {

constexpr QPalette::ColorRole kBackRoles[] = {QPalette::Window, QPalette::Button, QPalette::Base};
constexpr QPalette::ColorRole kForeRoles[] = {QPalette::WindowText, QPalette::ButtonText,
                                              QPalette::Text};

// Whether the widget's own palette already sets the colour in every group for every role. A
// new palette is not free: each machine press colours seventy machine buttons, of which two at
// most change.
template <size_t N>
bool HoldsColour(const QWidget* w, const QPalette::ColorRole (&roles)[N], const QColor& c) {
  // A colour only inherited from the parent is not held by the widget itself.
  if (!w->testAttribute(Qt::WA_SetPalette)) return false;
  const QPalette& p = w->palette();
  // All three groups are checked because SetColour writes QPalette::All; a non-solid brush would
  // not paint the colour.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (auto role : roles)
      if (!p.isBrushSet(group, role) || p.brush(group, role).style() != Qt::SolidPattern ||
          p.color(group, role) != c)
        return false;
  return true;
}

template <size_t N>
void SetColour(QWidget* w, const QPalette::ColorRole (&roles)[N], const QColor& c) {
  // Skipping spares the palette-change events and repaint that setPalette causes.
  if (HoldsColour(w, roles, c)) return;
  QPalette p = w->palette();
  for (auto role : roles) p.setColor(QPalette::All, role, c);
  w->setPalette(p);
}

}  // namespace

void SetBackColor(QWidget* w, const QColor& c) {
  SetColour(w, kBackRoles, c);
  // Without auto-fill a QFrame or QLabel leaves its Window role unpainted and the colour would not
  // show.
  w->setAutoFillBackground(true);
}

void SetBackColor(QWidget* w, VbColor c) { SetBackColor(w, FromVb(c)); }

// SetBackColor writes one colour to Window, Button and Base, so whichever is the background role
// reads it back.
VbColor BackColor(const QWidget* w) { return ToVb(w->palette().color(w->backgroundRole())); }

void SetForeColor(QWidget* w, const QColor& c) { SetColour(w, kForeRoles, c); }

void SetForeColor(QWidget* w, VbColor c) { SetForeColor(w, FromVb(c)); }

VbColor ForeColor(const QWidget* w) { return ToVb(w->palette().color(w->foregroundRole())); }

QString TerminalFontFamily() {
  // Looked up once on first call and cached; that first call needs the application object to
  // exist.
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* wanted : {"NanumBarunGothic", "NanumGothic", "NanumSquare"}) {
      if (installed.contains(QString::fromLatin1(wanted))) return QString::fromLatin1(wanted);
    }
    return QString();  // the platform's default font
  }();
  return family;
}

QFont TerminalFont(int pixelSize, bool bold) {
  QFont f(TerminalFontFamily());
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QRect Twips(int left, int top, int width, int height) {
  // Each value is rounded half up on its own: Px(3070) is 3077 / 15 = 205, Px(7) is 0, Px(8) is 1.
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

QString ArrayName(const char* name, int index) {
  // ArrayName("OPTIPT", 3) gives "OPTIPT(3)".
  return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QFrame* MakeFrame(QWidget* parent, const QString& name, const QRect& rect, const QColor& back,
                  bool bordered) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setGeometry(rect);
  if (bordered) {
    f->setFrameShape(QFrame::Box);
    f->setLineWidth(1);
    QPalette p = f->palette();
    // QFrame draws its box line in WindowText; SetBackColor below changes only background roles,
    // so this border colour survives.
    p.setColor(QPalette::WindowText, theme::kPanelBorder);
    f->setPalette(p);
  }
  SetBackColor(f, back);
  return f;
}

QFrame* MakeScreenPanel(QWidget* picture1, const QString& name, int widthTwips, int heightTwips,
                        QFrame** inner) {
  // Kept in twips so the origin agrees with TerminalLayout.h without a circular include.
  constexpr int kLeft = 3070, kTop = 990;
  // The outer panel is filled with the border colour and the inner one covers it exactly; the
  // origin is 205, 66 pixels.
  QFrame* panel = MakeFrame(picture1, name, Twips(kLeft, kTop, widthTwips, heightTwips),
                            theme::kPanelBorder, false);
  QFrame* in = MakeFrame(panel, name + QStringLiteral("_inner"), QRect(QPoint(0, 0), panel->size()),
                         theme::kPanel, true);
  in->setLineWidth(2);
  panel->hide();
  if (inner) *inner = in;
  return panel;
}

void SetFontPointSize(QWidget* w, int points) {
  QFont f = w->font();
  // Family and weight stay; the size becomes a point size in place of any pixel size.
  f.setPointSize(points);
  w->setFont(f);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& rect, const QString& text,
                  int pixelSize, bool bold, int align) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  // Captions carry plant data (names, lots); a "<" in them is text, never markup.
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(rect);
  l->setFont(TerminalFont(pixelSize, bold));
  l->setAlignment(Qt::Alignment(align));
  return l;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& rect,
                        const QString& text, int pixelSize, const QColor& back, bool bold) {
  return SetUpButton(new QPushButton(parent), name, rect, text, pixelSize, back, bold);
}

QPushButton* SetUpButton(QPushButton* b, const QString& name, const QRect& rect,
                         const QString& text, int pixelSize, const QColor& back, bool bold) {
  b->setText(text);
  b->setObjectName(name);
  b->setGeometry(rect);
  b->setFont(TerminalFont(pixelSize, bold));
  b->setFocusPolicy(Qt::StrongFocus);
  SetBackColor(b, back);
  // Dark backs get white text: kStopButton has lightness (168 + 50) / 2 = 109 and turns white,
  // kButton's 223 does not.
  if (back.lightness() < 128) SetForeColor(b, QColor(Qt::white));
  return b;
}

QFrame* MakeCaptionCell(QWidget* parent, const QString& name, const QRect& rect,
                        const QString& korean, const QString& english) {
  QFrame* cell = MakeFrame(parent, name, rect, theme::kCaptionCell, false);
  auto* box = new QVBoxLayout(cell);
  box->setContentsMargins(2, 2, 2, 2);
  box->setSpacing(0);
  // Stretches above and below centre the captions vertically; the layout places them, so their
  // rect is empty.
  box->addStretch(1);
  QLabel* ko = MakeLabel(cell, name + QStringLiteral("_KO"), QRect(), korean, 17, true);
  SetForeColor(ko, theme::kCaptionText);
  box->addWidget(ko);
  if (!english.isEmpty()) {
    QLabel* en = MakeLabel(cell, name + QStringLiteral("_EN"), QRect(), english, 12, false);
    SetForeColor(en, QColor(0xc8, 0xd6, 0xe4));
    box->addWidget(en);
  }
  box->addStretch(1);
  return cell;
}

QTableWidget* MakeGrid(QWidget* parent, const QString& name, const QRect& rect, int columns,
                       int rows) {
  auto* g = new QTableWidget(rows, columns, parent);
  g->setObjectName(name);
  g->setGeometry(rect);
  g->setFont(TerminalFont(14));
  g->horizontalHeader()->setFont(TerminalFont(12, true));
  g->verticalHeader()->setFont(TerminalFont(11));
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setSelectionBehavior(QAbstractItemView::SelectItems);
  g->setWordWrap(true);
  g->setAlternatingRowColors(true);
  g->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  g->verticalHeader()->setDefaultSectionSize(34);
  // Every column starts at 8.43 units: 8.43 × 8 + 0.5 = 67.94, so 67 pixels.
  for (int c = 1; c <= columns; ++c) SetGridColumnWidth(g, c, 8.43);
  return g;
}

void SetGridColumnWidth(QTableWidget* grid, int column1Based, double units) {
  grid->setColumnWidth(column1Based - 1, static_cast<int>(units * kGridUnitPx + 0.5));
}

}  // namespace kt
