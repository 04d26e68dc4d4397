/*
 * Serves the lot panel. A lot key is read from either an order row or a history row through one
 * table of columns for each source; it is stored in the terminal state and read back from it. The
 * key and the job date build the procedure call whose rows LoadLotList turns into lots. The rest
 * is grid arithmetic: lot k sits in a column of ten rows, two columns make a page, and the page
 * text and arrows follow from the first column shown.
 */
#include "orders/LotList.h"

#include "database/DbRecordset.h"
#include "terminal/HistoryColumns.h"

namespace kt {

namespace {

// One column for each key field, so LotKeyOf reads both sources with the same code.
struct KeyColumns {
  int styleNo, comCode, nameNo, poNo, wsSerl, smpNo, bodyGubun;
};
constexpr KeyColumns kOrderKey{kColStyleNo, kColComCode, kColNameNo2,  kColPoNo,
                               kColWsSerl,  kColSmpNo,   kColBodyGubun};
constexpr KeyColumns kHistoryKey{kHistStyleNo, kHistComCode, kHistNameNo,   kHistPoNo,
                                 kHistWsSerl,  kHistSmpNo,   kHistBodyGubun};
constexpr LotWriteBack kHistoryWriteBack{kHistLotNo, kHistPassCom};

const QString kSampleStyle = QStringLiteral("샘플");

}  // namespace

LotKey LotKeyOf(const BoardRow& row, LotSource source) {
  const KeyColumns& c = source == LotSource::History ? kHistoryKey : kOrderKey;
  return {row.trimmed(c.styleNo),  row.trimmed(c.comCode), row.trimmed(c.nameNo),
          row.trimmed(c.poNo),     row.trimmed(c.wsSerl),  row.trimmed(c.smpNo),
          row.trimmed(c.bodyGubun)};
}

void StoreLotKey(TerminalState& state, const LotKey& key) {
  state.LotStyleNo = key.styleNo;
  state.LotComCode = key.comCode;
  state.LotNameNo = key.nameNo;
  state.LotPoNo = key.poNo;
  state.LotWsSerl = key.wsSerl;
  state.LotSmpNo = key.smpNo;
  state.LotBodyGubun = key.bodyGubun;
}

LotKey StoredLotKey(const TerminalState& state) {
  return {state.LotStyleNo, state.LotComCode, state.LotNameNo,   state.LotPoNo,
          state.LotWsSerl,  state.LotSmpNo,   state.LotBodyGubun};
}

LotWriteBack LotWriteBackOf(LotSource source) {
  return source == LotSource::History ? kHistoryWriteBack : LotWriteBack{kColLotNo, kColPassCom};
}

SqlStatement LotListStatement(const LotKey& key, const QString& jobDate) {
  SqlBuilder b;
  b.raw(QStringLiteral(" EXEC CHK_LOT_NO_PASS_COM_MULTI "));
  // Five values, in this order, each in quotes and followed by ", "; only the job date is trimmed
  // here.
  for (const QString& value : {key.comCode, key.poNo, key.wsSerl, key.nameNo, jobDate.trimmed()})
    b.raw(QStringLiteral("'")).quoted(value).raw(QStringLiteral("', "));
  // contains(), not equality: any trimmed style that includes the sample text passes its sample
  // number and body division.
  if (!key.styleNo.trimmed().contains(kSampleStyle)) {
    b.raw(QStringLiteral("'', ''"));
  } else {
    b.raw(QStringLiteral("'")).quoted(key.smpNo).raw(QStringLiteral("', "));
    b.raw(QStringLiteral("'")).quoted(key.bodyGubun).raw(QStringLiteral("'"));
  }
  return b.build();
}

Result<std::vector<LotEntry>> LoadLotList(DbRecordset& rs, const LotKey& key,
                                          const QString& jobDate) {
  if (!rs.OpenRs(LotListStatement(key, jobDate), 1, 3))
    return Result<std::vector<LotEntry>>::Failure(rs.LastError());
  std::vector<LotEntry> lots;
  lots.reserve(static_cast<size_t>(rs.RecordCount()));
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    lots.push_back({rs.FieldValue(0), rs.FieldValue(1)});
  rs.CloseRs();
  return lots;
}

LotCell LotCellOf(int k) {
  // Example: k = 10 is column 1 row 10, k = 11 is column 2 row 1, k = 25 is column 3 row 5.
  return {(k - 1) / kLotRowsPerColumn + 1, (k - 1) % kLotRowsPerColumn + 1};
}

int LotColumnCount(int lots) {
  // Traced: 25 lots give h = 2, even, and 25 % 20 = 5, so 4; 20 lots give 2; 35 give h = 3, odd,
  // so 4; 5 give 2; 0 lots give 0.
  int h = lots / kLotRowsPerColumn;
  if (h % 2 == 1)
    ++h;
  else if (lots % (2 * kLotRowsPerColumn) != 0)
    h += 2;
  return h;
}

LotCell CurrentLotCell(const std::vector<LotEntry>& lots, const QString& currentLot) {
  const QString current = currentLot.trimmed();
  LotCell cell;
  for (size_t k = 1; k <= lots.size(); ++k)
    if (lots[k - 1].lotNo == current) cell = LotCellOf(static_cast<int>(k));
  return cell;
}

LotPage LotPageAt(int first, int columnCount) {
  LotPage page;
  page.first = first;
  // Example: first column 3 of 6 columns reads "2/3". The first-page check comes before the
  // last-page check.
  page.pageText = QStringLiteral("%1/%2").arg((first + 1) / 2).arg(columnCount / 2);
  if (first == 1) {
    page.previousEnabled = false;
    page.nextEnabled = true;
  } else if (first + 1 == columnCount) {
    page.previousEnabled = true;
    page.nextEnabled = false;
  } else {
    page.previousEnabled = page.nextEnabled = true;
  }
  return page;
}

int LotMoveTarget(int first, int columnCount, int index) {
  // Examples: from first 5 of 6 columns, forward gives 7, above 6, so 5; from first 1, back gives
  // -1, so 1.
  int target = index == 0 ? first - 2 : first + 2;
  if (columnCount < target) target = columnCount - 1;
  return target <= 0 ? 1 : target;
}

}  // namespace kt
