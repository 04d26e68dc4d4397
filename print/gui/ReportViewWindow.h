#pragma once
// FrmRptView: a read-only report preview window. Nothing in the terminal opens it; the exit
// sequence only closes it. Its viewer always covers the whole client area, and closing the
// window destroys it.

#include <QWidget>

class QTextBrowser;

namespace kt {

class ReportViewWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ReportViewWindow(QWidget* parent = nullptr);
  QTextBrowser* Viewer() const { return viewer_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PrepareViewer();
  QTextBrowser* viewer_;
};

}  // namespace kt
