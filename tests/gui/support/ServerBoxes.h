#pragma once
// The box every window shows for a database that refused or did not answer, spelled out as the
// operators read it (a changed text must fail the tests that expect it).

#include "gui/support/MessageBoxGuard.h"

namespace kt::test {

inline ExpectedBox ServerErrorBox() {
  return {QStringLiteral("Server Error"),
          QStringLiteral("서버와의 연결이 원활하지 않습니다.  관리자에게 문의 하십시오.     "
                         "\r\n\r\nServer not connected, please contact the administrator     "),
          QMessageBox::Ok, QMessageBox::Critical};
}

}  // namespace kt::test
