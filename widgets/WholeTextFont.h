#pragma once
// A cell text that must show whole, never cut: two lots that differ only at their end must not
// look alike. It may wrap onto a second line and, where even two lines are too narrow, take a
// smaller font, in that cell only.

#include <QFont>
#include <QSize>
#include <QString>

namespace kt {

struct WholeText {
  QFont font;
  QString text;  // the lines, joined with '\n' (a break where the item view's word wrap would cut)
};

// The largest font from `font` down to `minPixels` pixels at which `text`, broken onto at most
// `maxLines` lines (at a blank or hyphen where it can, anywhere else where it must), fits `box`,
// with the text broken so; the smallest, broken the same way, when none does.
WholeText FitWhole(const QString& text, const QFont& font, QSize box, int maxLines, int minPixels);

}  // namespace kt
