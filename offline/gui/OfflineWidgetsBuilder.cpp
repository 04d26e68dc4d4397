#include "offline/gui/OfflineWidgetsBuilder.h"

#include <QLabel>
#include <vector>

#include "offline/OfflineTexts.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

const QColor kBandBack{0xb3, 0x26, 0x1e};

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
                {w.SPRELABEL, w.LBLRELABEL, w.SSRELABEL, w.BTNRELABEL_CLOSE});
  BuildRollList(frmfac, QStringLiteral("NOTKEPT"), QRect(8, 92, 496, 470), kNotKeptListTitle,
                {{QStringLiteral("롤 번호 / Roll"), 180}, {QStringLiteral("중량 / kg"), 150}},
                {w.SPNOTKEPT, w.LBLNOTKEPT, w.SSNOTKEPT, w.BTNNOTKEPT_CLOSE});
  // Said at start-up, over the other two: a roll stored without its label may be weighed again.
  BuildRollList(frmfac, QStringLiteral("UNLABELLED"), QRect(120, 92, 780, 470),
                kUnlabelledListTitle,
                {{QStringLiteral("롤 번호 / Roll"), 220},
                 {QStringLiteral("로트 / Lot"), 260},
                 {QStringLiteral("중량 / kg"), 130}},
                {w.SPUNLABELLED, w.LBLUNLABELLED, w.SSUNLABELLED, w.BTNUNLABELLED_CLOSE});
}

}  // namespace kt
