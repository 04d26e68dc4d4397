#pragma once
// The statement that loads a machine's open orders onto the order board, with their schedule,
// target and made weight for the shown job date and shift.

#include <QString>

#include "database/SqlBuilder.h"

namespace kt {

// The board statement is held in a text buffer of this many characters, padded with blanks; the
// padded text is what goes to the server. A longer statement is never cut.
inline constexpr int kBoardStatementBuffer = 10000;

// deptCode: the working state's department code, as it stands; machCode: the machine button's
// code (trimmed here); jobDateCaption: LBLDATE (trimmed here); shiftCaption: LBLDN, where only
// exactly "(Day)" means the day schedules.
SqlStatement BoardStatement(const QString& deptCode, const QString& machCode,
                            const QString& jobDateCaption, const QString& shiftCaption);

}  // namespace kt
