// Start-up of the terminal to its home panel: configuration record read and unscrambled, database
// connected, data source registered, every panel built, window shown and the first tick's idle
// return done. Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/gui/TerminalStartup.h"
#include "config/ConfigWriter.h"
#include "database/EmbeddedDatabase.h"
#include "terminal/gui/TerminalWindow.h"

namespace {

// Points the configuration, ODBC and FreeTDS lookups at a temporary folder through environment
// variables, then fills it with a fixture database, a configuration record naming plant.db, and a
// terminal.ini whose scale port is a path inside the folder. Only the record's outcome is kept.
struct Plant {
  QTemporaryDir dir;
  bool recordWritten = false;
  Plant() {
    qputenv("KT_CONFIG_DIR", dir.path().toUtf8());
    qputenv("ODBCSYSINI", dir.path().toUtf8());
    qputenv("ODBCINI", (dir.path() + "/odbc-user.ini").toUtf8());
    qputenv("FREETDSCONF", (dir.path() + "/freetds.conf").toUtf8());
    QString error;
    kt::CreateFixtureDatabase(dir.filePath("plant.db"), &error);
    recordWritten = kt::WriteConfigRecord(dir.path(), {"sqlite", "demo", "demo", "plant.db"}).ok();
    QFile ini(dir.filePath("terminal.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[scale]\nport=" + dir.filePath("no-scale").toUtf8() + "\n");
  }
};

void BM_StartupToHomePanel(benchmark::State& state) {
  // Static, so the folder is built once and shared by every iteration and repetition; it is
  // removed only at program exit.
  static Plant plant;
  if (!plant.recordWritten)
    return state.SkipWithError("the configuration record cannot be written");
  for (auto _ : state) {
    kt::TerminalStartup startup(plant.dir.filePath("terminal.lock"));
    kt::TerminalWindow* window = startup.Start();
    if (!window) {
      state.SkipWithError("start-up failed");
      return;
    }
    window->show();
    window->Activate();
    window->TimerTick();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window);
  }
}
BENCHMARK(BM_StartupToHomePanel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is constructed, since the platform is chosen then; a value already
  // given is kept.
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // Runs after QApplication, which takes the arguments Qt recognises out of argc and argv, so the
  // benchmark library parses what remains.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
