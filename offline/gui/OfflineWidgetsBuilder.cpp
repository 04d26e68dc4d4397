#include "offline/gui/OfflineWidgetsBuilder.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "offline/OfflineTexts.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

const QColor kBandBack{0xb3, 0x26, 0x1e};
const QColor kListBack{0xff, 0xf4, 0xd6};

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

  w.SPRELABEL = MakeFrame(frmfac, QStringLiteral("SPRELABEL"), QRect(520, 92, 496, 470), kListBack);
  w.LBLRELABEL = MakeLabel(w.SPRELABEL, QStringLiteral("LBLRELABEL"), QRect(8, 6, 480, 40),
                           kLabelsToReplaceTitle, 22, true);
  SetForeColor(w.LBLRELABEL, kBandBack);
  w.SSRELABEL = MakeGrid(w.SPRELABEL, QStringLiteral("SSRELABEL"), QRect(8, 52, 480, 350), 3, 0);
  w.SSRELABEL->setHorizontalHeaderLabels(
      {QStringLiteral("이전 번호 / Old"), QStringLiteral("새 번호 / New"), QString()});
  w.SSRELABEL->horizontalHeader()->setVisible(true);
  w.SSRELABEL->horizontalHeader()->setFont(TerminalFont(16, true));
  w.SSRELABEL->verticalHeader()->setVisible(false);
  w.SSRELABEL->verticalHeader()->setDefaultSectionSize(52);
  w.SSRELABEL->setFont(TerminalFont(20, true));
  w.SSRELABEL->setColumnWidth(0, 180);
  w.SSRELABEL->setColumnWidth(1, 180);
  w.SSRELABEL->setColumnWidth(2, 112);
  w.BTNRELABEL_CLOSE = MakeButton(w.SPRELABEL, QStringLiteral("BTNRELABEL_CLOSE"),
                                  QRect(308, 410, 180, 52), QStringLiteral("닫기 (Close)"), 18);
  w.SPRELABEL->hide();
  w.SPRELABEL->raise();
}

}  // namespace kt
