#pragma once
// Texts the windows show for database and start-up failures; defined once so every window
// shows the same words.

#include <QString>

namespace kt::msg {

// Start-up failure: configuration unreadable or database unreachable. Title "에러", warning icon.
inline const QString kStartupFailureTitle = QStringLiteral("에러");
inline const QString kStartupFailureText = QStringLiteral(
    "프로그램 초기화에 실패하여 강제종료됩니다.\n프로그램 종료후 다시 시도해 주십시요.");

// A query the server refused or could not answer. Title "Server Error", critical icon.
inline const QString kServerErrorTitle = QStringLiteral("Server Error");
inline const QString kServerErrorText = QStringLiteral(
    "서버와의 연결이 원활하지 않습니다.  관리자에게 문의 하십시오.     \r\n\r\n"
    "Server not connected, please contact the administrator     ");

// An unexpected failure inside a handler: the failure's own text under this title, warning icon.
inline const QString kCommonErrorTitle = QStringLiteral("자료 관리");

}  // namespace kt::msg
