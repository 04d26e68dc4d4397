#pragma once
// Which rolls of a lost journal are still to be booked. Their labels are printed and no database
// has them, so someone books them by hand under the numbers their labels carry; once a roll in
// the database carries such a number it is booked. A number of a job date that is over counts no
// more: that day's books are closed.

#include <QString>
#include <vector>

#include "base/Result.h"
#include "offline/LostRollNumbers.h"

namespace kt {

class DbRecordset;

// The numbers of `jobDate` ("yyyy/MM/dd", the job date now) or later.
std::vector<LostRollNumber> NumbersOfDaysNotOver(const std::vector<LostRollNumber>& lost,
                                                 const QString& jobDate);

// Those of `numbers` a roll in MK_DAYMAKE carries (same machine, job date and number). A refused
// query is a failure with the record set's reason.
Result<std::vector<LostRollNumber>> FindBookedRollNumbers(
    DbRecordset& rs, const std::vector<LostRollNumber>& numbers);

}  // namespace kt
