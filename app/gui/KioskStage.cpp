#include "app/gui/KioskStage.h"

#include <QCloseEvent>
#include <QPalette>
#include <algorithm>

#include "terminal/gui/TerminalWindow.h"

namespace kt {

KioskStage::KioskStage(TerminalWindow& window)
    : QWidget(nullptr, Qt::FramelessWindowHint), window_(window) {
  setObjectName(QStringLiteral("KioskStage"));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  window_.setParent(this);
}

KioskStage::~KioskStage() { window_.setParent(nullptr); }

void KioskStage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  window_.move(std::max(0, (width() - window_.width()) / 2),
               std::max(0, (height() - window_.height()) / 2));
}

void KioskStage::closeEvent(QCloseEvent* event) {
  // The stage is the terminal's window on the screen: closing it closes the terminal.
  window_.close();
  QWidget::closeEvent(event);
}

}  // namespace kt
