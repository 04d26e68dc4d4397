#include "rolls/gui/ScaleIndicatorController.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "base/Clock.h"
#include "config/SiteSettings.h"
#include "database/DbRecordset.h"
#include "rolls/gui/RollEntryBuilder.h"
#include "scale/ScaleLink.h"
#include "terminal/TerminalHost.h"
#include "terminal/TerminalState.h"
#include "terminal/TerminalStatus.h"
#include "widgets/TerminalStyle.h"

namespace kt {

namespace {

constexpr int kIndicatorPixels = 14, kIndicatorMinPixels = 10, kIndicatorPadding = 12;

struct Colours {
  QColor back, fore;
  const char* name;
};

Colours ColoursOf(ScaleIndicator::Look look) {
  switch (look) {
    case ScaleIndicator::Look::Stable:
      return {QColor(0x1f, 0x8f, 0x45), Qt::white, "stable"};
    case ScaleIndicator::Look::Moving:
      return {QColor(0xf2, 0xa2, 0x00), Qt::black, "moving"};
    case ScaleIndicator::Look::Stale:
      return {QColor(0x80, 0x88, 0x90), Qt::white, "stale"};
    case ScaleIndicator::Look::Lost:
      return {QColor(0xc0, 0x1f, 0x1f), Qt::white, "lost"};
    case ScaleIndicator::Look::Plain:
      return {QColor(0xdc, 0xe2, 0xe8), QColor(0x2a, 0x35, 0x40), "plain"};
    case ScaleIndicator::Look::Hidden:
      break;
  }
  return {QColor(), QColor(), "hidden"};
}

}  // namespace

ScaleIndicatorController::ScaleIndicatorController(TerminalHost& window,
                                                   const RollEntryWidgets& entry)
    : window_(window), entry_(entry) {
  window_.Scale().SetLineHandler([this](ReadingStability s) { LineArrived(s); });
  // The terminal's half-second tick ages the last line; a line itself shows at once.
  connect(&window_.Timer1(), &QTimer::timeout, this, &ScaleIndicatorController::Refresh);
  // The modify bar coming or going changes what the indicator may say at once, not at the tick.
  entry_.SPUP->installEventFilter(this);
  Refresh();
}

bool ScaleIndicatorController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == entry_.SPUP &&
      (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
    Refresh();
  return QObject::eventFilter(watched, event);
}

void ScaleIndicatorController::LineArrived(ReadingStability stability) {
  wasOpen_ = true;  // a line is proof of an open port, even before the first tick saw it open
  last_ = stability;
  since_ = window_.ClockSource().Now();
  Refresh();
}

void ScaleIndicatorController::Refresh() {
  const bool open = window_.Scale().PortIsOpen();
  const QDateTime now = window_.ClockSource().Now();
  if (open && !wasOpen_) {
    since_ = now;
    last_.reset();
  }
  wasOpen_ = open;
  const qint64 msSinceLine = since_.isValid() ? since_.msecsTo(now) : 0;
  const ScaleIndicator shown = ScaleIndicatorFor(open, last_, msSinceLine);
  window_.StatusModel().SetScale(ScaleStateFor(open, last_, msSinceLine), since_);
  QLabel* label = entry_.LBLSTABLE;
  // A stored roll on screen (the modify bar) shows its saved weight, which no live state
  // describes.
  const bool storedRollOpen = !entry_.SPUP->isHidden();
  const Colours colours = ColoursOf(storedRollOpen ? ScaleIndicator::Look::Hidden : shown.look);
  label->setProperty("look", QString::fromLatin1(colours.name));
  if (storedRollOpen || shown.look == ScaleIndicator::Look::Hidden) {
    label->hide();
    return;
  }
  if (label->text() != shown.text) {
    label->setText(shown.text);
    // The longest text (the seconds of silence) steps its font down rather than run out of the
    // field.
    const int room = entry_.SPWEIGHT->width() - 2 * label->x();
    QFont font = label->font();
    for (int px = kIndicatorPixels; px >= kIndicatorMinPixels; --px) {
      font.setPixelSize(px);
      if (QFontMetrics(font).horizontalAdvance(shown.text) + kIndicatorPadding <= room) break;
    }
    label->setFont(font);
    label->resize(
        std::min(room, QFontMetrics(font).horizontalAdvance(shown.text) + kIndicatorPadding),
        label->height());
  }
  SetBackColor(label, colours.back);
  SetForeColor(label, colours.fore);
  label->show();
}

}  // namespace kt
