#pragma once
// A list of rolls over the terminal's panels, each row with a reprint button: the labels to
// replace after an outage, the rolls a lost journal held, the rolls saved without a label.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QObject;
class QPushButton;
class QRect;
class QTableWidget;
class QWidget;

namespace kt {

// The rows of the lists and their reprint buttons: big enough for a gloved finger.
inline constexpr int kRollListRowHeight = 56;
inline constexpr int kReprintColumnWidth = 132;

// A column of a roll list: its header and width in pixels.
struct RollListColumn {
  QString header;
  int width;
};

struct RollListWidgets {
  QFrame*& panel;
  QLabel*& caption;
  QTableWidget*& grid;
  QPushButton*& close;
};

// SP<name> holding its title LBL<name>, the grid SS<name> of the `columns` and a reprint button
// per row (kReprintColumnWidth wide), and BTN<name>_CLOSE; hidden, raised over the panels.
void BuildRollList(QWidget* frmfac, const QString& name, const QRect& where, const QString& title,
                   const std::vector<RollListColumn>& columns, const RollListWidgets& w);

// One row per entry of `rows` (its texts, column by column) with a reprint button
// `buttonName(row)` whose press calls `reprint(row)`, 0-based.
void FillRollList(QObject* context, QTableWidget* grid, const char* buttonName,
                  const std::vector<QStringList>& rows, const std::function<void(int)>& reprint);

}  // namespace kt
