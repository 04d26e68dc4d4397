#pragma once
// The lots of an order for the lot panel: the key they are asked by, the plant's procedure that
// lists them with their pass companies, and where each lot stands on the panel's pages (ten rows
// a column, two columns a page).

#include <QString>
#include <vector>

#include "base/Result.h"
#include "database/SqlBuilder.h"
#include "terminal/BoardColumns.h"
#include "terminal/TerminalState.h"

namespace kt {

class DbRecordset;

// Where the roll on the entry panel comes from: a new roll's order row of SS, or a saved roll's
// row of the history grid SS1 (modify mode).
enum class LotSource { Order, History };

struct LotKey {
  QString styleNo, comCode, nameNo, poNo, wsSerl, smpNo, bodyGubun;
};

// The key from the source row, each cell trimmed: SS columns 8, 9, 11, 34, 35, 36, 37 or SS1
// columns 10, 11, 14, 26, 27, 28, 29.
LotKey LotKeyOf(const BoardRow& row, LotSource source);
void StoreLotKey(TerminalState& state, const LotKey& key);
LotKey StoredLotKey(const TerminalState& state);

// Columns of the source row that take a chosen lot and its pass company (SS 4 and 38, SS1 21 and
// 30).
struct LotWriteBack {
  int lotColumn;
  int passComColumn;
};
LotWriteBack LotWriteBackOf(LotSource source);

// EXEC CHK_LOT_NO_PASS_COM_MULTI with company, PO, worksheet serial, name number and job date
// (the trimmed LBLDATE caption), then the sample number and body division when the trimmed style
// contains "샘플", else two empty texts. Every value is quoted.
SqlStatement LotListStatement(const LotKey& key, const QString& jobDate);

struct LotEntry {
  QString lotNo;
  QString passCom;
};

// The lots as the procedure returns them; a failure when the query could not run.
Result<std::vector<LotEntry>> LoadLotList(DbRecordset& rs, const LotKey& key,
                                          const QString& jobDate);

// More lots than this are reported to the operator, and then all of them listed.
inline constexpr int kLotWarnAbove = 60;
inline constexpr int kLotRowsPerColumn = 10;
inline constexpr double kLotColumnWidth = 36;

inline const QString kTooManyLotsTitle = QStringLiteral("Server Error");
inline const QString kTooManyLotsText = QStringLiteral(
    "등록된 LOT NO가 너무 많습니다.  관리자에게 문의 하십시오.     \r\n\r\n"
    "Too many registered LOT NO, please contact the administrator     ");

struct LotCell {
  int column = 1;  // 1-based
  int row = 1;     // 1-based
  friend bool operator==(const LotCell&, const LotCell&) = default;
};

// Lot k (1-based) fills the grid column by column, ten rows each.
LotCell LotCellOf(int k);
// Always even: two columns a page, 2 × ceil(n / 20).
int LotColumnCount(int lots);
// The cell of the last lot equal to the trimmed current lot; column 1, row 1 when none is.
LotCell CurrentLotCell(const std::vector<LotEntry>& lots, const QString& currentLot);
// More than one page: page text and arrows are shown.
inline bool LotsArePaged(int lots) { return lots > 2 * kLotRowsPerColumn; }
// The first column of the page holding `column`.
inline int LotPageStart(int column) { return column % 2 == 1 ? column : column - 1; }

struct LotPage {
  int first = 1;                 // first column shown
  QString pageText;              // lblLOT_PAGE, "2/3"
  bool previousEnabled = false;  // cmdLOT_MOVE(0)
  bool nextEnabled = false;      // cmdLOT_MOVE(1)
};
LotPage LotPageAt(int first, int columnCount);
// The page an arrow leads to from the page starting at `first`: 0 back, 1 forward; kept within
// the first and the last page.
int LotMoveTarget(int first, int columnCount, int index);

}  // namespace kt
