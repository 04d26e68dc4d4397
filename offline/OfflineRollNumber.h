#pragma once
// Roll numbers that stay true while the terminal works without its database: the next number
// continues from the higher of what the database last held for the machine and job date and what
// this terminal's journal gave out for them.

#include <QString>
#include <QStringList>

#include "base/Result.h"
#include "orders/RollNumber.h"

namespace kt {

// The number with the highest two-digit sequence; numbers not ending in two digits are passed
// over. Empty when none is left.
QString HighestRollNo(const QStringList& numbers);

// The next number after both the stored maximum (empty: none) and the journal's numbers.
Result<NextRollNo> NextRollNoBeside(const QString& prefix, const QString& storedMax,
                                    const QStringList& journalNumbers);

}  // namespace kt
