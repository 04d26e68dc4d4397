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

void ShowStartupFailure(const QString& reason, std::optional<int> kioskSeconds) {
  QMessageBox box(QMessageBox::Warning, msg::kStartupFailureTitle, msg::kStartupFailureText,
                  QMessageBox::Ok);
  // Read at arm's length on a touch screen, as every other box.
  FitForTouch(box);
  // Plain text: a reason holds paths and driver texts, never markup.
  box.setTextFormat(Qt::PlainText);
  int left = kioskSeconds.value_or(0);
  box.setInformativeText(
      StartupFailureDetail(reason, kioskSeconds ? std::optional<int>(left) : std::nullopt));
  QTimer countDown;
  if (kioskSeconds) {
    countDown.setInterval(1000);
    QObject::connect(&countDown, &QTimer::timeout, &box, [&] {
      if (--left <= 0) {
        box.done(QMessageBox::Ok);
        return;
      }
      box.setInformativeText(StartupFailureDetail(reason, left));
    });
    countDown.start();
  }
  box.exec();
}

}  // namespace kt
