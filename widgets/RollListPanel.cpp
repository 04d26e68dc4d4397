/*
 * Builds a hidden roll-list panel holding a title, a grid and a close button, then fills the grid
 * row by row with a reprint button after each row's texts. BuildRollList writes the widgets it
 * makes through the reference fields of RollListWidgets, so the caller's own pointers are set.
 * FillRollList then fills that grid, and each button's press calls `reprint` with its row.
 */
#include "widgets/RollListPanel.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

const QColor kTitleColour{0xb3, 0x26, 0x1e};
const QColor kListBack{0xff, 0xf4, 0xd6};

}  // namespace

void BuildRollList(QWidget* frmfac, const QString& name, const QRect& where, const QString& title,
                   const std::vector<RollListColumn>& columns, const RollListWidgets& w) {
  // Children sit 8 px in from each side, so a 500 px panel gives them 484 px.
  const int inside = where.width() - 16;
  w.panel = MakeFrame(frmfac, QStringLiteral("SP") + name, where, kListBack);
  w.caption =
      MakeLabel(w.panel, QStringLiteral("LBL") + name, QRect(8, 6, inside, 40), title, 22, true);
  SetForeColor(w.caption, kTitleColour);
  const int count = static_cast<int>(columns.size());
  // One column past `columns` holds the reprint buttons.
  w.grid = MakeGrid(w.panel, QStringLiteral("SS") + name, QRect(8, 52, inside, 350), count + 1, 0);
  QStringList headers;
  for (const RollListColumn& c : columns) headers << c.header;
  // An empty header tops that button column.
  w.grid->setHorizontalHeaderLabels(headers << QString());
  w.grid->horizontalHeader()->setVisible(true);
  w.grid->horizontalHeader()->setFont(TerminalFont(16, true));
  w.grid->verticalHeader()->setVisible(false);
  w.grid->verticalHeader()->setDefaultSectionSize(kRollListRowHeight);
  w.grid->setFont(TerminalFont(20, true));
  w.grid->setWordWrap(true);
  for (int k = 0; k < count; ++k) w.grid->setColumnWidth(k, columns[k].width);
  w.grid->setColumnWidth(count, kReprintColumnWidth);
  w.close =
      MakeButton(w.panel, QStringLiteral("BTN") + name + QStringLiteral("_CLOSE"),
                 QRect(where.width() - 188, 410, 180, 52), QStringLiteral("닫기 (Close)"), 18);
  w.panel->hide();
  w.panel->raise();
}

void FillRollList(QObject* context, QTableWidget* grid, const char* buttonName,
                  const std::vector<QStringList>& rows, const std::function<void(int)>& reprint) {
  grid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // The button goes in the cell after the row's last text, which is the grid's reprint column
    // when the row holds one text per column.
    const int buttonColumn = static_cast<int>(rows[r].size());
    for (int c = 0; c < buttonColumn; ++c) grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    // The name counts rows from 1, while `reprint` receives r counted from 0.
    auto* button = MakeButton(nullptr, ArrayName(buttonName, r + 1),
                              QRect(0, 0, kReprintColumnWidth, kRollListRowHeight),
                              QStringLiteral("재발행\nReprint"), 16);
    // Bound to `context`, the connection ends when that object is destroyed.
    QObject::connect(button, &QPushButton::clicked, context, [reprint, r] { reprint(r); });
    grid->setCellWidget(r, buttonColumn, button);
  }
}

}  // namespace kt
