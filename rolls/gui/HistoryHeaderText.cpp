/*
 * Fits SS1's column titles into their header sections. At each pixel size from the header font's
 * down to kHistoryHeaderMinPixels, it tries the caption as HistoryHeaderCaption breaks it, then
 * the same caption with its too-wide lines split at their blanks. When no size works, it hands the
 * title to FitWhole. HistoryHeaderTextBox gives the room all of these measure against.
 */
#include "rolls/gui/HistoryHeaderText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>

#include "rolls/gui/HistoryPanelBuilder.h"

namespace kt {

namespace {

constexpr int kMaxLines = 3;

bool Fits(const QStringList& lines, const QFont& font, QSize box) {
  const QFontMetrics metrics(font);
  // Every line takes one lineSpacing: three lines at a spacing of 15 need a box 45 pixels high.
  if (lines.size() * metrics.lineSpacing() > box.height()) return false;
  for (const QString& line : lines)
    if (metrics.horizontalAdvance(line) > box.width()) return false;
  return true;
}

// Each line wider than the box broken at its blanks, a word to a line.
QStringList BrokenAtBlanks(const QStringList& lines, const QFont& font, QSize box) {
  const QFontMetrics metrics(font);
  QStringList out;
  for (const QString& line : lines) {
    if (metrics.horizontalAdvance(line) <= box.width())
      out << line;
    else
      out << line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  }
  return out;
}

}  // namespace

WholeText HistoryHeaderShown(const QString& title, const QFont& font, QSize box) {
  const QStringList caption = HistoryHeaderCaption(title).split(QLatin1Char('\n'));
  QFont f = font;
  for (int px = QFontInfo(font).pixelSize(); px >= kHistoryHeaderMinPixels; --px) {
    f.setPixelSize(px);
    if (Fits(caption, f, box)) return {f, caption.join(QLatin1Char('\n'))};
    const QStringList broken = BrokenAtBlanks(caption, f, box);
    // The one-word-per-line form is taken only at three lines or fewer, so a title that breaks
    // into four or more words goes on to the next smaller size.
    if (broken.size() <= kMaxLines && Fits(broken, f, box))
      return {f, broken.join(QLatin1Char('\n'))};
  }
  // FitWhole starts again from the raw title with its blanks closed up, not from the caption,
  // keeping the same three-line limit and floor.
  return FitWhole(title.simplified(), font, box, kMaxLines, kHistoryHeaderMinPixels);
}

QSize HistoryHeaderTextBox(const QHeaderView& header, QSize section) {
  const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  return section - QSize(2 * margin, 2 * margin);
}

}  // namespace kt
