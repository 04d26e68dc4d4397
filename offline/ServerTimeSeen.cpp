/*
 * Pairs the server's time, read through ReadServerTime, with a terminal clock reading taken after
 * the answer came.
 */
#include "offline/ServerTimeSeen.h"

#include "base/Clock.h"
#include "orders/OrderClose.h"

namespace kt {

ServerTimeSeen ReadServerTimeSeen(DbRecordset& rs, const Clock& clock) {
  const Result<QString> now = ReadServerTime(rs);
  return {now ? now.value() : QString(), clock.Now()};
}

}  // namespace kt
