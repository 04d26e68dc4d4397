#pragma once
// The look shared by the two choice panels (workers, lots): a two-line title, a page counter and
// a grid that is paged by buttons rather than scrolled.

#include <QString>

class QLabel;
class QTableWidget;
class QWidget;

namespace kt {

inline constexpr int kChoiceGridRows = 10;

// The Korean title above its English line, both in the caption colour.
void MakeChoiceTitle(QWidget* in, QLabel*& korean, const QString& koreanName, QLabel*& english,
                     const QString& englishName, const QString& ko, const QString& en);
// The page counter "1/1" between the page buttons.
QLabel* MakePageText(QWidget* in, const char* name, int left, int width);
// Touch list: no headers, no scroll bars (paging moves it), rows filling the height.
void AsTouchList(QTableWidget* g);
// Grid character units scaled so that the widest page of a touch list fills the grid exactly.
double TouchListUnit(QTableWidget* g, double widestPageUnits);
// Pages a touch list: columns first..last (1-based) are shown, all others hidden, except the
// columns that `keepHidden` names, which stay hidden on every page.
void ShowPageColumns(QTableWidget* g, int first, int last, bool (*keepHidden)(int column) = nullptr);
// The first column of the page on show (1 before any paging).
int PageFirstColumn(const QTableWidget* g);

}  // namespace kt
