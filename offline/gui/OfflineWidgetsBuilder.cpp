#include "offline/gui/OfflineWidgetsBuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include "offline/OfflineTexts.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

const QColor kBandBack{0xb3, 0x26, 0x1e};
const QColor kListBack{0xff, 0xf4, 0xd6};

// A list over the panels: SP<name> holding its title LBL<name>, the grid SS<name> of two texts
// and a reprint button per row, and BTN<name>_CLOSE.
void BuildRollList(QWidget* frmfac, const QString& name, const QRect& where, const QString& title,
                   const QStringList& headers, QFrame*& panel, QLabel*& caption,
                   QTableWidget*& grid, QPushButton*& close) {
  panel = MakeFrame(frmfac, QStringLiteral("SP") + name, where, kListBack);
  caption = MakeLabel(panel, QStringLiteral("LBL") + name, QRect(8, 6, 480, 40), title, 22, true);
  SetForeColor(caption, kBandBack);
  grid = MakeGrid(panel, QStringLiteral("SS") + name, QRect(8, 52, 480, 350), 3, 0);
  grid->setHorizontalHeaderLabels(headers + QStringList{QString()});
  grid->horizontalHeader()->setVisible(true);
  grid->horizontalHeader()->setFont(TerminalFont(16, true));
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setDefaultSectionSize(52);
  grid->setFont(TerminalFont(20, true));
  grid->setColumnWidth(0, 180);
  grid->setColumnWidth(1, 180);
  grid->setColumnWidth(2, 112);
  close = MakeButton(panel, QStringLiteral("BTN") + name + QStringLiteral("_CLOSE"),
                     QRect(308, 410, 180, 52), QStringLiteral("닫기 (Close)"), 18);
  panel->hide();
  panel->raise();
}

}  // namespace

void BuildOfflineWidgets(QWidget* frmfac, OfflineWidgets& w) {
  // Just under the top bar, across the whole screen: seen over every panel.
  w.LBLOFFLINE = MakeLabel(frmfac, QStringLiteral("LBLOFFLINE"), QRect(0, 50, 1024, 28),
                           OfflineBandText(0), 18, true);
  SetBackColor(w.LBLOFFLINE, kBandBack);
  SetForeColor(w.LBLOFFLINE, QColor(Qt::white));
  w.LBLOFFLINE->setAutoFillBackground(true);
  w.LBLOFFLINE->hide();
  w.LBLOFFLINE->raise();

  BuildRollList(frmfac, QStringLiteral("RELABEL"), QRect(520, 92, 496, 470), kLabelsToReplaceTitle,
                {QStringLiteral("이전 번호 / Old"), QStringLiteral("새 번호 / New")}, w.SPRELABEL,
                w.LBLRELABEL, w.SSRELABEL, w.BTNRELABEL_CLOSE);
  BuildRollList(frmfac, QStringLiteral("NOTKEPT"), QRect(8, 92, 496, 470), kNotKeptListTitle,
                {QStringLiteral("롤 번호 / Roll"), QStringLiteral("중량 / kg")}, w.SPNOTKEPT,
                w.LBLNOTKEPT, w.SSNOTKEPT, w.BTNNOTKEPT_CLOSE);
}

}  // namespace kt
