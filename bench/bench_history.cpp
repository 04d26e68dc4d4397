// The shift's roll history on the large plant (100 machines in two departments, 1,000,000
// rolls): from the BTNSNOW press to a filled SS1 with its totals, beside the database alone
// answering the same history statement.
//
// The plant is the board benchmark's: made once by kt-demo-db --large into KT_BENCH_BOARD_DB, or
// beside this program (bench-board-large.db), and reused by later runs.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "base/Clock.h"
#include "config/SiteSettings.h"
#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "rolls/RollHistory.h"
#include "terminal/gui/TerminalWindow.h"

namespace {

const QString kJobDate = QStringLiteral("2024/03/05");
constexpr int kMachinesUsed = 10;  // presses go round the first ten machines

QString MachineCode(int i) { return QStringLiteral("M01%1").arg(i + 1, 3, 10, QLatin1Char('0')); }

QString PlantPath() {
  const QString set = qEnvironmentVariable("KT_BENCH_BOARD_DB");
  return set.isEmpty()
             ? QCoreApplication::applicationDirPath() + QStringLiteral("/bench-board-large.db")
             : set;
}

bool EnsurePlant(const QString& path) {
  if (QFile::exists(path)) return true;
  const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/kt-demo-db");
  std::fprintf(stderr, "bench_history: building %s with %s --large (once)\n", qPrintable(path),
               qPrintable(tool));
  QProcess make;
  make.setProcessChannelMode(QProcess::ForwardedChannels);
  make.start(tool, {path, QStringLiteral("--large"), QStringLiteral("--date"), kJobDate});
  return make.waitForFinished(-1) && make.exitStatus() == QProcess::NormalExit &&
         make.exitCode() == 0;
}

const QString& ThePlant() {
  static const QString path = PlantPath();
  return path;
}

void BM_HistoryStatementInTheDatabase(benchmark::State& state) {
  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(ThePlant());
  if (!connector.Connect()) return state.SkipWithError("no connection");
  kt::DbRecordset rs;
  rs.Connection(connector);
  int i = 0, rows = 0;
  for (auto _ : state) {
    const kt::SqlStatement statement = kt::RollHistoryStatement(
        QStringLiteral("01"), MachineCode(i++ % kMachinesUsed), kJobDate, QStringLiteral("D"));
    if (!rs.OpenRs(statement, 1, 3))
      return state.SkipWithError(rs.LastError().toUtf8().constData());
    rows = rs.RecordCount();
    rs.CloseRs();
  }
  state.counters["rolls"] = rows;
}
BENCHMARK(BM_HistoryStatementInTheDatabase)->Unit(benchmark::kMillisecond);

void BM_ShiftButtonToFilledHistory(benchmark::State& state) {
  QTemporaryDir config;
  for (const char* var : {"KT_CONFIG_DIR", "ODBCSYSINI"}) qputenv(var, config.path().toUtf8());
  qputenv("ODBCINI", (config.path() + QStringLiteral("/odbc-user.ini")).toUtf8());
  qputenv("FREETDSCONF", (config.path() + QStringLiteral("/freetds.conf")).toUtf8());
  kt::SiteSettings settings;
  settings.scalePort = config.filePath(QStringLiteral("no-scale"));
  settings.localIp = QStringLiteral("10.0.0.170");

  kt::DbConnector connector;
  connector.Server(QStringLiteral("sqlite"));
  connector.Database(ThePlant());
  if (!connector.Connect()) return state.SkipWithError("no connection");
  kt::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
  auto window = std::make_unique<kt::TerminalWindow>(connector, settings, clock);
  kt::TerminalWidgets& w = window->Widgets();
  // The first ten machines of the department are put on the buttons as the department press
  // would, and the shift as the machine press would.
  window->State().DeptCode = QStringLiteral("01");
  window->SetShiftAndJobDate();
  for (int k = 1; k <= kMachinesUsed; ++k) {
    w.machines.BTN_HO[k]->setProperty("Tag", MachineCode(k - 1));
    w.machines.BTN_HO[k]->show();
  }
  int k = 0;
  for (auto _ : state) {
    // The picked machine (what a machine press leaves) is set outside the measured press.
    state.PauseTiming();
    window->State().MachIndex = k++ % kMachinesUsed + 1;
    state.ResumeTiming();
    w.board.BTNSNOW->click();
    if (w.history.SS1->rowCount() == 0) return state.SkipWithError("the history was not filled");
  }
  state.counters["grid_rows"] = w.history.SS1->rowCount();
  std::fprintf(stderr, "bench_history: SPCNT %s, SPKG %s\n", qPrintable(w.history.SPCNT->text()),
               qPrintable(w.history.SPKG->text()));
}
BENCHMARK(BM_ShiftButtonToFilledHistory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (!EnsurePlant(ThePlant())) {
    std::fprintf(stderr, "bench_history: could not build the large plant\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
