#pragma once
// A figure in a label of fixed width (the four totals above the progress grid) is shown whole or
// not at all: a figure wider than the label at the label's own font is shown in a smaller one,
// and one that fits at no readable size is left out, with the figure in the label's tooltip. A
// clipped figure reads as another number (-112,333,332.7 as 112,333,332.7).

#include <QString>

class QLabel;

namespace kt {

// The smallest point size a figure is shown at.
inline constexpr double kSmallestFigurePt = 5;

void ShowWholeFigure(QLabel* label, const QString& figure);

}  // namespace kt
