#pragma once
// The active workers of a worker team for the worker panel: the team of the picked department,
// the list statement, and where each worker stands in SS2 (codes in the hidden odd columns, the
// names to their right, ten a column pair, forty a page, eighty at most).

#include <QString>
#include <vector>

#include "base/Result.h"
#include "database/SqlBuilder.h"

namespace kt {

class DbRecordset;

inline constexpr int kWorkerTeams = 7;
// The team code of team button (and department button) `index` 1..7; empty for any other.
QString WorkerTeamCode(int index);
// FNFind_Team's choice: the department button that is hidden (the picked one, whose pressed face
// shows), the highest index when several are; 0 when none is. visible[i] for i = 1..7.
int PickedDepartmentIndex(const std::vector<bool>& visible);

SqlStatement WorkerListStatement(const QString& teamCode);

struct WorkerEntry {
  QString code;  // as read
  QString name;
};

struct WorkerList {
  std::vector<WorkerEntry> workers;  // the first kWorkerMax, in name order
  int recordCount = 0;               // every active worker of the team
  bool tooMany() const { return recordCount > static_cast<int>(workers.size()); }
};

inline constexpr int kWorkerMax = 80;
inline constexpr int kWorkersPerPage = 40;
inline constexpr int kWorkerRows = 10;
inline constexpr int kWorkerPage2Column = 9;

// The list; a failure when the query could not run.
Result<WorkerList> LoadWorkerList(DbRecordset& rs, const QString& teamCode);

inline const QString kTooManyWorkersTitle = QStringLiteral("Server Error");
inline const QString kTooManyWorkersText = QStringLiteral(
    "등록된 작업자가 너무 많습니다.  관리자에게 문의 하십시오.     \r\n\r\n"
    "Too many registered workers, please contact the administrator     ");

// A name cell: the trimmed name, CR LF, "(", the trimmed code, ")". The same text the order pick
// puts on LBLWORKER, so the current worker is found by it.
QString WorkerNameText(const WorkerEntry& worker);

struct WorkerCell {
  int codeColumn = 0;  // 1-based, odd; the name stands in codeColumn + 1
  int row = 0;         // 1-based
};
// Worker k (1-based): ten a column pair.
WorkerCell WorkerCellOf(int k);

struct WorkerPage {
  int first = 1;              // first column shown
  QString pageText;           // lblEMP_PAGE
  bool move0Enabled = false;  // cmdMOVE(0): forward to page 2
  bool move1Enabled = false;  // cmdMOVE(1): back to page 1
};
// cmdMOVE(index): 0 shows page 2, any other index page 1.
WorkerPage WorkerPageOf(int moveIndex);
// The page the list opens on when it has more than one: the current worker's (name column 9 or
// beyond: page 2), page 1 when there is none. As cmdMOVE's index.
inline int WorkerOpeningMove(int currentNameColumn) {
  return currentNameColumn >= kWorkerPage2Column ? 0 : 1;
}

}  // namespace kt
