// The progress inquiry over a result of 10,000 rows: the press of BTNQUERY on FJFQ0107 to the
// filled grid with its subtotal rows and totals (drawn once), beside the database alone running
// FJFQ0107_4 for the same conditions. The ratio of the two is what the window adds.
//
// The plant (40 customers, 1,000 POs of 400 styles, 2,000 worksheets of five colours, 20,000
// shipments) is generated once into KT_BENCH_INQUIRY_DB, or beside this program
// (bench-inquiry-10k.db), and reused by later runs.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableWidget>
#include <cstdio>
#include <memory>

#include "base/Clock.h"
#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "database/EmbeddedDatabase.h"
#include "inquiry/InquiryStatements.h"
#include "inquiry/ProgressSheet.h"
#include "inquiry/gui/InquiryWindow.h"
#include "inquiry/gui/ProgressGridView.h"

namespace {

constexpr int kResultRows = 10000;

const char* kPlantSql = R"sql(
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

QString PlantPath() {
  const QString set = qEnvironmentVariable("KT_BENCH_INQUIRY_DB");
  return set.isEmpty()
             ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench-inquiry-10k.db")
             : set;
}

bool EnsurePlant(const QString& path) {
  if (QFile::exists(path)) return true;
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
    ok = db.open() && kt::RunSqlScript(db, QString::fromUtf8(kPlantSql), &error);
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench_inquiry_make"));
  if (!ok) {
    std::fprintf(stderr, "bench_inquiry: %s\n", qPrintable(error));
    QFile::remove(path);
  }
  return ok;
}

kt::ProgressConditions Everything() {
  kt::ProgressConditions c;
  c.nowDate = QStringLiteral("2024/03/01");
  return c;
}

void BM_ProgressProcedureInTheDatabase(benchmark::State& state) {
  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(PlantPath());
  if (!connector.Connect()) return state.SkipWithError("no connection");
  kt::DbRecordset rs;
  rs.Connection(connector);
  int rows = 0;
  for (auto _ : state) {
    if (!rs.OpenRs(kt::ProgressStatement(Everything()), 1, 3))
      return state.SkipWithError(rs.LastError().toUtf8().constData());
    rows = rs.RecordCount();
    rs.CloseRs();
  }
  if (rows != kResultRows) return state.SkipWithError("the plant does not give 10,000 rows");
  state.counters["result_rows"] = rows;
}
BENCHMARK(BM_ProgressProcedureInTheDatabase)->Unit(benchmark::kMillisecond);

void BM_QueryButtonToFilledGrid(benchmark::State& state) {
  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(PlantPath());
  if (!connector.Connect()) return state.SkipWithError("no connection");
  kt::FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
  auto window = std::make_unique<kt::InquiryWindow>(connector, clock);
  window->show();
  QCoreApplication::processEvents();
  kt::InquiryWidgets& w = window->Widgets();
  for (auto _ : state) {
    w.BTNQUERY->click();
    QCoreApplication::processEvents();  // the one repaint of the filled grid
  }
  state.counters["grid_rows"] = w.SS->rowCount();
}
BENCHMARK(BM_QueryButtonToFilledGrid)->Unit(benchmark::kMillisecond);

// The two parts of what the window adds, apart: the subtotal algorithm over the rows in memory,
// and the grid fill of the finished sheet.
void BM_SubtotalsAndGridFillApart(benchmark::State& state) {
  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(PlantPath());
  if (!connector.Connect()) return state.SkipWithError("no connection");
  kt::DbRecordset rs;
  rs.Connection(connector);
  if (!rs.OpenRs(kt::ProgressStatement(Everything()), 1, 3))
    return state.SkipWithError("query failed");
  std::vector<QStringList> result;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    QStringList fields;
    for (int c = 0; c < rs.FieldCount(); ++c) fields << rs.FieldValue(c);
    result.push_back(fields);
  }
  QTableWidget grid;
  kt::SetUpProgressGrid(&grid);
  grid.resize(998, 593);
  grid.show();
  double sheetMs = 0, fillMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const kt::ProgressSheet sheet = kt::BuildProgressSheet(result);
    sheetMs += t.nsecsElapsed() / 1e6;
    t.restart();
    kt::ShowProgressSheet(&grid, sheet);
    QCoreApplication::processEvents();
    fillMs += t.nsecsElapsed() / 1e6;
  }
  state.counters["sheet_ms"] = benchmark::Counter(sheetMs, benchmark::Counter::kAvgIterations);
  state.counters["fill_ms"] = benchmark::Counter(fillMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SubtotalsAndGridFillApart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (!EnsurePlant(PlantPath())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
