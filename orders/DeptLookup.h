#pragma once
// The department of a worksheet, found through the worksheet's company, buyer and division.

#include <QString>
#include "base/Result.h"
#include "database/SqlBuilder.h"

namespace kt {

class DbRecordset;

// Values go in unchanged and untrimmed (apostrophes doubled).
SqlStatement DeptLookupStatement(const QString& comCode, const QString& styleNo,
                                 const QString& wsName);

// Runs the lookup on rs and returns the first row's department code. No row or a refused query
// is a failure naming the reason.
Result<QString> FNFind_Dept(DbRecordset& rs, const QString& comCode, const QString& styleNo,
                            const QString& wsName);

}  // namespace kt
