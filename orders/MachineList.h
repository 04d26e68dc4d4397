#pragma once
// The machines of a department for the machine buttons BTN_HO.

#include <QString>
#include <vector>

#include "base/Result.h"

namespace kt {

class DbRecordset;

struct MachineEntry {
  QString code;  // MACH_CODE, the button's Tag
  QString name;  // MACH_NAME, the button's caption
};

// The machines in use of the department with the number deptNumber ("1" to "7"), in name order,
// read with rs. A refused query is a failure with the record set's reason.
Result<std::vector<MachineEntry>> LoadMachineList(DbRecordset& rs, const QString& deptNumber);

}  // namespace kt
