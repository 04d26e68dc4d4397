#pragma once
// The order grid SS: one row per open order of the chosen machine, 38 columns numbered from 1
// (column c holds column c - 1 of the board query). Everyone reads the picked order by these
// names, never by bare numbers.

#include <QString>
#include <QStringList>

namespace kt {

inline constexpr int kColNameNo = 1;      // A.NAME_NO
inline constexpr int kColSName = 2;       // board text of the order
inline constexpr int kColOrderKg = 3;     // target weight of the shown shift
inline constexpr int kColLotNo = 4;       // lot number (replaced by the lot chosen)
inline constexpr int kColWeight = 5;      // weight made in the shown shift
inline constexpr int kColFtCode = 6;      // department code of the machine
inline constexpr int kColMachCode = 7;    // machine code
inline constexpr int kColStyleNo = 8;     // style number
inline constexpr int kColComCode = 9;     // company code
inline constexpr int kColWsName = 10;     // fabric name
inline constexpr int kColNameNo2 = 11;    // A.NAME_NO again
inline constexpr int kColDayGubun = 12;   // shift of the schedule, 'D' or 'N'
inline constexpr int kColOrdSerl = 13;    // order serial (A.SERL)
inline constexpr int kColTgCode = 14;     // B.TG_CODE
inline constexpr int kColChimSu = 15;     // needle count
inline constexpr int kColTgtRpm = 16;     // target RPM
inline constexpr int kColRpm = 17;        // RPM
inline constexpr int kColThisCount = 18;  // B.THIS_COUNT
inline constexpr int kColUnitCount = 19;  // roll count per roll
inline constexpr int kColRollKg = 20;     // A.ROLL_KG
inline constexpr int kColRollCnt = 21;    // B.ROLL_CNT
inline constexpr int kColWorkTime = 22;   // A.WORK_TIME
inline constexpr int kColChgRate = 23;    // A.CHG_RATE
inline constexpr int kColOrderDate = 24;  // job date of the schedule
inline constexpr int kColOrderId = 25;    // B.ORDER_ID
inline constexpr int kColWorkId =
    26;  // employee code of the worker (replaced by the worker chosen)
inline constexpr int kColMachStatus = 27;  // B.MACH_STATUS
inline constexpr int kColEmpKName = 28;    // name of the scheduled worker
inline constexpr int kColMachName = 29;    // machine name
inline constexpr int kColCustSName = 30;   // company short name (F.SNAME)
inline constexpr int kColGubunName = 31;   // pattern division name
inline constexpr int kColTitle = 32;       // DBO.MAKE_JAN(...) value
inline constexpr int kColRemainText = 33;  // " [생산잔량 : n KG]"
inline constexpr int kColPoNo = 34;        // PO number
inline constexpr int kColWsSerl = 35;      // worksheet serial
inline constexpr int kColSmpNo = 36;       // sample number
inline constexpr int kColBodyGubun = 37;   // body division ('' when NULL)
inline constexpr int kColPassCom = 38;     // pass company (replaced by the one chosen)

inline constexpr int kBoardColumnCount = 38;
inline constexpr int kBoardSlotCount = 5;

// One row of SS as texts. Cells missing at the end read as empty texts.
class BoardRow {
 public:
  BoardRow() = default;
  explicit BoardRow(QStringList cells) : cells_(std::move(cells)) {}

  // Cell of 1-based column col, as it stands.
  QString cell(int col) const {
    return col >= 1 && col <= cells_.size() ? cells_[col - 1] : QString();
  }
  // The same, trimmed of blanks at both ends.
  QString trimmed(int col) const { return cell(col).trimmed(); }
  void set(int col, const QString& text) {
    while (cells_.size() < col) cells_.append(QString());
    if (col >= 1) cells_[col - 1] = text;
  }
  const QStringList& cells() const { return cells_; }

 private:
  QStringList cells_;
};

}  // namespace kt
