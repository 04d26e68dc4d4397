/*
 * Filters a lost journal's roll numbers down to job dates not yet over, then asks the database,
 * one number at a time through CheckRollNumberFree, which of them a roll now carries.
 */
#include "offline/RollsNotKept.h"

#include "rolls/RollNumberCheck.h"

namespace kt {

std::vector<LostRollNumber> NumbersOfDaysNotOver(const std::vector<LostRollNumber>& lost,
                                                 const QString& jobDate) {
  std::vector<LostRollNumber> open;
  // Job dates are written yyyy/MM/dd: their text sorts as the dates do.
  for (const LostRollNumber& n : lost)
    if (n.jobDate.trimmed() >= jobDate.trimmed()) open.push_back(n);
  return open;
}

Result<std::vector<LostRollNumber>> FindBookedRollNumbers(
    DbRecordset& rs, const std::vector<LostRollNumber>& numbers) {
  std::vector<LostRollNumber> booked;
  for (const LostRollNumber& n : numbers) {
    // The first refused query ends the whole search, and any numbers already found booked are
    // dropped with it.
    const Result<RollNumberState> state = CheckRollNumberFree(rs, n.machCode, n.jobDate, n.rollNo);
    if (!state) return Result<std::vector<LostRollNumber>>::Failure(state.error());
    if (state.value() == RollNumberState::Taken) booked.push_back(n);
  }
  return booked;
}

}  // namespace kt
