#include "rolls/gui/HistoryPanelBuilder.h"

#include <QFrame>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTableWidget>

#include "rolls/RollHistory.h"
#include "rolls/gui/HistoryHeaderText.h"
#include "rolls/gui/HistoryLotColumn.h"
#include "terminal/HistoryColumns.h"
#include "widgets/FingerScroll.h"
#include "widgets/KeptFace.h"
#include "widgets/PlainCellDelegate.h"
#include "widgets/TerminalStyle.h"

namespace kt {
namespace {

struct HistoryColumn {
  const char* header;
  double width;  // character units; 0 = hidden column
};

// Seven columns are shown; the hidden ones carry the roll's key and its order's identity.
// Widths favour the roll number and the lot, which must show whole in the Nanum font: the
// plant's design widths (roll number 12.5, combo 14, worker 10.5, LOT default, RPM 5.75, count
// 6.5, weight 8.25) were character units of a smaller grid font and cut roll numbers and lots
// short at this one ("L24000112-01" and "-11" both showed as "L240001…", "자카드-05-…" lost
// its sequence). The combo and worker names are a few Korean syllables and give the room; the lot
// takes the most, since one of up to 25 characters must show whole on two lines
// (HistoryLotColumn).
const HistoryColumn kColumns[kHistoryGridColumns] = {
    {"        단번         (Roll No)", 17},
    {"GUBUN", 0},
    {"주/야", 0},
    {"SNAME", 0},
    {"ORDER_KG", 0},
    {"MAKE_KG", 0},
    {"생산팀코드", 0},
    {"호기코드", 0},
    {"호기명", 0},
    {"STYLE_NO", 0},
    {"거래처코드", 0},
    {"거래처명", 0},
    {"작지명", 0},
    {"콤보코드", 0},
    {"          콤보명          (Combo)", 8},
    {"작업자코드", 0},
    {"     작업자     (Worker)", 7.5},
    {"SERL", 0},
    {"IPT_CODE", 0},
    {"작업일", 0},
    {"LOT NO", 16},
    {"RPM", 5},
    {"COUNT", 5},
    {" 중량 (Kg)   (Weight    (Kg))", 7.5},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"", 0},
    {"PASS_COM", 0},
};

class HistoryHeader : public QHeaderView {
 public:
  explicit HistoryHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logical;
    const WholeText& shown = Shown(logical, rect.size());
    opt.text = shown.text;
    opt.fontMetrics = QFontMetrics(shown.font);
    opt.textAlignment = Qt::AlignCenter;
    painter->setFont(shown.font);
    // The titles are the same on every list: their faces are kept.
    PaintKeptSection(*painter, opt, this);
  }

 private:
  // How a section's title shows, worked out again only when its title, size or font changed:
  // fitting it tries font after font, and the header paints every section with every list.
  const WholeText& Shown(int logical, QSize section) const {
    const QString title = model()->headerData(logical, orientation()).toString();
    const QSize box = HistoryHeaderTextBox(*this, section);
    Fitted& f = fitted_[logical];
    if (f.title != title || f.box != box || f.font != font())
      f = {title, box, font(), HistoryHeaderShown(title, font(), box)};
    return f.shown;
  }

  struct Fitted {
    QString title;
    QSize box;
    QFont font;
    WholeText shown;
  };
  mutable QHash<int, Fitted> fitted_;
};

// Laid-out cell texts each column's painter keeps: a screen of rolls shows a few dozen, and a
// shift's list scrolled through a few hundred.
constexpr int kKeptHistoryTexts = 1024;

// Numeric display of a column: right-aligned with a fixed number of decimals. Only the drawing
// changes; the cell keeps the text the history query wrote.
class NumericColumn : public PlainCellDelegate {
 public:
  NumericColumn(int decimals, QObject* parent)
      : PlainCellDelegate(parent, kKeptHistoryTexts), decimals_(decimals) {}

  QString displayText(const QVariant& value, const QLocale&) const override {
    return ListedNumberText(value.toString(), decimals_);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    PlainCellDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  }

 private:
  int decimals_;
};

}  // namespace

QString HistoryHeaderCaption(const QString& text) {
  const QString t = text.simplified();
  int depth = 0, breakAt = -1;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('(')) {
      if (depth == 0 && i > 0) breakAt = i;
      ++depth;
    } else if (t[i] == QLatin1Char(')')) {
      --depth;
    }
  }
  if (breakAt <= 0) return t;
  return t.left(breakAt).trimmed() + QLatin1Char('\n') + t.mid(breakAt);
}

void BuildHistoryPanel(QWidget* screen, HistoryWidgets& panel) {
  QFrame* in = nullptr;
  panel.SP6 = MakeScreenPanel(screen, QStringLiteral("SP6"), 9030, 7125, &in);

  panel.SS1 =
      MakeGrid(in, QStringLiteral("SS1"), Twips(90, 90, 8730, 5175), kHistoryGridColumns, 0);
  auto* header = new HistoryHeader(panel.SS1);
  header->setFont(TerminalFont(12, true));
  header->setSectionsClickable(false);
  panel.SS1->setHorizontalHeader(header);
  QStringList headers;
  for (const HistoryColumn& c : kColumns) headers << QString::fromUtf8(c.header);
  panel.SS1->setHorizontalHeaderLabels(headers);
  panel.SS1->horizontalHeader()->setFixedHeight(44);
  panel.SS1->setFont(TerminalFont(13, true));
  // The row numbers are the same on every list: their faces are kept. The grid's own header
  // goes, its look taken over.
  QHeaderView* numbers = panel.SS1->verticalHeader();
  auto* kept = new KeptFaceHeader(Qt::Vertical, panel.SS1);
  kept->setFont(numbers->font());
  kept->setDefaultSectionSize(numbers->defaultSectionSize());
  kept->setSectionsClickable(numbers->sectionsClickable());
  kept->setHighlightSections(numbers->highlightSections());
  panel.SS1->setVerticalHeader(kept);
  panel.SS1->verticalHeader()->setFixedWidth(24);
  panel.SS1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Character units scaled so that the seven shown columns fill the grid's width.
  double shownUnits = 0;
  for (const HistoryColumn& c : kColumns) shownUnits += c.width;
  ScrollByFinger(panel.SS1);
  // The scroll bar's room goes to the weight column while a short list needs no bar.
  panel.SS1->horizontalHeader()->setStretchLastSection(true);
  const int room = panel.SS1->width() - 2 * panel.SS1->frameWidth() - 24 -
                   kFingerScrollBarPx;  // row numbers, scroll bar
  for (int c = 1; c <= kHistoryGridColumns; ++c) {
    if (kColumns[c - 1].width == 0) {
      panel.SS1->setColumnHidden(c - 1, true);
    } else {
      panel.SS1->setColumnWidth(c - 1, static_cast<int>(kColumns[c - 1].width * room / shownUnits));
    }
  }

  panel.SS1->setItemDelegate(new PlainCellDelegate(panel.SS1, kKeptHistoryTexts));
  panel.SS1->setItemDelegateForColumn(kHistLotNo - 1,
                                      new HistoryLotColumn(panel.SS1, kKeptHistoryTexts));
  panel.SS1->setItemDelegateForColumn(kHistRpm - 1,
                                      new NumericColumn(kListedRpmDecimals, panel.SS1));
  panel.SS1->setItemDelegateForColumn(kHistThisCount - 1,
                                      new NumericColumn(kListedCountDecimals, panel.SS1));
  panel.SS1->setItemDelegateForColumn(kHistWeight - 1,
                                      new NumericColumn(kListedWeightDecimals, panel.SS1));

  MakeCaptionCell(in, QStringLiteral("capTOTAL"), Twips(90, 5340, 1500, 600),
                  QStringLiteral("소  계"), QStringLiteral("(Total)"));
  panel.SPCNT = MakeLabel(in, QStringLiteral("SPCNT"), Twips(1650, 5340, 1500, 600),
                          QStringLiteral("0"), 24, true, Qt::AlignRight | Qt::AlignVCenter);
  MakeCaptionCell(in, QStringLiteral("capROLLS"), Twips(3210, 5340, 1020, 600),
                  QStringLiteral("(절)"), QStringLiteral("(Roll)"));
  panel.SPKG = MakeLabel(in, QStringLiteral("SPKG"), Twips(4290, 5340, 4530, 600),
                         QStringLiteral("0 (Kg)"), 24, true, Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* total : {panel.SPCNT, panel.SPKG}) {
    total->setFrameShape(QFrame::Box);
    total->setMargin(6);
    SetBackColor(total, kFieldIdle);
    SetForeColor(total, theme::kValueText);
  }

  // Which shift the list holds, beside the way back: this one and the last look alike otherwise.
  panel.LBLHIST_TITLE = MakeLabel(in, QStringLiteral("LBLHIST_TITLE"), Twips(90, 6000, 6510, 795),
                                  QString(), 18, true, Qt::AlignLeft | Qt::AlignVCenter);
  SetForeColor(panel.LBLHIST_TITLE, theme::kValueText);

  panel.BTNBEFORE =
      SetUpButton(new KeptFaceButton(in), QStringLiteral("BTNBEFORE"), Twips(6690, 6000, 2130, 795),
                  QStringLiteral("◀ 이전 (Back)"), 18, theme::kButton);
}

}  // namespace kt
