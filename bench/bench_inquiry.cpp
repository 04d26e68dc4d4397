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
#include <cstdio>
#include <memory>

#include "base/Clock.h"
#include "bench/InquiryBenchPlant.h"
#include "database/DatabaseThread.h"
#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "database/EmbeddedDatabase.h"
#include "gui/support/ProgressGridCells.h"
#include "inquiry/InquiryStatements.h"
#include "inquiry/ProgressSheet.h"
#include "inquiry/gui/InquiryWindow.h"
#include "inquiry/gui/ProgressGrid.h"
#include "inquiry/gui/ProgressGridView.h"

namespace {

using kt::bench::kInquiryResultRows;

kt::ProgressConditions Everything() {
  kt::ProgressConditions c;
  c.nowDate = QStringLiteral("2024/03/01");
  return c;
}

void BM_ProgressProcedureInTheDatabase(benchmark::State& state) {
  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(kt::bench::InquiryPlantPath());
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
  if (rows != kInquiryResultRows) return state.SkipWithError("the plant does not give 10,000 rows");
  state.counters["result_rows"] = rows;
}
BENCHMARK(BM_ProgressProcedureInTheDatabase)->Unit(benchmark::kMillisecond);

void BM_QueryButtonToFilledGrid(benchmark::State& state) {
  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(kt::bench::InquiryPlantPath());
  if (!connector.Connect()) return state.SkipWithError("no connection");
  kt::FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
  kt::DatabaseThread database(connector);
  auto window = std::make_unique<kt::InquiryWindow>(database, clock);
  window->show();
  QCoreApplication::processEvents();
  kt::InquiryWidgets& w = window->Widgets();
  for (auto _ : state) {
    w.BTNQUERY->click();
    QCoreApplication::processEvents();  // the one repaint of the filled grid
  }
  state.counters["grid_rows"] = kt::test::ProgressGridCells(w.SS).rowCount();
}
BENCHMARK(BM_QueryButtonToFilledGrid)->Unit(benchmark::kMillisecond);

// The two parts of what the window adds, apart: the subtotal algorithm over the rows in memory,
// and the grid fill of the finished sheet.
void BM_SubtotalsAndGridFillApart(benchmark::State& state) {
  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(kt::bench::InquiryPlantPath());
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
  kt::ProgressGrid grid;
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
  if (!kt::bench::EnsureInquiryPlant(kt::bench::InquiryPlantPath())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
