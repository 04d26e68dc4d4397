/*
 * Builds the failure box's texts and shows it modally until OK, or until a kiosk count-down ends.
 * While the box's event loop runs, a one-second timer calls `everySecond` and counts `left` down.
 * With 30 seconds, ticks 1 to 29 show 29 down to 1, and tick 30 closes the box as OK.
 */
#include "app/gui/StartupFailureBox.h"

#include <QMessageBox>
#include <QTimer>

#include "widgets/MessageBoxes.h"
#include "widgets/Messages.h"

namespace kt {

QString KioskRestartText(int seconds) {
  return QStringLiteral("%1초 후 다시 시작합니다. / Restarting in %1 s.").arg(seconds);
}

QString StartupFailureDetail(const QString& reason, std::optional<int> secondsLeft) {
  QString detail = reason;
  if (secondsLeft) detail += QStringLiteral("\n\n") + KioskRestartText(*secondsLeft);
  return detail;
}

QString StartupFailureStatus(const QString& reason, std::optional<int> kioskSeconds) {
  if (kioskSeconds)
    return QStringLiteral("start-up failure, restarting in %1 s: %2")
        .arg(*kioskSeconds)
        .arg(reason);
  return QStringLiteral("start-up failure, waiting for OK: %1").arg(reason);
}

void ShowStartupFailure(const QString& reason, std::optional<int> kioskSeconds,
                        const std::function<void()>& everySecond) {
  QMessageBox box(QMessageBox::Warning, msg::kStartupFailureTitle, msg::kStartupFailureText,
                  QMessageBox::Ok);
  // Read at arm's length on a touch screen, as every other box.
  FitForTouch(box);
  // Plain text: a reason holds paths and driver texts, never markup.
  box.setTextFormat(Qt::PlainText);
  // `left` only counts when `kioskSeconds` is set; otherwise the 0 is never shown.
  int left = kioskSeconds.value_or(0);
  box.setInformativeText(
      StartupFailureDetail(reason, kioskSeconds ? std::optional<int>(left) : std::nullopt));
  QTimer tick;
  tick.setInterval(1000);
  QObject::connect(&tick, &QTimer::timeout, &box, [&] {
    if (everySecond) everySecond();
    if (!kioskSeconds) return;
    if (--left <= 0) {
      box.done(QMessageBox::Ok);
      return;
    }
    box.setInformativeText(StartupFailureDetail(reason, left));
  });
  // Without a count-down or a callback, no timer runs and the box waits for OK alone.
  if (kioskSeconds || everySecond) tick.start();
  box.exec();
}

}  // namespace kt
