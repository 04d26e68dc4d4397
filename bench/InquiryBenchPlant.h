/*
 * Builds the inquiry benchmark's SQLite plant once and reuses it afterwards. EnsureInquiryPlant
 * returns at once while the file exists beside a stamp holding the current fingerprint. Otherwise
 * it removes the old files, creates the embedded database, runs kInquiryPlantSql on a connection
 * of its own and writes the stamp last. InquiryPlantPath gives the path a caller hands it.
 */
#pragma once
// The inquiry's benchmark plant: 40 customers, 1,000 POs of 400 styles, 2,000 worksheets of five
// colours (10,000 worksheet items, the result of an inquiry without conditions) and 20,000
// shipments. Generated once into KT_BENCH_INQUIRY_DB, or beside the program
// (bench-inquiry-10k.db), and rebuilt when the database scripts change.

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QString>
#include <cstdio>

#include "bench/BoardBenchPlants.h"
#include "database/EmbeddedDatabase.h"

namespace kt::bench {

// 1,000 POs × 2 worksheets × 5 colours = 10,000 pattern rows; this is also the number folded into
// the plant's fingerprint.
inline constexpr int kInquiryResultRows = 10000;

inline const char* kInquiryPlantSql = R"sql(
INSERT INTO TSL15 (CODE, SNAME, SELL_COM, TRANS_GUBUN)
WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 40)
SELECT printf('C%03d', I), printf('거래처%02d', I), 'Y', 'Y' FROM N;
INSERT INTO MK_BUYER (BUY_CODE, BUY_NAME) VALUES
  ('B01', 'NIKE'), ('B02', 'ZARA'), ('B03', 'UNIQLO'), ('B04', 'GAP'), ('B05', 'H&M');
INSERT INTO MK_TEXTILE_GROUP (TG_CODE, TG_NAME, SORT_SEQ) VALUES ('T1', '싱글', '01'), ('T2', '양면', '02'), ('T3', '쭈리', '03');
INSERT INTO MK_JSTYLE (PO_NO, COM_CODE, STYLE_NO, IS_MAKE, MAKE_DATE, HOLD_YN)
WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 1000)
SELECT printf('P%05d', I), printf('C%03d', I % 40 + 1), printf('ST-%04d', I % 400), 'Y', '2024/01/15', 'N' FROM N;
INSERT INTO MK_WORKSHEET (PO_NO, COM_CODE, WS_SERL, WS_NAME, STYLE_NO, BUY_CODE, DIV_CODE, TG_CODE, WS_CHASU,
                          DELI_DATE, CHIM_SU, OUT_COM, SUB_COM, REMARK)
SELECT S.PO_NO, S.COM_CODE, W.SERL,
       CASE (W.SERL + CAST(substr(S.PO_NO, 2) AS INTEGER)) % 4
         WHEN 0 THEN '면스판 싱글 30수' WHEN 1 THEN '폴리 양면 40수' WHEN 2 THEN '레이온 쭈리' ELSE '모달 싱글' END,
       S.STYLE_NO, printf('B%02d', CAST(substr(S.PO_NO, 2) AS INTEGER) % 5 + 1), 'D1', printf('T%d', W.SERL % 3 + 1),
       W.SERL, '2024/04/10', 20 + W.SERL * 4, 'C001', 'S1', CASE W.SERL WHEN 1 THEN '검사 철저' ELSE '' END
  FROM MK_JSTYLE S, (SELECT 1 AS SERL UNION ALL SELECT 2) W;
INSERT INTO MK_WS_PATTERN (PO_NO, COM_CODE, WS_SERL, NAME_NO, GUBUN_NAME, ORDER_KG)
SELECT W.PO_NO, W.COM_CODE, W.WS_SERL, C.N, C.NAME, 100 + (C.N * 37 + W.WS_SERL * 11) % 900
  FROM MK_WORKSHEET W,
       (SELECT 1 AS N, '블랙' AS NAME UNION ALL SELECT 2, '화이트' UNION ALL SELECT 3, '네이비'
        UNION ALL SELECT 4, '그레이' UNION ALL SELECT 5, '차콜') C;
INSERT INTO MK_SHIPMENT (COM_CODE, PO_NO, WS_SERL, NAME_NO, OUT_DATE, OUT_KG, OUT_COM)
SELECT COM_CODE, PO_NO, WS_SERL, NAME_NO, '2024/02/20', ROUND(ORDER_KG / 3, 1), 'C001' FROM MK_WS_PATTERN;
INSERT INTO MK_SHIPMENT (COM_CODE, PO_NO, WS_SERL, NAME_NO, OUT_DATE, OUT_KG, OUT_COM)
SELECT COM_CODE, PO_NO, WS_SERL, NAME_NO, '2024/03/01', 25.5, 'C001' FROM MK_WS_PATTERN;
)sql";

inline QString InquiryPlantPath() {
  const QString set = qEnvironmentVariable("KT_BENCH_INQUIRY_DB");
  return set.isEmpty()
             ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench-inquiry-10k.db")
             : set;
}

inline bool EnsureInquiryPlant(const QString& path) {
  // Rebuilt when the schema or the routines change, as the board plants are.
  const QByteArray fingerprint = PlantFingerprint(kInquiryResultRows);
  QFile stamp(path + QStringLiteral(".stamp"));
  // The stamp is written only after a full build, so an interrupted build leaves none and is
  // redone.
  if (QFile::exists(path) && stamp.open(QIODevice::ReadOnly) && stamp.readAll() == fingerprint)
    return true;
  stamp.close();
  // Also removes the write-ahead log and shared-memory files left by an earlier plant, so none of
  // them sits beside the new file.
  for (const char* end : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(end));
  std::fprintf(stderr, "bench_inquiry: building %s (once)\n", qPrintable(path));
  QString error;
  if (!kt::CreateEmbeddedDatabase(path, &error)) {
    std::fprintf(stderr, "bench_inquiry: %s\n", qPrintable(error));
    return false;
  }
  bool ok = false;
  {
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_inquiry_make"));
    db.setDatabaseName(path);
    // The script runs only when the database opened; either failure leaves ok false.
    ok = db.open() && kt::RunSqlScript(db, QString::fromUtf8(kInquiryPlantSql), &error);
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_inquiry_make"));
  if (!ok) {
    std::fprintf(stderr, "bench_inquiry: %s\n", qPrintable(error));
    // Dropping the half-filled file means the next call starts over.
    QFile::remove(path);
    return false;
  }
  return stamp.open(QIODevice::WriteOnly) && stamp.write(fingerprint) == fingerprint.size();
}

}  // namespace kt::bench
