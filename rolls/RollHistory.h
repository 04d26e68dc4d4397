#pragma once
// The shift's roll history: every roll recorded on one machine for one job date and shift, with
// the shift's roll count and weight total.

#include <QString>
#include <QStringList>
#include <vector>

#include "base/Result.h"
#include "database/SqlBuilder.h"

namespace kt {

class DbRecordset;

// The history statement of the department's machine for a job date ("YYYY/MM/DD", trimmed here)
// and shift code ("D" or "N"); the machine code is trimmed too. Rows come in the server's order.
SqlStatement RollHistoryStatement(const QString& deptCode, const QString& machCode,
                                  const QString& jobDate, const QString& dayGubun);

struct RollHistory {
  std::vector<QStringList> rows;  // 30 cells each, as the grid SS1 holds them
  double totalKg = 0;             // sum of the rolls' booked weights
  int count() const { return static_cast<int>(rows.size()); }
};

// Why a history could not be listed: the server refused the query, or a listed roll carries a
// weight that is no number (the rows are then not shown, rather than a wrong total).
enum class HistoryLoadFailure { Query, Weight };

Result<RollHistory, HistoryLoadFailure> LoadRollHistory(DbRecordset& rs, const QString& deptCode,
                                                        const QString& machCode,
                                                        const QString& jobDate,
                                                        const QString& dayGubun);

// The shift's totals as SPCNT and SPKG show them: "#,##0" rolls and "#,###,##0.00" kg followed by
// "  (Kg)".
QString RollCountText(int count);
QString WeightTotalText(double totalKg);

// A numeric cell of SS1 as the list shows it, with a fixed number of decimals (RPM and count one,
// the weight two); a cell that is no number shows as it is. An opened roll shows its weight the
// same way, so "27.00" in the list is not "27" on the entry panel.
QString ListedNumberText(const QString& cell, int decimals);

}  // namespace kt
