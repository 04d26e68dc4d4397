#pragma once
// A report laid out in pages, for any paged device: the print preview, a printer, a PDF file.
// Laying out a large report and painting all of its pages take long, so both run away from the
// window's thread: a PagedReport is not changed once made, and paints one page on any painter,
// on any thread.

#include <QPageLayout>
#include <functional>
#include <memory>

#include "base/Result.h"

class QPagedPaintDevice;
class QPainter;

namespace kt {

class JobProgress;

class PagedReport {
 public:
  virtual ~PagedReport() = default;
  virtual int PageCount() const = 0;
  // Paints one page (0-based). The painter's origin is the corner of the page's printable area
  // and one unit is one dot of the resolution the report was laid out for.
  virtual void PaintPage(QPainter& painter, int page) const = 0;
};

// What a report viewer or printer needs of a report: its page (paper, orientation, margins)
// and a way to lay it out for a device of `dpi` dots per inch. The layout may take long; it
// must not touch the window's widgets.
struct ReportSource {
  QPageLayout page;
  std::function<std::shared_ptr<const PagedReport>(int dpi)> layOut;
};

enum class JobEnd { Finished, Stopped };

// Sets the device to the report's page, lays the report out for it and paints every page,
// noting each in `progress` and stopping before the next page once asked. `abandon` runs when
// it stops, before the painter ends (a printer must be told to drop the job, not send half of
// it). A failure says, in Korean and English, that printing could not start or finish.
Result<JobEnd> PaintReport(QPagedPaintDevice& device, const ReportSource& source,
                           JobProgress& progress, const std::function<void()>& abandon = {});

}  // namespace kt
