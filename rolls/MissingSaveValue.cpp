/*
 * Reports the first of RPM and roll count that is blank after trimming, checking RPM first.
 */
#include "rolls/MissingSaveValue.h"

namespace kt {

MissingSaveValue FirstMissingSaveValue(const RollEntryCaptions& entry) {
  if (entry.rpm.trimmed().isEmpty()) return MissingSaveValue::Rpm;
  if (entry.rollCount.trimmed().isEmpty()) return MissingSaveValue::RollCount;
  return MissingSaveValue::None;
}

}  // namespace kt
