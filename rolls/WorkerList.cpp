/*
 * Maps team buttons to team codes, runs the active-worker query for one team, and lays the result
 * out in SS2. Worker k gets a fixed code/name column pair and row, and WorkerPageOf splits those
 * columns into two pages. LoadWorkerList keeps the server's full record count next to the rows it
 * read, so tooMany can tell when the list was cut at kWorkerMax.
 */
#include "rolls/WorkerList.h"

#include <array>

#include "database/DbRecordset.h"

namespace kt {

QString WorkerTeamCode(int index) {
  static const std::array<QString, kWorkerTeams> kCodes = {
      QStringLiteral("3011"), QStringLiteral("3012"), QStringLiteral("3013"),
      QStringLiteral("3021"), QStringLiteral("3022"), QStringLiteral("3023"),
      QStringLiteral("3031")};
  // Index 1 gives "3011" and 7 gives "3031"; 0, 8 or any negative index gives an empty code.
  return index >= 1 && index <= kWorkerTeams ? kCodes[static_cast<size_t>(index - 1)] : QString();
}

int PickedDepartmentIndex(const std::vector<bool>& visible) {
  // visible[0] is never read. Each hidden button overwrites picked, so with buttons 2 and 5 hidden
  // the result is 5.
  int picked = 0;
  for (int i = 1; i < static_cast<int>(visible.size()); ++i)
    if (!visible[static_cast<size_t>(i)]) picked = i;
  return picked;
}

SqlStatement WorkerListStatement(const QString& teamCode) {
  return SqlBuilder()
      .raw(QStringLiteral(" SELECT TEAM_CODE, EMP_CODE, EMP_KNAME \r\n"))
      .raw(QStringLiteral(" FROM TCFUSER A \r\n"))
      .raw(QStringLiteral(" WHERE USE_OX = '0' AND TEAM_CODE = '"))
      .quoted(teamCode)
      .raw(QStringLiteral("' \r\n"))
      .raw(QStringLiteral(" ORDER BY TEAM_CODE, EMP_KNAME "))
      .build();
}

Result<WorkerList> LoadWorkerList(DbRecordset& rs, const QString& teamCode) {
  if (!rs.OpenRs(WorkerListStatement(teamCode), 1, 3))
    return Result<WorkerList>::Failure(rs.LastError());
  WorkerList list;
  list.recordCount = rs.RecordCount();
  // Reading stops at kWorkerMax rows even when recordCount is larger.
  for (rs.MoveFirst(); !rs.Eof() && list.workers.size() < static_cast<size_t>(kWorkerMax);
       rs.MoveNext())
    list.workers.push_back({rs.FieldValue(1), rs.FieldValue(2)});
  rs.CloseRs();
  return list;
}

QString WorkerNameText(const WorkerEntry& worker) {
  return worker.name.trimmed() + QStringLiteral("\r\n(") + worker.code.trimmed() +
         QStringLiteral(")");
}

WorkerCell WorkerCellOf(int k) {
  // For example, k = 1 gives column 1 row 1, k = 11 gives column 3 row 1, k = 40 gives column 7
  // row 10, and k = 41 gives column 9 row 1, the first column of page 2.
  return {2 * ((k - 1) / kWorkerRows) + 1, (k - 1) % kWorkerRows + 1};
}

WorkerPage WorkerPageOf(int moveIndex) {
  // Any nonzero index returns to column 1 with only the forward button enabled. Index 0 starts at
  // column 9 with only the back button enabled.
  if (moveIndex != 0) return {1, QStringLiteral("1/2"), true, false};
  return {kWorkerPage2Column, QStringLiteral("2/2"), false, true};
}

}  // namespace kt
