#pragma once
// The start-up failure box: the plant's sentence as the box's text, and below it the reason, so
// that whoever stands at a kiosk screen learns what stopped the terminal (standard error is in
// the journal, which the screen does not show). Never the password: the reasons never hold it.
//
// Under the kiosk service (--kiosk) nobody may be there to touch OK after an outage at 06:00:
// the box then counts down and closes itself, the program ends with status 1 and systemd
// starts it again. Without --kiosk it waits for OK.

#include <QString>
#include <functional>
#include <optional>

namespace kt {

// "30초 후 다시 시작합니다. / Restarting in 30 s."
QString KioskRestartText(int seconds);

// The box's text below the sentence: the reason, and under --kiosk the count-down.
QString StartupFailureDetail(const QString& reason, std::optional<int> secondsLeft);

// The service's status line while the box is shown: the failure and what the box waits for.
QString StartupFailureStatus(const QString& reason, std::optional<int> kioskSeconds);

// Shows the box and returns when it is closed: by OK, or after `kioskSeconds` when given.
// `everySecond`, when given, is called each second the box stays: its event loop is alive.
void ShowStartupFailure(const QString& reason, std::optional<int> kioskSeconds,
                        const std::function<void()>& everySecond = {});

}  // namespace kt
