#include "print/gui/ReportViewWindow.h"

#include <QTextBrowser>

namespace kt {

ReportViewWindow::ReportViewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), viewer_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("FrmRptView"));
  setAttribute(Qt::WA_DeleteOnClose);
  viewer_->setObjectName(QStringLiteral("CRViewer1"));
  viewer_->setGeometry(4, 6, 735, 631);
  resize(745, 644);
}

void ReportViewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  PrepareViewer();
}

void ReportViewWindow::PrepareViewer() {
  // Show whatever document the viewer holds and repaint it; then settings for a read-only
  // preview: no editing, no undo history, no leaving the report through a link.
  if (!viewer_->source().isEmpty()) viewer_->reload();
  viewer_->viewport()->update();
  viewer_->viewport()->setCursor(Qt::ArrowCursor);
  viewer_->setReadOnly(true);
  viewer_->setUndoRedoEnabled(false);
  viewer_->setOpenExternalLinks(false);
}

void ReportViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  viewer_->setGeometry(0, 0, width(), height());
}

}  // namespace kt
