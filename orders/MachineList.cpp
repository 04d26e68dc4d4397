/*
 * Runs the department's machine-list statement and returns each row's first two fields as an
 * entry, in the server's order; a refused query is a failure carrying the recordset's last error.
 */
#include "orders/MachineList.h"

#include "database/DbRecordset.h"
#include "orders/MachineListStatement.h"

namespace kt {

Result<std::vector<MachineEntry>> LoadMachineList(DbRecordset& rs, const QString& deptNumber) {
  if (!rs.OpenRs(MachineListStatement(deptNumber), 1, 3))
    return Result<std::vector<MachineEntry>>::Failure(rs.LastError());
  std::vector<MachineEntry> machines;
  machines.reserve(rs.RecordCount());
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    machines.push_back({rs.FieldValue(0), rs.FieldValue(1)});
  rs.CloseRs();
  return machines;
}

}  // namespace kt
