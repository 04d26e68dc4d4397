/*
 * Drives one report onto a paged device. It sets the page, lays the report out at the device's
 * vertical dpi, then paints it page by page, noting progress and checking for a stop request
 * between pages.
 */
#include "print/PagedReport.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "print/JobProgress.h"

namespace kt {

Result<JobEnd> PaintReport(QPagedPaintDevice& device, const ReportSource& source,
                           JobProgress& progress, const std::function<void()>& abandon) {
  const auto cannotFinish = [] {
    return Result<JobEnd>::Failure(
        QStringLiteral("인쇄를 마칠 수 없습니다.\r\n\r\nCannot finish printing."));
  };
  device.setPageLayout(source.page);
  QPainter painter;
  if (!painter.begin(&device))
    return Result<JobEnd>::Failure(
        QStringLiteral("인쇄를 시작할 수 없습니다.\r\n\r\nCannot start printing."));
  painter.setRenderHint(QPainter::TextAntialiasing);
  const std::shared_ptr<const PagedReport> report = source.layOut(device.logicalDpiY());
  // A null layout counts as zero pages and finishes at once.
  const int pages = report ? report->PageCount() : 0;
  for (int page = 0; page < pages; ++page) {
    progress.Note(page, pages);
    if (progress.Stopped()) {
      if (abandon) abandon();
      painter.end();
      return JobEnd::Stopped;
    }
    // The device opens on page 0, so each later page must be started first.
    if (page > 0 && !device.newPage()) {
      painter.end();
      return cannotFinish();
    }
    report->PaintPage(painter, page);
  }
  progress.Note(pages, pages);
  if (!painter.end()) return cannotFinish();
  return JobEnd::Finished;
}

}  // namespace kt
