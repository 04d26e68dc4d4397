#include "offline/gui/OfflineWidgetsBuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <vector>

#include "offline/OfflineTexts.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

const QColor kBandBack{0xb3, 0x26, 0x1e};
const QColor kListBack{0xff, 0xf4, 0xd6};

// A column of a roll list: its header and width in pixels.
struct ListColumn {
  QString header;
  int width;
};

// A list over the panels: SP<name> holding its title LBL<name>, the grid SS<name> of the
// `columns` and a reprint button per row (kReprintColumnWidth wide), and BTN<name>_CLOSE.
void BuildRollList(QWidget* frmfac, const QString& name, const QRect& where, const QString& title,
                   const std::vector<ListColumn>& columns, QFrame*& panel, QLabel*& caption,
                   QTableWidget*& grid, QPushButton*& close) {
  const int inside = where.width() - 16;
  panel = MakeFrame(frmfac, QStringLiteral("SP") + name, where, kListBack);
  caption =
      MakeLabel(panel, QStringLiteral("LBL") + name, QRect(8, 6, inside, 40), title, 22, true);
  SetForeColor(caption, kBandBack);
  const int count = static_cast<int>(columns.size());
  grid = MakeGrid(panel, QStringLiteral("SS") + name, QRect(8, 52, inside, 350), count + 1, 0);
  QStringList headers;
  for (const ListColumn& c : columns) headers << c.header;
  grid->setHorizontalHeaderLabels(headers << QString());
  grid->horizontalHeader()->setVisible(true);
  grid->horizontalHeader()->setFont(TerminalFont(16, true));
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setDefaultSectionSize(kRollListRowHeight);
  grid->setFont(TerminalFont(20, true));
  grid->setWordWrap(true);
  for (int k = 0; k < count; ++k) grid->setColumnWidth(k, columns[k].width);
  grid->setColumnWidth(count, kReprintColumnWidth);
  close = MakeButton(panel, QStringLiteral("BTN") + name + QStringLiteral("_CLOSE"),
                     QRect(where.width() - 188, 410, 180, 52), QStringLiteral("닫기 (Close)"), 18);
  panel->hide();
  panel->raise();
}

}  // namespace

void BuildOfflineWidgets(QWidget* frmfac, OfflineWidgets& w) {
  // Across the screen in the strip between the top bar's buttons and the tops of the machine
  // buttons and panels: seen over every panel, covering none of them.
  w.LBLOFFLINE = MakeLabel(frmfac, QStringLiteral("LBLOFFLINE"), QRect(0, 50, 1024, 20),
                           OfflineBandText(0), 16, true);
  SetBackColor(w.LBLOFFLINE, kBandBack);
  SetForeColor(w.LBLOFFLINE, QColor(Qt::white));
  w.LBLOFFLINE->setAutoFillBackground(true);
  w.LBLOFFLINE->hide();
  w.LBLOFFLINE->raise();

  // Lot and weight as on the roll's label, so the roll can be found on the floor. Wider than
  // the list of rolls not kept, which is raised over it in the rare case that both are up.
  BuildRollList(frmfac, QStringLiteral("RELABEL"), QRect(200, 92, 816, 470), kLabelsToReplaceTitle,
                {{QStringLiteral("이전 번호 / Old"), 172},
                 {QStringLiteral("새 번호 / New"), 172},
                 {QStringLiteral("로트 / Lot"), 226},
                 {QStringLiteral("중량 / kg"), 90}},
                w.SPRELABEL, w.LBLRELABEL, w.SSRELABEL, w.BTNRELABEL_CLOSE);
  BuildRollList(frmfac, QStringLiteral("NOTKEPT"), QRect(8, 92, 496, 470), kNotKeptListTitle,
                {{QStringLiteral("롤 번호 / Roll"), 180}, {QStringLiteral("중량 / kg"), 150}},
                w.SPNOTKEPT, w.LBLNOTKEPT, w.SSNOTKEPT, w.BTNNOTKEPT_CLOSE);
}

}  // namespace kt
