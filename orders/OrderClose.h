#pragma once
// Closing an order from the board: the rules that allow it (the last order of a running shift
// stays, only some terminals may close), and the change that hides the order's rows.

#include <QString>

#include "base/Result.h"
#include "database/SqlBuilder.h"
#include "terminal/BoardColumns.h"

namespace kt {

class DbRecordset;

// The server's time as text "YYYY-MM-DD HH:MM:SS" (conversion style 120).
SqlStatement ServerTimeStatement();
// Read fresh on every press; a failure when the query could not run or returned nothing.
Result<QString> ReadServerTime(DbRecordset& rs);

// The night shift's limit for the job date caption "YYYY/MM/DD": the next day, "YYYY-MM-DD 07:30".
// Empty when the caption is not a date.
QString NightCloseLimit(const QString& jobDateCaption);

// True while the shown shift is still running by the server time, so that the last order on the
// board may not be closed: day shift (LBLDN "(Day)") before 18:30, night shift before 07:30 of
// the morning after the job date. Compared as text, as the server writes the time. A job date
// that is not a date keeps the condition.
bool CloseNeedsSecondOrder(const QString& serverNow, const QString& shiftCaption,
                           const QString& jobDateCaption);

// A terminal may close orders when the last three characters of its address sort below
// closeIpMin as text (site setting [terminal] close_ip_min, 160 by default): "...100" and
// "....45" may, "...161" and "..9.5" may not.
bool TerminalMayCloseOrders(const QString& localIp, const QString& closeIpMin);

// UPDATE MK_ROLL_ORDER SET HIDE_YN = 'Y' for the machine, PO, company, worksheet serial, name
// number, sample number and body division of the order's SS row. The serial is no part of it:
// every row of the same order on the machine is hidden together.
SqlStatement OrderCloseStatement(const BoardRow& row);

// Hides the order in one transaction. A failure, with nothing changed, when the statement is
// refused or matches no row (a sample number or body division stored as NULL never equals the
// grid's empty text): the board would otherwise reload showing the order as if closed.
Status CloseOrder(DbRecordset& rs, const BoardRow& row);

// Messages of the close button.
inline const QString kCloseWarningTitle = QStringLiteral("Warning");
inline const QString kCloseLastOrderText = QStringLiteral(
    "추가등록된 생산스케줄이 없어 지시종료를 할 수 없습니다.     \r\n\r\nSchedule is not registered.     ");
inline const QString kCloseNoPermissionText =
    QStringLiteral(" 권한이 없습니다.  \n\nYou don't have permissions to close this order. ");
inline const QString kCloseQuestionTitle = QStringLiteral("Question");
inline const QString kCloseQuestionText = QStringLiteral(
    "작업지시를 종료하시겠습니까?     \r\n\r\nDo you want to quit working order?     ");
inline const QString kCloseFailedText =
    QStringLiteral("작업지시 종료가 실행되지 않았습니다.     \r\n\r\nCan not complete.     ");

}  // namespace kt
