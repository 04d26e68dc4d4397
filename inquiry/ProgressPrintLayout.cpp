/*
 * Lays the progress report out on pages and paints them. The constructor first splits the page
 * width among the visible columns in proportion to their grid units. FitFigureColumns then moves
 * width from text columns to figure columns that are too narrow, or shrinks their fonts. The
 * constructor then records each column's left edge and the first row of each page. PaintPage draws
 * one page from that state: heading, column header, rows and footer. ProgressPages ties a layout
 * to a shared report for ReportSource, and PrintProgressReport paints through PaintReport with a
 * report it only borrows for the call.
 */
#include "inquiry/ProgressPrintLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "print/JobProgress.h"

namespace kt {

namespace {

// Heights in points.
constexpr double kTitlePt = 16, kTextPt = 9, kCellPt = 7.5;
// The pieces of the first page's heading end at 26 + 16 + 14 = 56 points, which leaves 6 points
// before the table.
constexpr double kHeadingFirst = 62;  // title, date and conditions, totals
constexpr double kHeadingOther = 18;  // title and date in small print
// Pt turns these heights into device pixels, and PageStarts does the same, so the counted rows are
// the rows painted.
constexpr double kHeaderRow = 16, kRow = 13, kFooter = 16;

const QString kFamily = QStringLiteral("NanumGothic");

QFont Font(double points, bool bold = false) {
  QFont f(kFamily);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QColor Grey(int level) { return QColor(level, level, level); }

// A text column gives a figure column at most this share of its own width.
constexpr double kTextColumnGives = 0.4;

// Text widths as a device of `dpi` dots per inch lays them out.
class TextMeasure {
 public:
  // The image only carries the resolution. Fonts measured against it give widths in pixels of this
  // dpi, without the target device being opened. Example: 300 dpi / 0.0254 rounds to 11811 dots
  // per metre.
  explicit TextMeasure(int dpi) : image_(1, 1, QImage::Format_RGB32) {
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image_.setDotsPerMeterX(dotsPerMetre);
    image_.setDotsPerMeterY(dotsPerMetre);
  }
  double Width(const QFont& font, const QString& text) const {
    return QFontMetricsF(font, &image_).horizontalAdvance(text);
  }

 private:
  QImage image_;
};

}  // namespace

// Seven columns: 6, 7, 10 to 13, and 18.
bool IsFigureColumn(int column) {
  return column == kPgStep || column == kPgDelivery || IsAmountColumn(column) ||
         column == kPgNeedles;
}

// Millimetres, as ProgressPageLayout reads them.
QMarginsF ProgressPageMargins() { return QMarginsF(10, 10, 10, 10); }

ProgressPrintLayout::ProgressPrintLayout(const ProgressReport& report, const QRectF& pageRect,
                                         int dpi)
    : report_(report), page_(pageRect), dpi_(dpi), columns_(VisibleProgressColumns()) {
  double units = 0;
  for (int c : columns_) units += ProgressColumnUnits(c);
  std::vector<double> widths;
  // Example: a column of 9 units out of 120 on a 3000-pixel page gets 225 pixels.
  for (int c : columns_) widths.push_back(page_.width() * ProgressColumnUnits(c) / units);
  FitFigureColumns(widths);
  double x = page_.left();
  for (double w : widths) {
    lefts_.push_back(x);
    x += w;
  }
  // Fitting only moves width between columns, so the widths still add up to the page width. The
  // closing edge lets column i always span lefts_[i] to lefts_[i + 1].
  lefts_.push_back(page_.right());

  pageStarts_ = PageStarts(static_cast<int>(report_.sheet.rows.size()), page_, dpi_);
}

std::vector<int> ProgressPrintLayout::PageStarts(int rows, const QRectF& pageRect, int dpi) {
  // A point is 1/72 inch, so at 300 dpi one point is about 4.17 pixels.
  const auto pt = [dpi](double points) { return points * dpi / 72.0; };
  // Rows a page holds below its heading: the first page's heading is the larger one.
  const auto fit = [&](bool first) {
    const double top = pageRect.top() + pt(first ? kHeadingFirst : kHeadingOther);
    const double room = pageRect.bottom() - pt(kFooter) - top - pt(kHeaderRow);
    // A page holds at least one row, so the loop below always advances. Example: a 2000-pixel page
    // at 300 dpi holds 29 rows on the first page and 33 on later ones.
    return std::max(1, static_cast<int>(room / pt(kRow)));
  };
  const int onFirst = fit(true), onOther = fit(false);
  std::vector<int> starts{0};
  // Example: with 29 and 33 rows per page, 70 rows start at 0, 29 and 62. Zero rows still give one
  // page starting at 0.
  for (int start = onFirst; start < rows; start += onOther) starts.push_back(start);
  return starts;
}

void ProgressPrintLayout::FitFigureColumns(std::vector<double>& widths) {
  const TextMeasure measure(dpi_);
  const QFont plain = Font(kCellPt), bold = Font(kCellPt, true);
  // Two points on each side, the same pad PaintRows leaves inside a cell.
  const double pads = 2 * Pt(2);
  std::vector<double> need(columns_.size(), 0);
  double missing = 0, spare = 0;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const int c = columns_[i];
    if (!IsFigureColumn(c)) {
      // Each text column offers 40% of its proportional width.
      spare += widths[i] * kTextColumnGives;
      continue;
    }
    // The bold header and every cell are measured. A subtotal label is measured bold, as it is
    // printed.
    double widest = measure.Width(bold, ProgressHeader(c));
    for (const ProgressRow& row : report_.sheet.rows)
      widest = std::max(widest, measure.Width(c == SubtotalLabelColumn(row.kind) ? bold : plain,
                                              row.cells[c - 1]));
    need[i] = widest + pads;
    missing += std::max(0.0, need[i] - widths[i]);
  }
  // The scales are set before the early return, so columns that already fit print at full size.
  cellScale_.assign(columns_.size(), 1.0);
  if (missing <= 0) return;
  // Only what the text columns can offer is taken. Text columns give in proportion to their
  // offers, and short figure columns receive in proportion to their shortfall. Example: a
  // shortfall of 100 with 60 spare gives a column short by 40 another 24.
  const double taken = std::min(missing, spare);
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (!IsFigureColumn(columns_[i])) {
      widths[i] -= widths[i] * kTextColumnGives * taken / spare;
    } else if (need[i] > widths[i]) {
      widths[i] += (need[i] - widths[i]) * taken / missing;
      // Still short: the column's font is made smaller until its widest figure fits.
      if (need[i] > widths[i] + 0.01)
        cellScale_[i] = std::max(0.1, (widths[i] - pads) / (need[i] - pads)) * 0.98;
    }
  }
}

int ProgressPrintLayout::RowCountOf(int page) const {
  const int rows = static_cast<int>(report_.sheet.rows.size());
  // The last page runs to the end of the sheet.
  const int next = page + 1 < PageCount() ? pageStarts_[static_cast<size_t>(page + 1)] : rows;
  return std::max(0, next - FirstRowOf(page));
}

double ProgressPrintLayout::TableTop(int page) const {
  // Uses the same heading heights as PageStarts, so the rows counted for a page fit below its
  // heading.
  return page_.top() + Pt(page == 0 ? kHeadingFirst : kHeadingOther);
}

void ProgressPrintLayout::PaintPage(QPainter& p, int page) const {
  // The painter is left as it was found for the next page.
  p.save();
  p.setPen(Qt::black);
  PaintHeading(p, page);
  const double top = TableTop(page);
  PaintTableHeader(p, top);
  PaintRows(p, page, top + Pt(kHeaderRow));
  PaintFooter(p, page);
  p.restore();
}

void ProgressPrintLayout::PaintHeading(QPainter& p, int page) const {
  const QString date = QStringLiteral("일  자: ") + report_.nowDate;
  // On later pages the title and the date share one line, the title on the left and the date on
  // the right.
  if (page > 0) {
    const QRectF line(page_.left(), page_.top(), page_.width(), Pt(kHeadingOther - 4));
    p.setFont(Font(kTextPt, true));
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, report_.title);
    p.setFont(Font(kTextPt));
    p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, date);
    return;
  }
  double y = page_.top();
  p.setFont(Font(kTitlePt, true));
  p.drawText(QRectF(page_.left(), y, page_.width(), Pt(24)), Qt::AlignCenter, report_.title);
  y += Pt(26);
  p.setFont(Font(kTextPt));
  const QRectF conditions(page_.left(), y, page_.width(), Pt(14));
  p.drawText(conditions, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(p.font(), p.device())
                 .elidedText(ConditionLine(report_), Qt::ElideRight, conditions.width()));
  y += Pt(16);
  // The four totals, right-aligned like the window's labels; a negative one in red.
  const auto totals = ProgressTotals(report_.sheet);
  // Each total in an eighth of the page, all four wider (up to half the page) where a figure
  // needs it.
  double cell = page_.width() / 8;
  for (const auto& [caption, value] : totals)
    cell =
        std::max(cell, QFontMetricsF(Font(kTextPt, true), p.device()).horizontalAdvance(caption) +
                           QFontMetricsF(Font(kTextPt), p.device())
                               .horizontalAdvance(FormatProgressAmount(value)) +
                           Pt(4 + 12));
  // Each cell is at most a quarter of the page width.
  cell = std::min(cell, page_.width() / 8 * 2);
  // The four cells end at the page's right edge.
  double x = page_.right() - cell * 4;
  for (const auto& [caption, value] : totals) {
    const QRectF box(x, y, cell - Pt(12), Pt(14));
    p.setPen(Qt::black);
    p.setFont(Font(kTextPt, true));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, caption);
    const double room =
        box.width() - QFontMetricsF(p.font(), p.device()).horizontalAdvance(caption) - Pt(4);
    // A total too long for the room beside its caption is printed smaller, never over it.
    const QString figure = FormatProgressAmount(value);
    QFont font = Font(kTextPt);
    const double wide = QFontMetricsF(font, p.device()).horizontalAdvance(figure);
    // Example: a 90-pixel figure with 60 pixels of room prints at 9 × 60 / 90 × 0.98, about 5.9
    // points.
    if (wide > room) font.setPointSizeF(kTextPt * std::max(0.1, room / wide) * 0.98);
    p.setFont(font);
    // Red is only for the figure; the pen goes back to black for the underline.
    p.setPen(value < 0 ? QColor(255, 0, 0) : QColor(Qt::black));
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, figure);
    p.setPen(Qt::black);
    p.drawLine(box.bottomLeft(), box.bottomRight());
    x += cell;
  }
}

void ProgressPrintLayout::PaintTableHeader(QPainter& p, double top) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    // The header uses its column's cell scale, because the column's width was fitted to the header
    // at full size too.
    p.setFont(Font(kCellPt * cellScale_[i], true));
    const QRectF cell(lefts_[i], top, lefts_[i + 1] - lefts_[i], Pt(kHeaderRow));
    p.fillRect(cell, Grey(200));
    p.setPen(Qt::black);
    p.drawRect(cell);
    p.drawText(cell, Qt::AlignCenter, ProgressHeader(columns_[i]));
  }
}

void ProgressPrintLayout::PaintRows(QPainter& p, int page, double top) const {
  const ProgressSheet& sheet = report_.sheet;
  const int first = FirstRowOf(page);
  const int count = RowCountOf(page);
  const QColor blue(0, 0, 250);
  const double pad = Pt(2);

  // Rows of column 15 that belong to a merged notes cell are drawn with it, once per page.
  std::vector<char> merged(sheet.rows.size(), 0);
  // Each merge marks its rows (firstRow is 1-based) so their notes cells are skipped in the loop.
  for (const NotesMerge& m : sheet.merges)
    for (int r = m.firstRow - 1; r < m.firstRow - 1 + m.rowCount; ++r)
      merged[static_cast<size_t>(r)] = 1;

  for (int k = 0; k < count; ++k) {
    const ProgressRow& row = sheet.rows[static_cast<size_t>(first + k)];
    const double y = top + k * Pt(kRow);
    const int labelCol = SubtotalLabelColumn(row.kind);
    for (size_t i = 0; i < columns_.size(); ++i) {
      const int c = columns_[i];
      const QRectF cell(lefts_[i], y, lefts_[i + 1] - lefts_[i], Pt(kRow));
      if (c == kPgNotes && merged[static_cast<size_t>(first + k)]) continue;
      // A label column of 0 means an ordinary row. On a subtotal row, the label column and every
      // column to its right are filled grey and written in blue.
      const bool inBlock = labelCol && c >= labelCol;
      if (inBlock) p.fillRect(cell, Grey(SubtotalGrey(row.kind)));
      p.setPen(Qt::black);
      p.drawRect(cell);
      p.setPen(inBlock ? blue : QColor(Qt::black));
      p.setFont(Font(kCellPt * cellScale_[i], labelCol && c == labelCol));
      int align = Qt::AlignVCenter | Qt::AlignLeft;
      // Amounts are right-aligned. On subtotal rows the columns up to the label are centred, and
      // everything else is left-aligned.
      if (IsAmountColumn(c))
        align = Qt::AlignVCenter | Qt::AlignRight;
      else if (labelCol && c <= labelCol)
        align = Qt::AlignCenter;
      const QRectF text = cell.adjusted(pad, 0, -pad, 0);
      // A figure is drawn as it is (its column was made to hold it); a text is cut with "…".
      p.drawText(text, align,
                 IsFigureColumn(c)
                     ? row.cells[c - 1]
                     : QFontMetricsF(p.font(), p.device())
                           .elidedText(row.cells[c - 1], Qt::ElideRight, text.width()));
    }
  }

  // Merged notes: one cell over the part of each fabric item on this page, its text at the top.
  const auto notesAt = std::find(columns_.begin(), columns_.end(), kPgNotes);
  const size_t ni = static_cast<size_t>(notesAt - columns_.begin());
  p.setFont(Font(kCellPt));
  for (const NotesMerge& m : sheet.merges) {
    // The merge is clipped to this page's rows, so an item split over pages gets a cell on each
    // page. Each of those cells shows the notes of the item's first row.
    const int from = std::max(m.firstRow - 1, first);
    const int to = std::min(m.firstRow - 1 + m.rowCount, first + count);
    if (from >= to) continue;
    const QRectF cell(lefts_[ni], top + (from - first) * Pt(kRow), lefts_[ni + 1] - lefts_[ni],
                      (to - from) * Pt(kRow));
    p.setPen(Qt::black);
    p.drawRect(cell);
    p.drawText(cell.adjusted(pad, pad / 2, -pad, 0),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               sheet.rows[static_cast<size_t>(m.firstRow - 1)].cells[kPgNotes - 1]);
  }
}

void ProgressPrintLayout::PaintFooter(QPainter& p, int page) const {
  p.setPen(Qt::black);
  p.setFont(Font(kTextPt));
  const QRectF foot(page_.left(), page_.bottom() - Pt(kFooter), page_.width(), Pt(kFooter));
  // Pages are numbered from 1 for the reader.
  p.drawText(foot, Qt::AlignCenter, QStringLiteral("%1 / %2").arg(page + 1).arg(PageCount()));
}

QPageLayout ProgressPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, ProgressPageMargins(),
                     QPageLayout::Millimeter);
}

namespace {

// The printable area of the report's page at `dpi`, its corner the origin.
QRectF PaintRect(int dpi) {
  // Moved to the origin, because the layout's coordinates start at the printable area's corner.
  const QRect paint = ProgressPageLayout().paintRectPixels(dpi);
  return QRectF(0, 0, paint.width(), paint.height());
}

// The layout together with the report it reads, which it shares with whoever made it.
class ProgressPages : public PagedReport {
 public:
  // report_ is declared before layout_, so it is set first and layout_ can read *report_.
  ProgressPages(std::shared_ptr<const ProgressReport> report, int dpi)
      : report_(std::move(report)), layout_(*report_, PaintRect(dpi), dpi) {}
  int PageCount() const override { return layout_.PageCount(); }
  void PaintPage(QPainter& painter, int page) const override { layout_.PaintPage(painter, page); }

 private:
  std::shared_ptr<const ProgressReport> report_;
  ProgressPrintLayout layout_;
};

}  // namespace

int ProgressPageCount(const ProgressReport& report, int dpi) {
  // Uses the same PageStarts as the layout, so the count matches what is painted.
  return static_cast<int>(ProgressPrintLayout::PageStarts(
                              static_cast<int>(report.sheet.rows.size()), PaintRect(dpi), dpi)
                              .size());
}

ReportSource ProgressReportSource(std::shared_ptr<const ProgressReport> report) {
  return {ProgressPageLayout(),
          [report = std::move(report)](int dpi) -> std::shared_ptr<const PagedReport> {
            return std::make_shared<ProgressPages>(report, dpi);
          }};
}

Status PrintProgressReport(QPagedPaintDevice& device, const ProgressReport& report) {
  // The caller keeps the report for the length of the call.
  const std::shared_ptr<const ProgressReport> borrowed(&report, [](const ProgressReport*) {});
  JobProgress progress;
  const Result<JobEnd> painted = PaintReport(device, ProgressReportSource(borrowed), progress);
  // Only the failure is passed on; how the job ended is not reported.
  if (!painted) return Status::Failure(painted.error());
  return Status::Ok();
}

}  // namespace kt
