#include "widgets/ServerWaitLine.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>

#include "database/DatabaseThread.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

const QString kWaitText = QStringLiteral("서버 응답 대기 중 / Waiting for the server");
// Amber with dark text: readable at arm's length over any panel, and no fault colour.
const QColor kLineBack(0xff, 0xc0, 0x40);
const QColor kLineText(0x20, 0x20, 0x20);

}  // namespace

ServerWaitLine::ServerWaitLine(DatabaseThread& database, QWidget* home)
    : QObject(home), home_(home) {
  connect(&database, &DatabaseThread::waitingShown, this, &ServerWaitLine::Show);
}

QWidget* ServerWaitLine::Host() const {
  QWidget* focus = QApplication::focusWidget();
  QWidget* window = focus ? focus->window() : nullptr;
  // The kiosk's stage shows the terminal window inside it; the line belongs on the terminal.
  if (!window || qobject_cast<QGraphicsView*>(window)) return home_;
  return window;
}

void ServerWaitLine::Show(bool shown) {
  if (!shown) {
    if (line_) line_->hide();
    return;
  }
  QWidget* host = Host();
  if (!line_ || line_->parentWidget() != host) {
    delete line_;
    line_ = MakeLabel(host, QStringLiteral("LBLSERVER_WAIT"), QRect(), kWaitText, 16, true);
    line_->setAutoFillBackground(true);
    SetBackColor(line_, kLineBack);
    SetForeColor(line_, kLineText);
    line_->setFrameShape(QFrame::Box);
    line_->setLineWidth(2);
  }
  // Sized by the window it is on: the terminal's 1024 x 768 and the inquiry's own size alike.
  const QRect area = host->rect();
  const int height = qMax(48, area.height() / 12);
  line_->setFont(TerminalFont(height * 2 / 5, true));
  line_->setGeometry(area.width() / 8, (area.height() - height) / 2, area.width() * 3 / 4, height);
  line_->show();
  line_->raise();
}

}  // namespace kt
