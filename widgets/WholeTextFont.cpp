#include "widgets/WholeTextFont.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

namespace kt {

namespace {

// `text` broken to `box`'s width; empty when it does not fit `maxLines` lines and the height.
QStringList LinesFitting(const QString& text, const QFont& font, QSize box, int maxLines) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  qreal height = 0;
  bool fits = true;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(box.width());
    fits = fits && line.naturalTextWidth() <= box.width();
    height += line.height();
    lines << text.mid(line.textStart(), line.textLength());
  }
  layout.endLayout();
  if (!fits || lines.size() > maxLines || height > box.height()) return {};
  return lines;
}

}  // namespace

WholeText FitWhole(const QString& text, const QFont& font, QSize box, int maxLines, int minPixels) {
  if (QFontMetrics(font).horizontalAdvance(text) <= box.width()) return {font, text};
  QFont f = font;
  for (int px = QFontInfo(font).pixelSize(); px >= minPixels; --px) {
    f.setPixelSize(px);
    // The breaks are written into the text: the item view wraps at blanks and hyphens only and
    // would cut a part longer than the line.
    if (const QStringList lines = LinesFitting(text, f, box, maxLines); !lines.isEmpty())
      return {f, lines.join(QLatin1Char('\n'))};
  }
  return {f, text};
}

}  // namespace kt
