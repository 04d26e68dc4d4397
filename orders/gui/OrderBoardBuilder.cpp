/*
 * Builds the order board panel SP3. Each of the five slots SPORD(1..5) gets a slot number,
 * picture, order button, close button, a worker label with a hidden twin, and three captioned
 * figures for target, made and remaining. Below them sit the hidden 38-column grid SS, headed from
 * kOrderColumns, and the shift and home buttons. Every per-slot array leaves index 0 empty so that
 * slot n sits at index n.
 */
#include "orders/gui/OrderBoardBuilder.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "orders/gui/OrderButton.h"
#include "widgets/DepartmentFaces.h"
#include "widgets/TerminalStyle.h"

namespace kt {
namespace {

// Query column of each grid column, as the board statement names them; headers help whoever
// has to look into the grid while tracing a fault.
const char* const kOrderColumns[kOrderGridColumns] = {
    "NAME_NO",   "SNAME",      "ORDER_KG",   "LOT_NO",     "weight",    "FT_CODE",     "MACH_CODE",
    "STYLE_NO",  "COM_CODE",   "WS_NAME",    "NAME_NO",    "DAY_GUBUN", "SERL",        "TG_CODE",
    "CHIM_SU",   "TGT_RPM",    "RPM",        "THIS_COUNT", "UNITCOUNT", "ROLL_KG",     "ROLL_CNT",
    "WORK_TIME", "CHG_RATE",   "ORDER_DATE", "ORDER_ID",   "WORK_ID",   "MACH_STATUS", "EMP_KNAME",
    "MACH_NAME", "SNAME",      "GUBUN_NAME", "Title",      "SNAME1",    "PO_NO",       "WS_SERL",
    "SMP_NO",    "BODY_GUBUN", "PASS_COM"};

// kSlotTops[n] is the top of slot n; entry 0 is unused.
constexpr int kSlotTops[6] = {0, 120, 1395, 2655, 3920, 5160};

// A figure's value sits 840 twips right of its caption's left, showing "000.00" until it is
// filled.
QLabel* Figure(QWidget* slot, const char* name, int n, int left) {
  QLabel* l = MakeLabel(slot, ArrayName(name, n), Twips(left + 840, 780, 1200, 375),
                        QStringLiteral("000.00"), 17, true, Qt::AlignRight | Qt::AlignVCenter);
  SetForeColor(l, QColor(0x10, 0x18, 0x20));
  return l;
}

// The caption is two lines, Korean above English.
void FigureCaption(QWidget* slot, const QString& name, int left, const QString& ko,
                   const QString& en) {
  QLabel* l = MakeLabel(slot, name, Twips(left, 760, 840, 420), ko + QLatin1Char('\n') + en, 11,
                        true, Qt::AlignLeft | Qt::AlignVCenter);
  SetForeColor(l, QColor(0x50, 0x60, 0x70));
}

// Everything is parented to the slot frame, so positions are relative to the slot and hiding the
// slot hides them all.
void BuildSlot(OrderBoardWidgets& panel, QWidget* board, int n) {
  QFrame* slot = MakeFrame(board, ArrayName("SPORD", n), Twips(120, kSlotTops[n], 10620, 1215),
                           QColor(0xfb, 0xfc, 0xfd), true);
  panel.SPORD[n] = slot;

  // The slot shows its own number, 1 to 5.
  panel.LBLSERL[n] = MakeLabel(slot, ArrayName("LBLSERL", n), Twips(45, 30, 600, 600),
                               QString::number(n), 30, true);
  SetForeColor(panel.LBLSERL[n], theme::kCaptionCell);
  panel.IMGORD[n] = new QLabel(slot);
  panel.IMGORD[n]->setObjectName(ArrayName("IMGORD", n));
  panel.IMGORD[n]->setGeometry(Twips(90, 660, 510, 480));
  // The picture is sized from the label, so the geometry must be set first.
  panel.IMGORD[n]->setPixmap(OrderSlotPicture(panel.IMGORD[n]->size()));

  // OrderButton draws the two-line caption centred at font-size spacing.
  panel.BTNORD[n] = SetUpButton(new OrderButton(slot), ArrayName("BTNORD", n),
                                Twips(690, 30, 9900, 555), QString(), 14, FromVb(kOrderNormal));
  SetBackColor(panel.BTNORD[n], kOrderNormal);
  SetForeColor(panel.BTNORD[n], QColor(0x10, 0x18, 0x20));
  panel.BTNEND[n] = MakeButton(slot, ArrayName("BTNEND", n), Twips(9345, 750, 1170, 345),
                               QStringLiteral("지시종료"), 13, FromVb(kOrderNormal));
  SetBackColor(panel.BTNEND[n], kOrderNormal);
  SetForeColor(panel.BTNEND[n], QColor(0x10, 0x18, 0x20));

  // The worker label drops to 690 twips when the name needs two lines; the hidden twin keeps
  // the name on one line so its width can be measured.
  panel.LBLORD_WORKER[n] =
      MakeLabel(slot, ArrayName("LBLORD_WORKER", n), Twips(690, 810, 2040, 480), QString(), 15,
                true, Qt::AlignLeft | Qt::AlignTop);
  // Word wrap lets a long worker name take the second line.
  panel.LBLORD_WORKER[n]->setWordWrap(true);
  // The twin takes the same place and font but does not wrap.
  panel.LBLORD_WORKER1[n] =
      MakeLabel(slot, ArrayName("LBLORD_WORKER1", n), Twips(690, 810, 2040, 480), QString(), 15,
                true, Qt::AlignLeft | Qt::AlignTop);
  panel.LBLORD_WORKER1[n]->hide();

  // Captions start at 2790, 4950 and 7110 twips, so each figure starts at 3630, 5790 and 7950.
  FigureCaption(slot, ArrayName("capTARGET", n), 2790, QStringLiteral("목표"),
                QStringLiteral("Target"));
  panel.LBLORD_TARGETS[n] = Figure(slot, "LBLORD_TARGETS", n, 2790);
  FigureCaption(slot, ArrayName("capMAKE", n), 4950, QStringLiteral("생산"),
                QStringLiteral("Made"));
  panel.LBLORD_MAKE[n] = Figure(slot, "LBLORD_MAKE", n, 4950);
  FigureCaption(slot, ArrayName("capREMAIN", n), 7110, QStringLiteral("잔량"),
                QStringLiteral("Remain"));
  panel.LBLMI[n] = Figure(slot, "LBLMI", n, 7110);
  slot->hide();  // a slot shows only while it holds an order
}

}  // namespace

void BuildOrderBoard(QWidget* screen, OrderBoardWidgets& panel) {
  QFrame* in = nullptr;
  // The slots, grid and buttons go into the inner frame that MakeScreenPanel returns through `in`.
  panel.SP3 = MakeScreenPanel(screen, QStringLiteral("SP3"), 11025, 7485, &in);
  for (int n = 1; n <= 5; ++n) BuildSlot(panel, in, n);

  // The grid starts with no rows.
  panel.SS = MakeGrid(in, QStringLiteral("SS"), Twips(120, 6400, 3000, 900), kOrderGridColumns, 0);
  QStringList headers;
  // kOrderColumns holds exactly kOrderGridColumns names, so every column gets a header.
  for (const char* h : kOrderColumns) headers << QString::fromLatin1(h);
  panel.SS->setHorizontalHeaderLabels(headers);
  // SS only stores rows; the slots show what the operator sees.
  panel.SS->hide();

  panel.BTNSNOW = MakeButton(in, QStringLiteral("BTNSNOW"), Twips(240, 6450, 2925, 795),
                             QStringLiteral("현 근무조 실적\n(This Shift)"), 16, theme::kGoButton);
  panel.BTNSBEFORE =
      MakeButton(in, QStringLiteral("BTNSBEFORE"), Twips(4005, 6450, 2925, 795),
                 QStringLiteral("전 근무조 실적\n(Last Shift)"), 16, theme::kCaptionCell);
  panel.Command2 = MakeButton(in, QStringLiteral("Command2"), Twips(7770, 6450, 2925, 795),
                              QStringLiteral("처음 화면\n(Home)"), 16, theme::kButton);
}

}  // namespace kt
