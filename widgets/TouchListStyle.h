#pragma once
// The look shared by the two choice panels (workers, lots): a two-line title, a page counter and
// a grid that is paged by buttons rather than scrolled.

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace kt {

inline constexpr int kChoiceGridRows = 10;

// A choice panel's object names, as its widget struct spells them.
struct ChoicePanelNames {
  QString panel;
  QString koreanTitle, englishTitle;
  QString previous, page, next, close;
};
// Where MakeChoicePanel puts the widgets it makes (the fields of the panel's widget struct).
struct ChoicePanelHead {
  QFrame*& panel;
  QLabel*& koreanTitle;
  QLabel*& englishTitle;
  QPushButton*& previous;
  QLabel*& page;
  QPushButton*& next;
  QPushButton*& close;
};
// The stacked panel with its head row: the Korean title `ko` above the English `en`, the page
// buttons ◀ ▶ around the page counter "1/1" from `pagerLeft` twips on, and the close button.
// Returns the inner frame the panel's grid goes on.
QFrame* MakeChoicePanel(QWidget* picture1, const ChoicePanelNames& names,
                        const ChoicePanelHead& head, const QString& ko, const QString& en,
                        int pagerLeft);
// Touch list: no headers, no scroll bars (paging moves it), rows filling the height.
void AsTouchList(QTableWidget* g);
// Grid character units scaled so that the widest page of a touch list fills the grid exactly.
double TouchListUnit(QTableWidget* g, double widestPageUnits);
// Pages a touch list: columns first..last (1-based) are shown, all others hidden, except the
// columns that `keepHidden` names, which stay hidden on every page.
void ShowPageColumns(QTableWidget* g, int first, int last,
                     bool (*keepHidden)(int column) = nullptr);
// The first column of the page on show (1 before any paging).
int PageFirstColumn(const QTableWidget* g);

}  // namespace kt
