#pragma once
// The boxes a start-up that stops shows, as the plant's operators know them.

#include "gui/support/MessageBoxGuard.h"

namespace kt::test {

// Configuration unreadable, database unreachable, lock file that cannot be made.
inline ExpectedBox StartupFailureBox() {
  return {QStringLiteral("에러"),
          QStringLiteral(
              "프로그램 초기화에 실패하여 강제종료됩니다.\n프로그램 종료후 다시 시도해 주십시요."),
          QMessageBox::Ok, QMessageBox::Warning};
}

// A second terminal on the same machine.
inline ExpectedBox AlreadyRunningBox() {
  return {QStringLiteral("Warning"),
          QStringLiteral(
              "프로그램이 이미 실행중입니다.     \r\n\r\nThe program is already running.     "),
          QMessageBox::Ok, QMessageBox::Information};
}

}  // namespace kt::test
