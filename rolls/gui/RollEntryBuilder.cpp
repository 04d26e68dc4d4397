/*
 * Lays out the roll entry panel SP4 at fixed twip positions: a fabric name row across the top,
 * then two columns of caption cells, each followed by a bordered field panel, and two button bars
 * at the bottom on the same rectangle. Most value labels fill their field panels through FillWith;
 * where two labels share a panel, or the weight leaves room for the scale's state, they are placed
 * by hand. The widgets go into RollEntryWidgets for the controllers to use. BuildSavingPanel only
 * creates SP5.
 */
#include "rolls/gui/RollEntryBuilder.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/TerminalStyle.h"

namespace kt {
namespace {

// Grid of the entry panel, in twips: two caption columns with a value column after each.
constexpr int kCapL = 120, kValL = 1680, kCapM = 4500, kValR = 6060, kRight = 8910;
// Width of every caption cell: kValL - kCapL = 1560, which leaves 60 twips between a caption and
// its value; kValR - kCapM gives the same.
constexpr int kCapW = 1500;
// Row 0 is 1200 high and ends 60 twips above row 1. Rows 1 to 4 start 1155 apart with kRowH 1095,
// leaving a 60 twip gap each, and row 5 holds the button bars.
constexpr int kRowTop[6] = {120, 1380, 2535, 3690, 4845, 6000};  // row 0 = fabric name
constexpr int kRowH = 1095;

// Word wrap lets a long value take a second line inside its field instead of being cut at the
// edge.
QLabel* ValueLabel(QWidget* parent, const char* name, const QRect& rect, int pixelSize,
                   const QString& text = QString()) {
  QLabel* l = MakeLabel(parent, QString::fromLatin1(name), rect, text, pixelSize, true);
  l->setWordWrap(true);
  SetForeColor(l, theme::kValueText);
  return l;
}

// A bordered white field panel holding one value label filling it.
QFrame* FieldPanel(QWidget* parent, const char* name, const QRect& rect) {
  QFrame* f = MakeFrame(parent, QString::fromLatin1(name), rect, FromVb(kFieldIdle), true);
  SetBackColor(f, kFieldIdle);
  return f;
}

QLabel* FillWith(QFrame* panel, const char* name, int pixelSize, const QString& text = {}) {
  // The label covers the panel less 3 pixels on each side: a panel 200x80 gives a label 194x74 at
  // (3,3).
  return ValueLabel(panel, name, panel->rect().adjusted(3, 3, -3, -3), pixelSize, text);
}

}  // namespace

void BuildRollEntry(QWidget* screen, RollEntryWidgets& panel) {
  QFrame* in = nullptr;
  panel.SP4 = MakeScreenPanel(screen, QStringLiteral("SP4"), 9030, 7125, &in);

  // row(1, kCapL, kCapW) gives the cell at 120,1380 sized 1500x1095 twips.
  auto row = [](int r, int left, int width) { return Twips(left, kRowTop[r], width, kRowH); };

  // Row 0: fabric name over the whole width.
  MakeCaptionCell(in, QStringLiteral("capSNAME"), Twips(kCapL, kRowTop[0], kCapW, 1200),
                  QStringLiteral("원 단 명"), QStringLiteral("(TEXTURE NAME)"));
  panel.SSPanel23 =
      MakeFrame(in, QStringLiteral("SSPanel23"), Twips(kValL, kRowTop[0], kRight - kValL, 1200),
                FromVb(kColourPanelOtherCompany));
  SetBackColor(panel.SSPanel23, kColourPanelOtherCompany);
  panel.LBLSNAME = FillWith(panel.SSPanel23, "LBLSNAME", 16);

  // Left column.
  MakeCaptionCell(in, QStringLiteral("capMAKEDATE"), row(1, kCapL, kCapW),
                  QStringLiteral("생 산 일"), QStringLiteral("(KNIT DATE)"));
  // Left value cells end 60 twips before the middle captions: kCapM - kValL - 60 = 2760 wide.
  QFrame* dateCell = FieldPanel(in, "SPMAKEDATE", row(1, kValL, kCapM - kValL - 60));
  panel.LBLMAKEDATE = FillWith(dateCell, "LBLMAKEDATE", 17);

  MakeCaptionCell(in, QStringLiteral("capWORKER"), row(2, kCapL, kCapW), QStringLiteral("작 업 자"),
                  QStringLiteral("(WORKER)"));
  panel.SPWORKER = FieldPanel(in, "SPWORKER", row(2, kValL, kCapM - kValL - 60));
  panel.LBLWORKER = FillWith(panel.SPWORKER, "LBLWORKER", 18);

  MakeCaptionCell(in, QStringLiteral("capRPM"), row(3, kCapL, kCapW), QStringLiteral("R.P.M"),
                  QString());
  panel.SPRPM = FieldPanel(in, "SPRPM", row(3, kValL, kCapM - kValL - 60));
  panel.LBLRPM = FillWith(panel.SPRPM, "LBLRPM", 24);

  MakeCaptionCell(in, QStringLiteral("capROLL_NO"), row(4, kCapL, kCapW), QStringLiteral("단  번"),
                  QStringLiteral("(ROLL NO)"));
  QFrame* rollNoCell = FieldPanel(in, "SPROLL_NO", row(4, kValL, kCapM - kValL - 60));
  panel.LBLROLL_NO = FillWith(rollNoCell, "LBLROLL_NO", 19);

  // Middle column.
  MakeCaptionCell(in, QStringLiteral("capIPT"), row(1, kCapM, kCapW), QStringLiteral("검 단 실"),
                  QStringLiteral("(INSPECT ROOM)"));
  panel.SPIPT = FieldPanel(in, "SPIPT", row(1, kValR, kRight - kValR));
  auto* rooms = new QGridLayout(panel.SPIPT);
  rooms->setContentsMargins(8, 2, 4, 2);
  rooms->setSpacing(0);
  // Rooms 1 to 4 fill a two by two grid, with k=3 at row 1, column 0. OPTIPT is filled from index
  // 1, so index 0 is not set here.
  for (int k = 1; k <= 4; ++k) {
    auto* o = new QRadioButton(QStringLiteral("%1검단실").arg(k), panel.SPIPT);
    o->setObjectName(ArrayName("OPTIPT", k));
    o->setFont(TerminalFont(16, true));
    o->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 20px; height: 20px; }"));
    rooms->addWidget(o, (k - 1) / 2, (k - 1) % 2);
    panel.OPTIPT[k] = o;
  }

  MakeCaptionCell(in, QStringLiteral("capLOT_NO"), row(2, kCapM, kCapW), QStringLiteral("LOT NO"),
                  QString());
  panel.SPLOT_NO = FieldPanel(in, "SPLOT_NO", row(2, kValR, kRight - kValR));
  // Two labels share the lot panel: the pass company in an 18 pixel band at the top right, and the
  // lot from y=20 down to 3 pixels above the bottom.
  panel.LBLPASS_COM =
      ValueLabel(panel.SPLOT_NO, "LBLPASS_COM", QRect(3, 2, panel.SPLOT_NO->width() - 6, 18), 12);
  panel.LBLPASS_COM->setAlignment(Qt::AlignRight | Qt::AlignTop);
  SetForeColor(panel.LBLPASS_COM, QColor(0x4a, 0x5a, 0x6a));
  panel.LBLLOT_NO =
      ValueLabel(panel.SPLOT_NO, "LBLLOT_NO",
                 QRect(3, 20, panel.SPLOT_NO->width() - 6, panel.SPLOT_NO->height() - 23), 18);

  MakeCaptionCell(in, QStringLiteral("capROLL_COUNT"), row(3, kCapM, kCapW),
                  QStringLiteral("절 카운트"), QStringLiteral("(ROLL COUNT)"));
  panel.SPROLL_COUNT = FieldPanel(in, "SPROLL_COUNT", row(3, kValR, kRight - kValR));
  panel.LBLROLL_COUNT = FillWith(panel.SPROLL_COUNT, "LBLROLL_COUNT", 28);

  MakeCaptionCell(in, QStringLiteral("capWEIGHT"), row(4, kCapM, kCapW),
                  QStringLiteral("중      량"), QStringLiteral("(ROLL WEIGHT)"));
  panel.SPWEIGHT = FieldPanel(in, "SPWEIGHT", row(4, kValR, kRight - kValR));
  panel.LBLWEIGHT = FillWith(panel.SPWEIGHT, "LBLWEIGHT", 38, QStringLiteral("0.0"));
  SetForeColor(panel.LBLWEIGHT, QColor(0x0b, 0x4f, 0x2a));
  // The scale's state in a band above the digits, as the pass company sits above the lot; the
  // digits move down a little to leave it room.
  panel.LBLWEIGHT->setGeometry(panel.SPWEIGHT->rect().adjusted(3, 12, -3, -1));
  panel.LBLSTABLE = MakeLabel(panel.SPWEIGHT, QStringLiteral("LBLSTABLE"), QRect(3, 3, 40, 20),
                              QString(), 14, true, Qt::AlignCenter);
  panel.LBLSTABLE->setAutoFillBackground(true);
  // LBLSTABLE starts hidden and empty.
  panel.LBLSTABLE->hide();

  // Button bars on top of each other; the visible one tells a new roll from a saved one.
  const QRect bar = Twips(kCapL, kRowTop[5], kRight - kCapL, 930);
  panel.SPINS = MakeFrame(in, QStringLiteral("SPINS"), bar, theme::kPanel, false);
  // Two halves with an 8 pixel gap: a bar 600 wide gives 296 each, with cancel starting at 304.
  const int half = (bar.width() - 8) / 2;
  panel.BTNSAVE =
      MakeButton(panel.SPINS, QStringLiteral("BTNSAVE"), QRect(0, 0, half, bar.height()),
                 QStringLiteral("저  장  (SAVE)"), 22, theme::kGoButton);
  panel.BTNCANCEL =
      MakeButton(panel.SPINS, QStringLiteral("BTNCANCEL"), QRect(half + 8, 0, half, bar.height()),
                 QStringLiteral("취  소  (CANCEL)"), 22, theme::kButton);
  // Only SPINS is hidden here; SPUP takes the same rectangle.
  panel.SPINS->hide();

  panel.SPUP = MakeFrame(in, QStringLiteral("SPUP"), bar, theme::kPanel, false);
  // Four buttons share the bar in the order delete, modify, reprint, cancel: delete keeps the
  // left end and cancel the right end, and the reprint sits between modify and cancel, away from
  // delete.
  // Four captions at 20 px would not fit a quarter of the bar each.
  constexpr int kBarFont = 17;
  // Four buttons and three 8 pixel gaps fill the bar, 24 being 3 x 8: for a bar 600 wide each
  // button is 144 wide and slot(3) starts at 456.
  const int quarter = (bar.width() - 24) / 4;
  auto slot = [&](int i) { return QRect(i * (quarter + 8), 0, quarter, bar.height()); };
  panel.BTNDEL = MakeButton(panel.SPUP, QStringLiteral("BTNDEL"), slot(0),
                            QStringLiteral("삭  제  (DELETE)"), kBarFont, theme::kStopButton);
  panel.BTNMOD = MakeButton(panel.SPUP, QStringLiteral("BTNMOD"), slot(1),
                            QStringLiteral("수  정  (MODIFY)"), kBarFont, theme::kGoButton);
  panel.BTNREPRINT = MakeButton(panel.SPUP, QStringLiteral("BTNREPRINT"), slot(2),
                                QStringLiteral("재발행 (Reprint)"), kBarFont, theme::kPrintButton);
  panel.BTNCAN = MakeButton(panel.SPUP, QStringLiteral("BTNCAN"), slot(3),
                            QStringLiteral("취  소  (CANCEL)"), kBarFont, theme::kButton);
}

void BuildSavingPanel(QWidget* screen, RollEntryWidgets& panel) {
  // SP5 gets no widgets here, and no inner frame pointer is asked for.
  panel.SP5 = MakeScreenPanel(screen, QStringLiteral("SP5"), 9030, 7125, nullptr);
}

}  // namespace kt
