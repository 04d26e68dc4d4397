/*
 * Shows a PagedReport as a column of page images in a scroll area. The scroll bars count screen
 * pixels, and each page takes PageStep, its height at the zoom plus a gap, so one division turns a
 * scroll position into a page. SetZoom works out the zoom for the fit mode, resets the bars and
 * brings the same page back to the top. paintEvent asks PageImage for each visible page, which
 * renders it once and keeps the eight used last in shown_.
 */
#include "print/gui/ReportPageView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "print/PagedReport.h"

namespace kt {

namespace {

// Each ZoomIn multiplies by 1.25 (1.0, 1.25, 1.5625…), and SetZoom clamps any result into 0.1 to
// 8.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1, kMaxZoom = 8;
// Pages kept painted: those of a screen and a few scrolled past.
constexpr size_t kPagesKept = 8;

}  // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
  // Focus lets keyPressEvent receive Page Up and Page Down.
  setFocusPolicy(Qt::StrongFocus);
}

ReportPageView::~ReportPageView() = default;

void ReportPageView::SetReport(std::shared_ptr<const PagedReport> report, const QPageLayout& page,
                               int dpi) {
  report_ = std::move(report);
  page_ = page;
  dpi_ = dpi;
  // Images of the old report or layout must not be reused.
  shown_.clear();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  // Reapplying the zoom refits a fit mode to the new paper and sizes the bars for the new page
  // count.
  SetZoom(zoom_, fit_);
}

int ReportPageView::PageCount() const { return report_ ? report_->PageCount() : 0; }

int ReportPageView::CurrentPage() const {
  if (!report_) return 0;
  // With a page step of 854 pixels, a scroll value of 1800 is page 2.
  return std::clamp(verticalScrollBar()->value() / std::max(1, PageStep()), 0,
                    std::max(0, PageCount() - 1));
}

QSize ReportPageView::PageSize() const {
  const QSizeF paper = page_.fullRect(QPageLayout::Point).size();
  return QSize(std::max(1, qRound(paper.width() * zoom_)),
               std::max(1, qRound(paper.height() * zoom_)));
}

void ReportPageView::ZoomIn() { SetZoom(zoom_ * kZoomStep, Fit::None); }
void ReportPageView::ZoomOut() { SetZoom(zoom_ / kZoomStep, Fit::None); }
void ReportPageView::FitInView() { SetZoom(zoom_, Fit::View); }
void ReportPageView::FitToWidth() { SetZoom(zoom_, Fit::Width); }

void ReportPageView::SetZoom(double zoom, Fit fit) {
  // Taken before the zoom changes, so the same page is scrolled back to the top afterwards.
  const int page = CurrentPage();
  fit_ = fit;
  const QSizeF paper = page_.fullRect(QPageLayout::Point).size();
  const QSize room = viewport()->size() - QSize(2 * kGap, 2 * kGap);
  // A4 portrait is 595 × 842 points; in a 760 × 640 viewport the room is 736 × 616, so fitting the
  // view gives min(1.24, 0.73) = 0.73. The width check skips fitting when the layout has no size.
  if (fit == Fit::View && paper.width() > 0)
    zoom = std::min(room.width() / paper.width(), room.height() / paper.height());
  else if (fit == Fit::Width && paper.width() > 0)
    zoom = room.width() / paper.width();
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  shown_.clear();
  // The bars get their new range first, else the value set below could be cut to the old range.
  UpdateBars();
  verticalScrollBar()->setValue(page * PageStep());
  viewport()->update();
}

void ReportPageView::UpdateBars() {
  const QSize one = PageSize();
  const QSize view = viewport()->size();
  // A gap above each page and one below the last.
  const int height = report_ ? PageCount() * PageStep() + kGap : 0;
  verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
  verticalScrollBar()->setPageStep(view.height());
  verticalScrollBar()->setSingleStep(std::max(1, one.height() / 20));
  horizontalScrollBar()->setRange(0, std::max(0, one.width() + 2 * kGap - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setSingleStep(std::max(1, one.width() / 20));
}

const QImage& ReportPageView::PageImage(int page) {
  const auto kept =
      std::find_if(shown_.begin(), shown_.end(), [page](const Shown& s) { return s.page == page; });
  if (kept != shown_.end()) {
    // Splicing moves the hit to the front without copying its image, keeping the list ordered by
    // last use.
    shown_.splice(shown_.begin(), shown_, kept);
    return shown_.front().image;
  }
  const qreal ratio = devicePixelRatioF();
  const QSize size = PageSize();
  // Sized in device pixels, so high-density screens get a sharp page.
  QImage image(size * ratio, QImage::Format_RGB32);
  image.fill(Qt::white);
  // The image counts as a device of the report's resolution, so that the report's fonts come out
  // as on paper, and the painter brings the page down to the screen.
  const int dotsPerMetre = qRound(dpi_ / 0.0254);
  // At 300 dpi this is qRound(11811.02) = 11811 dots per metre.
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect full = page_.fullRectPixels(dpi_);
    // Maps the page's pixels at dpi_ onto the image: an A4 width of 2480 pixels at 300 dpi drawn
    // 595 pixels wide scales by 0.24.
    p.scale(image.width() / double(full.width()), image.height() / double(full.height()));
    const QRect paint = page_.paintRectPixels(dpi_);
    // The report paints from the printable area's corner, so the margins stay on the page.
    p.translate(paint.topLeft());
    report_->PaintPage(p, page);
  }
  image.setDevicePixelRatio(ratio);
  shown_.push_front({page, std::move(image)});
  // Beyond eight the least recently used page is dropped; the one just added is at the front and
  // never the one removed.
  if (shown_.size() > kPagesKept) shown_.pop_back();
  return shown_.front().image;
}

void ReportPageView::paintEvent(QPaintEvent*) {
  if (!report_ || PageCount() == 0) return;
  QPainter p(viewport());
  const QSize one = PageSize();
  const int top = verticalScrollBar()->value();
  const int left = kGap - horizontalScrollBar()->value() +
                   std::max(0, (viewport()->width() - one.width() - 2 * kGap) / 2);
  const int first = std::max(0, (top - kGap) / PageStep());
  for (int page = first; page < PageCount(); ++page) {
    const int y = kGap + page * PageStep() - top;
    // Pages below the viewport are neither painted nor rendered.
    if (y >= viewport()->height()) break;
    const QRect at(QPoint(left, y), one);
    p.fillRect(at.translated(3, 3), QColor(0, 0, 0, 80));
    p.drawImage(at.topLeft(), PageImage(page));
  }
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A fit mode follows the new size; a fixed zoom needs only new bar ranges.
  if (fit_ != Fit::None)
    SetZoom(zoom_, fit_);
  else
    UpdateBars();
}

// Nothing is moved in place: paintEvent places every page from the bar values, so a repaint is
// enough.
void ReportPageView::scrollContentsBy(int, int) { viewport()->update(); }

void ReportPageView::keyPressEvent(QKeyEvent* event) {
  // Page Up and Page Down turn whole pages, as on paper.
  if (report_ && (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
    const int step = event->key() == Qt::Key_PageDown ? 1 : -1;
    // The scroll bar clamps the value to its range, so Page Up on the first page stays at 0.
    verticalScrollBar()->setValue((CurrentPage() + step) * PageStep());
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace kt
