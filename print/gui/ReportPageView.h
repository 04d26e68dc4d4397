#pragma once
// CRViewer1, the page area of the print preview: the report's pages one below the other on grey,
// scrolled, zoomed, fitted to the view or to its width. Only the pages in view are painted, each
// on its own when it comes into view, so a report of a thousand pages costs the window's thread
// no more than one of a single page.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPageLayout>
#include <list>
#include <memory>

namespace kt {

class PagedReport;

class ReportPageView : public QAbstractScrollArea {
 public:
  explicit ReportPageView(QWidget* parent = nullptr);
  ~ReportPageView() override;

  // The report laid out at `dpi` on `page`; null shows no page.
  void SetReport(std::shared_ptr<const PagedReport> report, const QPageLayout& page, int dpi);
  int PageCount() const;
  // The page at the top of the view (0-based).
  int CurrentPage() const;

  void ZoomIn();
  void ZoomOut();
  void FitInView();
  void FitToWidth();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Fit { View, Width, None };
  QSize PageSize() const;  // of one page on screen at the zoom
  int PageStep() const { return PageSize().height() + kGap; }
  void SetZoom(double zoom, Fit fit);
  void UpdateBars();
  const QImage& PageImage(int page);

  static constexpr int kGap = 12;
  std::shared_ptr<const PagedReport> report_;
  QPageLayout page_;
  int dpi_ = 72;
  double zoom_ = 1;  // screen pixels per point of paper
  Fit fit_ = Fit::View;
  struct Shown {
    int page;
    QImage image;
  };
  std::list<Shown> shown_;  // the pages painted last, the newest first
};

}  // namespace kt
