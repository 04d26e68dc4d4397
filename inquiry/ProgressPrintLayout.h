#pragma once
// The progress inquiry laid out on A4 landscape pages: title, date and search conditions, the
// four totals, then the table of visible columns with the subtotal rows in their grey, blue text
// and bold labels, the notes drawn once over each fabric item, the column headers repeated on
// every page and "page / pages" at the foot. Any paged device prints it: a CUPS printer, the
// print preview, a PDF file. Every figure prints whole: a figure column too narrow for its widest
// figure takes room from the text columns, and where that is not enough its font gets smaller.

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <memory>
#include <vector>

#include "base/Result.h"
#include "inquiry/ProgressReport.h"
#include "print/PagedReport.h"

class QPainter;
class QPagedPaintDevice;

namespace kt {

class ProgressPrintLayout {
 public:
  // pageRect: the printable area in device pixels; dpi: the device's resolution.
  ProgressPrintLayout(const ProgressReport& report, const QRectF& pageRect, int dpi);

  int PageCount() const { return static_cast<int>(pageStarts_.size()); }
  // The first row of each page for `rows` sheet rows: the pages depend only on how many rows
  // there are, so they are known before any figure is measured.
  static std::vector<int> PageStarts(int rows, const QRectF& pageRect, int dpi);
  // Index of the first sheet row on a page (0-based page) and how many rows it holds.
  int FirstRowOf(int page) const { return pageStarts_[static_cast<size_t>(page)]; }
  int RowCountOf(int page) const;
  void PaintPage(QPainter& painter, int page) const;

 private:
  double Pt(double points) const { return points * dpi_ / 72.0; }
  // Widens the figure columns to their widest text (lefts_ and cellScale_ from the proportional
  // widths).
  void FitFigureColumns(std::vector<double>& widths);
  double TableTop(int page) const;
  void PaintHeading(QPainter& p, int page) const;
  void PaintTableHeader(QPainter& p, double top) const;
  void PaintRows(QPainter& p, int page, double top) const;
  void PaintFooter(QPainter& p, int page) const;

  const ProgressReport& report_;
  QRectF page_;
  int dpi_;
  std::vector<int> columns_;       // visible grid columns
  std::vector<double> lefts_;      // x of each column, and the table's right edge at the end
  std::vector<double> cellScale_;  // per visible column: its cell font's size, 1 = kCellPt
  std::vector<int> pageStarts_;
};

// Columns whose every text is a figure a reader needs whole: the step, the delivery date, the
// four amounts and the needle count.
bool IsFigureColumn(int column);

// A4 landscape with 10 mm margins, as every copy of the report is printed.
QMarginsF ProgressPageMargins();

// A4 landscape with ProgressPageMargins.
QPageLayout ProgressPageLayout();

// How many pages the report prints on at `dpi`, found without laying it out.
int ProgressPageCount(const ProgressReport& report, int dpi);

// The report for a viewer or a printer away from the window's thread; the report is shared, not
// copied.
ReportSource ProgressReportSource(std::shared_ptr<const ProgressReport> report);

// Sets the device to A4 landscape and paints every page on it.
Status PrintProgressReport(QPagedPaintDevice& device, const ProgressReport& report);

}  // namespace kt
