#pragma once
// Roll numbers: the machine name, "-", the job date as YYMMDD and a two-digit daily sequence that
// counts per machine code and job date over both shifts ("A-07-24030503" is the third roll).

#include <QString>

#include "base/Result.h"
#include "database/SqlBuilder.h"
#include "terminal/BoardColumns.h"

namespace kt {

class DbRecordset;

// A statement on the rolls of one machine and job date (both trimmed here): the select piece,
// the from piece and the two conditions, each piece ended by CR LF.
SqlBuilder RollsOfMachineDay(const QString& selectPiece, const QString& machCode,
                             const QString& jobDate,
                             const QString& fromPiece = QStringLiteral(" FROM MK_DAYMAKE "));
// The highest roll number stored for the machine and job date (both trimmed here).
SqlStatement NextRollNoStatement(const QString& machCode, const QString& jobDate);

// Machine name (trimmed) + "-" + characters 3-4, 6-7 and 9-10 of the job date caption "YYYY/MM/DD".
QString RollNoPrefix(const QString& machName, const QString& jobDateCaption);

// Whether rollNo is a number of this machine and job date: the prefix of both and two digits. A
// number left on screen from another machine's pick must never be stored under this one.
bool RollNoBelongsTo(const QString& rollNo, const QString& machName, const QString& jobDateCaption);

// The sequence has two digits: a machine has room for 99 rolls per job date.
inline constexpr int kMaxRollsPerDay = 99;

struct NextRollNo {
  QString rollNo;     // the next number; empty when full
  bool full = false;  // the 99th roll is taken: no further roll for this machine and job date
};

// The next number after the stored maximum (empty: none yet, sequence 01). A stored maximum that
// does not end in two digits is a failure.
Result<NextRollNo> NextRollNoAfter(const QString& prefix, const QString& storedMax);

// Reads the maximum with rs and numbers the next roll of the order's row. A query that fails or
// returns no row starts at 01, as does an empty maximum.
Result<NextRollNo> SetNextRollNo(DbRecordset& rs, const BoardRow& row,
                                 const QString& jobDateCaption);

// The refusal of a roll beyond the 99th: title, then the Korean and English lines.
inline const QString kRollNumbersFullTitle = QStringLiteral("Warning");
inline const QString kRollNumbersFullText = QStringLiteral(
    "이 기계의 해당 작업일 단번(01~99)을 모두 사용하였습니다. 관리자에게 문의 하십시오.     \r\n\r\n"
    "All roll numbers (01-99) of this machine for the job date are used. Please contact the administrator.     ");

}  // namespace kt
