/*
 * Runs a modal pick list over code/name rows read through the database thread. Show loads the rows
 * with the settings' statement, Fill puts them into a two-column table, and Filter hides the rows
 * that do not match the search box on each change of its text. Enter in the search box or the
 * list, a double-click or the OK button goes through Pick, which copies the current visible row
 * into the target boxes, sets completed_ and accepts. Show returns that flag once exec ends.
 */
#include "inquiry/gui/CodeFinder.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "database/DatabaseThread.h"
#include "inquiry/gui/InquiryFont.h"
#include "inquiry/gui/ProgressGridView.h"
#include "widgets/MessageBoxes.h"

namespace kt {

namespace {
// Used for the row height, the search box's minimum height and the buttons' minimum height (kRowPx
// + 6 = 40 px).
constexpr int kRowPx = 34;  // touch-sized rows
}

CodeFinder::CodeFinder(DatabaseThread& database, CodeFinderSettings settings, QWidget* parent)
    : QDialog(parent), database_(database), s_(std::move(settings)) {
  setObjectName(QStringLiteral("CodeFinder"));
  setWindowTitle(s_.Caption);
  setModal(true);
  setFont(InquiryFont(11));
  resize(560, 540);

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("FinderSearch"));
  search_->setPlaceholderText(QStringLiteral("찾을 이름 (Search)"));
  search_->setMinimumHeight(kRowPx);
  search_->setClearButtonEnabled(true);
  // "E" opens the box for Latin input, "H" leaves the input method to Hangul.
  if (s_.InputMode == QLatin1String("E")) search_->setInputMethodHints(Qt::ImhPreferLatin);
  // The filter routes Enter and Up/Down typed in the search box to Pick and MoveSelection instead
  // of the line edit.
  search_->installEventFilter(this);

  list_ = new QTableWidget(0, 2, this);
  list_->setObjectName(QStringLiteral("FinderList"));
  list_->setHorizontalHeaderLabels({s_.ColumnHeader[0].header, s_.ColumnHeader[1].header});
  for (int c = 0; c < 2; ++c) {
    const double width = s_.ColumnHeader[c].width;
    // A width of zero or less hides the column, but the column keeps its texts for Pick. A
    // positive width is converted by ProgressUnitsToPx and padded by 20 px.
    list_->setColumnHidden(c, width <= 0);
    if (width > 0) list_->setColumnWidth(c, ProgressUnitsToPx(width) + 20);
  }
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->verticalHeader()->hide();
  list_->verticalHeader()->setDefaultSectionSize(kRowPx);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setAlternatingRowColors(true);
  list_->installEventFilter(this);
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { Pick(); });

  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("FinderCount"));
  auto* pick = new QPushButton(QStringLiteral("선택 (OK)"), this);
  pick->setObjectName(QStringLiteral("FinderPick"));
  pick->setMinimumSize(130, kRowPx + 6);
  pick->setAutoDefault(false);
  auto* cancel = new QPushButton(QStringLiteral("취소 (Cancel)"), this);
  cancel->setObjectName(QStringLiteral("FinderCancel"));
  cancel->setMinimumSize(130, kRowPx + 6);
  cancel->setAutoDefault(false);
  connect(pick, &QPushButton::clicked, this, [this] { Pick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { Filter(t); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(count_, 1);
  buttons->addWidget(pick);
  buttons->addWidget(cancel);
  auto* box = new QVBoxLayout(this);
  box->addWidget(search_);
  box->addWidget(list_, 1);
  box->addLayout(buttons);
}

bool CodeFinder::Show() {
  completed_ = false;
  const Result<std::vector<CodeNameRow>> rows = OnDatabase(
      database_,
      [&connector = database_.Connector(),
       select = CodeFinderStatement(s_.TableName, s_.CodeField, s_.NameField, s_.Condition)] {
        return LoadCodeNameRows(connector, select);
      },
      DatabaseThread::Wait::Always);
  // When the statement fails, the dialog is not shown and the targets are left untouched.
  if (!rows) {
    ShowCommonError(parentWidget(), rows.error());
    return false;
  }
  // With any ListOption other than 1 the table gets no rows, so the count reads zero and a pick
  // does nothing.
  Fill(s_.ListOption == 1 ? rows.value() : std::vector<CodeNameRow>{});
  search_->setFocus();
  exec();
  return completed_;
}

void CodeFinder::Fill(const std::vector<CodeNameRow>& rows) {
  // Repaints are held off while the rows go in. Filter then applies any text already in the search
  // box to the new rows.
  list_->setUpdatesEnabled(false);
  list_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    list_->setItem(r, 0, new QTableWidgetItem(rows[static_cast<size_t>(r)].code));
    list_->setItem(r, 1, new QTableWidgetItem(rows[static_cast<size_t>(r)].name));
  }
  list_->setUpdatesEnabled(true);
  Filter(search_->text());
}

void CodeFinder::Filter(const QString& typed) {
  const QString needle = typed.trimmed();
  // Any SearchColumn other than "C" filters the name column, and any SearchKind other than "A"
  // matches only at the start. For names ABC and XAB, the typed " ab" becomes "ab"; anywhere shows
  // both rows, while start-only shows ABC alone.
  const int column = s_.SearchColumn == QLatin1String("C") ? 0 : 1;
  const bool anywhere = s_.SearchKind == QLatin1String("A");
  int shown = 0, first = -1;
  for (int r = 0; r < list_->rowCount(); ++r) {
    const QString text = list_->item(r, column)->text();
    const bool match =
        needle.isEmpty() || (anywhere ? text.contains(needle, Qt::CaseInsensitive)
                                      : text.startsWith(needle, Qt::CaseInsensitive));
    list_->setRowHidden(r, !match);
    if (match) {
      ++shown;
      if (first < 0) first = r;
    }
  }
  count_->setText(QStringLiteral("%1 건").arg(shown));
  // The first visible row becomes current, in the name column unless it is hidden, so Enter picks
  // it at once. With no match the current item is cleared and Pick does nothing.
  if (first >= 0)
    list_->setCurrentCell(first, list_->isColumnHidden(1) ? 0 : 1);
  else
    list_->setCurrentItem(nullptr);
}

int CodeFinder::CurrentVisibleRow() const {
  const int r = list_->currentRow();
  // A current row that the filter has hidden counts as none, so Pick does not copy a row the
  // operator cannot see.
  return r >= 0 && !list_->isRowHidden(r) ? r : -1;
}

void CodeFinder::MoveSelection(int step) {
  int r = list_->currentRow();
  // Walks from the current row in the direction of step, skipping hidden rows, and changes nothing
  // at either end. With no current row (-1), Down lands on the first visible row and Up does
  // nothing.
  for (int next = r + step; next >= 0 && next < list_->rowCount(); next += step) {
    if (!list_->isRowHidden(next)) {
      list_->setCurrentCell(next, list_->currentColumn() < 0 ? 1 : list_->currentColumn());
      return;
    }
  }
}

void CodeFinder::Pick() {
  const int r = CurrentVisibleRow();
  if (r < 0) return;
  // Column 0 holds the code and column 1 the name, even when a column is hidden; a null target is
  // skipped.
  if (s_.CodeTarget) s_.CodeTarget->setText(list_->item(r, 0)->text());
  if (s_.NameTarget) s_.NameTarget->setText(list_->item(r, 1)->text());
  // Set before accept so that Show, returning after exec, reports the pick.
  completed_ = true;
  accept();
}

bool CodeFinder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Pick();
      return true;
    }
    if (watched == search_ && (key == Qt::Key_Down || key == Qt::Key_Up)) {
      MoveSelection(key == Qt::Key_Down ? 1 : -1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool ShowCodeFinder(QWidget* parent, DatabaseThread& database, const CodeFinderSettings& settings) {
  CodeFinder finder(database, settings, parent);
  const bool picked = finder.Show();
  if (!picked) finder.close();
  return picked;
}

}  // namespace kt
