/*
 * One shared record of each kind, made on first use.
 */
#include "base/ProgramRecords.h"

namespace kt {

RollKeyRecord& RollKey() {
  static RollKeyRecord record;
  return record;
}

LabelRecord& LabelPrint() {
  static LabelRecord record;
  return record;
}

}  // namespace kt
