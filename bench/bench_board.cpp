// The order board at the speed limit of the embedded database, as the roll history grows: plants
// of 10k, 100k, 1M and 5M rolls (100 machines of 50 open orders; kt-demo-db --large --rolls),
// each measured as the terminal does it and as the bare translated statement, side by side in
// one run:
//   - a machine-button press to the filled board, beside the board statement run bare, with
//     the translator's plan rewrites and as written;
//   - the shift's roll history and the progress inquiry through the record set, beside their
//     statements run bare;
//   - a roll save from BTNSAVE to the committed row (label excluded), beside a bare BEGIN +
//     INSERT + COMMIT on the same file (WAL, synchronous FULL).
// The figures end in one table with the ratios the terminal is held to.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Clock.h"
#include "bench/BenchTerminal.h"
#include "bench/BoardBenchPlants.h"
#include "config/SiteSettings.h"
#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "gui/support/MessageBoxGuard.h"
#include "orders/BoardStatement.h"
#include "rolls/RollInsertStatement.h"
#include "terminal/gui/TerminalWindow.h"

namespace {

using kt::bench::BareDb;
using kt::bench::Connect;
using kt::bench::kJobDate;
using kt::bench::kMachinesUsed;
using kt::bench::MachineCode;
using kt::bench::Terminal;
using SteadyClock = std::chrono::steady_clock;

struct Size {
  const char* label;
  long long rolls;
  // The plant file, built on first use so that a filtered run builds only the sizes it measures.
  const QString& Plant() const {
    if (path.isEmpty()) path = kt::bench::EnsurePlant(rolls);
    return path;
  }
  mutable QString path;
};
const Size gSizes[] = {
    {"10k", 10000, {}}, {"100k", 100000, {}}, {"1M", 1000000, {}}, {"5M", 5000000, {}}};

QString Fixture(const char* name) {
  QFile f(kt::bench::SourceDir() + QStringLiteral("/tests/fixtures/statements/") +
          QLatin1String(name));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The statements of one measure, one per machine used, in T-SQL as the terminal sends them.
QStringList BoardStatements() {
  QStringList out;
  for (int i = 0; i < kMachinesUsed; ++i)
    out << kt::BoardStatement(QStringLiteral("01"), MachineCode(i), kJobDate,
                              QStringLiteral("(Day)"))
               .text;
  return out;
}
QStringList HistoryStatements() {
  QStringList out;
  for (int i = 0; i < kMachinesUsed; ++i)
    out << Fixture("roll_history.sql")
               .replace(QLatin1String("'2024/03/01'"),
                        QLatin1Char('\'') + kJobDate + QLatin1Char('\''))
               .replace(QLatin1String("'M103'"),
                        QLatin1Char('\'') + MachineCode(i) + QLatin1Char('\''));
  return out;
}
QStringList ProgressStatements() {
  return {Fixture("progress.sql")
              .replace(QLatin1String("'2024/03/01'"),
                       QLatin1Char('\'') + kJobDate + QLatin1Char('\''))};
}

// ---- reads ------------------------------------------------------------------------------------

void Press(benchmark::State& state, const Size& size) {
  Terminal t;
  if (size.Plant().isEmpty() || !t.Open(size.Plant())) return state.SkipWithError("no plant");
  int k = 0;
  for (auto _ : state) {
    t.Press(k++);
    if (t.window->Widgets().board.SPORD[5]->isHidden())
      return state.SkipWithError("the board was not filled");
  }
}

// The statements through the record set, as the terminal loads them.
void Load(benchmark::State& state, const Size& size, QStringList (*statements)()) {
  kt::DbConnector connector;
  if (size.Plant().isEmpty() || !Connect(connector, size.Plant()))
    return state.SkipWithError("no plant");
  kt::DbRecordset rs;
  rs.Connection(connector);
  const QStringList texts = statements();
  int k = 0;
  for (auto _ : state) {
    if (!rs.OpenRs(texts[k++ % texts.size()]) || rs.RecordCount() == 0)
      return state.SkipWithError(qPrintable(QStringLiteral("no rows: ") + rs.LastError()));
    rs.CloseRs();
  }
}

// The same statements translated once beforehand and run bare, with or without the plan rewrites.
void Bare(benchmark::State& state, const Size& size, QStringList (*statements)(), bool plans) {
  kt::DbConnector connector;
  if (size.Plant().isEmpty() || !Connect(connector, size.Plant()))
    return state.SkipWithError("no plant");
  std::vector<QByteArray> sql;
  for (const QString& tsql : statements()) {
    const kt::Translation t = kt::TranslateTSqlForSqlite(
        tsql, [&](const QString& n) { return connector.Routines().Find(n); }, {plans});
    if (!t.ok) return state.SkipWithError(qPrintable(t.error));
    sql.push_back(t.sql.toUtf8());
  }
  BareDb db(size.Plant());
  size_t k = 0;
  for (auto _ : state) {
    if (db.Rows(sql[k++ % sql.size()]) <= 0) return state.SkipWithError(qPrintable(db.error()));
  }
}

// ---- the save -----------------------------------------------------------------------------------

// The moment a transaction of the connection reaches the write-ahead log: the row is committed.
std::optional<SteadyClock::time_point> gCommitted;
int NoteCommit(void*, sqlite3* db, const char* name, int frames) {
  gCommitted = SteadyClock::now();
  // The hook replaces SQLite's own checkpointing after commits; do what it would do.
  if (frames >= 1000)
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

sqlite3* HandleOf(const kt::DbConnector& c) {
  const QVariant v = QSqlDatabase::database(c.Connection(), false).driver()->handle();
  return qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(v.data()) : nullptr;
}

// A copy of the smallest plant: saves must not pile up in the cached ones.
struct SavePlant {
  QTemporaryDir dir;
  QString path;
  bool ok = false;
  SavePlant() {
    path = dir.filePath(QStringLiteral("save.db"));
    ok = !gSizes[0].Plant().isEmpty() && QFile::copy(gSizes[0].Plant(), path);
  }
};

// The INSERT the terminal sent for a saved roll, rebuilt from the stored row.
QString InsertOf(BareDb& db, const QString& roll) {
  const QByteArray sql =
      QStringLiteral(
          "SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, THIS_COUNT, WEIGHT, REAL_KG, "
          "IPT_CODE, MANAGER, PASS_COM FROM MK_DAYMAKE WHERE ROLL_NUM = '%1'")
          .arg(roll)
          .toUtf8();
  sqlite3_stmt* st = nullptr;
  QStringList v;
  if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    for (int c = 0; c < 13; ++c)
      v << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
  sqlite3_finalize(st);
  if (v.size() != 13) return {};
  return kt::RollInsertStatement({v[0],
                                  v[1],
                                  v[2],
                                  v[3],
                                  v[4],
                                  v[5],
                                  v[6],
                                  v[7],
                                  v[8],
                                  v[9],
                                  v[10],
                                  v[11],
                                  v[12],
                                  {},
                                  {}})
      .text;
}

// One round: the terminal saves a roll (BTNSAVE to the committed row), and a bare connection on
// the same file commits the same row's INSERT. Both are timed in the same round, so that the disk
// and the machine's load weigh on both alike; the iteration time is the save, the counter
// bare_commit_ms the bare commit.
void SaveAndBareCommit(benchmark::State& state) {
  SavePlant plant;
  Terminal t;
  if (!plant.ok || !t.Open(plant.path)) return state.SkipWithError("no plant");
  sqlite3* handle = HandleOf(t.connector);
  if (!handle) return state.SkipWithError("no SQLite handle");
  sqlite3_wal_hook(handle, NoteCommit, nullptr);
  BareDb bare(plant.path);
  kt::test::MessageBoxGuard messages(QMessageBox::Ok);
  kt::TerminalWidgets& w = t.window->Widgets();
  double bareSeconds = 0;
  int saves = 0;
  for (auto _ : state) {
    t.Press(0);
    w.board.BTNORD[1]->click();
    if (w.entry.SP4->isHidden()) return state.SkipWithError("order pick failed");
    const QString roll = w.entry.LBLROLL_NO->text();
    // Another weight each round, as on the floor: the INSERT is a text never seen before, so
    // neither its translation nor its prepared query is kept from an earlier round.
    w.entry.LBLWEIGHT->setText(
        QStringLiteral("+  %1kg").arg(18.0 + (saves++ % 900) / 100.0, 0, 'f', 2));
    gCommitted.reset();
    const auto start = SteadyClock::now();
    w.entry.BTNSAVE->click();
    if (!gCommitted || !messages.LastText().isEmpty())
      return state.SkipWithError(qPrintable(QStringLiteral("not saved ") + messages.LastText()));
    state.SetIterationTime(std::chrono::duration<double>(*gCommitted - start).count());
    QFile::remove(t.config.filePath(QStringLiteral("labels/")) + roll + QStringLiteral(".pdf"));

    // The same row, bare: the terminal's INSERT as translated, between BEGIN and COMMIT.
    const kt::Translation insert = t.connector.Statements().Translate(InsertOf(bare, roll));
    const QByteArray remove =
        QStringLiteral("DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = '%1'").arg(roll).toUtf8();
    if (!insert.ok || !bare.Exec(remove.constData()))
      return state.SkipWithError(qPrintable(bare.error()));
    const QByteArray sql = insert.sql.toUtf8();
    const auto bareStart = SteadyClock::now();
    if (!bare.Exec("BEGIN") || !bare.Exec(sql.constData()) || !bare.Exec("COMMIT"))
      return state.SkipWithError(qPrintable(bare.error()));
    bareSeconds += std::chrono::duration<double>(SteadyClock::now() - bareStart).count();
    if (!bare.Exec(remove.constData())) return state.SkipWithError(qPrintable(bare.error()));
  }
  sqlite3_wal_hook(handle, nullptr, nullptr);
  state.counters["bare_commit_ms"] =
      benchmark::Counter(bareSeconds * 1000, benchmark::Counter::kAvgIterations);
}

// ---- the table ----------------------------------------------------------------------------------

// Keeps the median of each measure (milliseconds) while the console shows the runs.
class Collector : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (median || (r.run_type == Run::RT_Iteration && r.repetitions <= 1)) {
        ms[r.run_name.function_name] = r.GetAdjustedRealTime();
        for (const auto& [name, counter] : r.counters)
          ms[r.run_name.function_name + ":" + name] = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Get(const std::string& name) const {
    const auto it = ms.find(name);
    return it == ms.end() ? -1 : it->second;
  }
};

std::string Key(const char* measure, const Size& s) { return std::string(measure) + "/" + s.label; }

void PrintTable(const Collector& c) {
  auto cell = [](double v, const char* unit) {
    char buf[32];
    if (v < 0) return std::string("—");
    std::snprintf(buf, sizeof buf, v >= 100 ? "%.0f%s" : v >= 10 ? "%.1f%s" : "%.2f%s", v, unit);
    return std::string(buf);
  };
  std::printf("\n| rolls in the plant | 10k | 100k | 1M | 5M |\n|---|---|---|---|---|\n");
  const struct {
    const char* key;
    const char* title;
  } rows[] = {
      {"press", "machine press → filled board"},
      {"board_bare", "board statement, translated, bare"},
      {"board_as_written", "board statement without the plan rewrites, bare"},
      {"history_load", "roll history load (record set)"},
      {"history_bare", "roll history statement, bare"},
      {"progress_load", "progress inquiry (record set)"},
      {"progress_bare", "progress statement, translated, bare"},
      {"progress_as_written", "progress statement without the plan rewrites, bare"},
  };
  for (const auto& row : rows) {
    std::printf("| %s |", row.title);
    for (const Size& s : gSizes) std::printf(" %s |", cell(c.Get(Key(row.key, s)), " ms").c_str());
    std::printf("\n");
  }
  const double press10k = c.Get(Key("press", gSizes[0]));
  auto ratioRow = [&](const char* title, auto ratio) {
    std::printf("| %s |", title);
    for (const Size& s : gSizes) std::printf(" %s |", cell(ratio(s), "×").c_str());
    std::printf("\n");
  };
  auto ratio = [](double a, double b) { return a < 0 || b <= 0 ? -1.0 : a / b; };
  ratioRow("press ÷ press at 10k",
           [&](const Size& s) { return ratio(c.Get(Key("press", s)), press10k); });
  ratioRow("press ÷ bare board statement", [&](const Size& s) {
    return ratio(c.Get(Key("press", s)), c.Get(Key("board_bare", s)));
  });
  ratioRow("history load ÷ bare statement", [&](const Size& s) {
    return ratio(c.Get(Key("history_load", s)), c.Get(Key("history_bare", s)));
  });
  const double save = c.Get("save"), bare = c.Get("save:bare_commit_ms");
  std::printf(
      "\n| save (10k plant) | ms |\n|---|---|\n| BTNSAVE → committed row, label excluded | %s |\n"
      "| bare BEGIN + INSERT + COMMIT (WAL, synchronous FULL) | %s |\n| ratio | %s |\n",
      cell(save, "").c_str(), cell(bare, "").c_str(), cell(ratio(save, bare), "×").c_str());

  std::printf("\nTargets in this run:\n");
  auto target = [](const char* what, double value, double limit) {
    std::printf("  %-52s %6.2f× (at most %.1f×)  %s\n", what, value, limit,
                value < 0        ? "NOT MEASURED"
                : value <= limit ? "met"
                                 : "MISSED");
  };
  for (int i : {2, 3}) {
    const Size& s = gSizes[i];
    const std::string at = std::string(" at ") + s.label;
    target(("press ÷ press at 10k" + at).c_str(), ratio(c.Get(Key("press", s)), press10k), 3.0);
    target(("press ÷ bare board statement" + at).c_str(),
           ratio(c.Get(Key("press", s)), c.Get(Key("board_bare", s))), 2.5);
  }
  for (const Size& s : gSizes)
    target((std::string("history load ÷ bare statement at ") + s.label).c_str(),
           ratio(c.Get(Key("history_load", s)), c.Get(Key("history_bare", s))), 1.5);
  target("save ÷ bare commit", ratio(save, bare), 1.5);
}

void Register() {
  auto reg = [](const std::string& name, auto fn) {
    return benchmark::RegisterBenchmark(name.c_str(), fn)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->MinTime(0.2);
  };
  for (const Size& s : gSizes) {
    const Size* size = &s;
    reg(Key("press", s), [size](benchmark::State& st) { Press(st, *size); });
    reg(Key("board_bare", s),
        [size](benchmark::State& st) { Bare(st, *size, BoardStatements, true); });
    reg(Key("board_as_written", s),
        [size](benchmark::State& st) { Bare(st, *size, BoardStatements, false); });
    reg(Key("history_load", s),
        [size](benchmark::State& st) { Load(st, *size, HistoryStatements); });
    reg(Key("history_bare", s),
        [size](benchmark::State& st) { Bare(st, *size, HistoryStatements, true); });
    reg(Key("progress_load", s),
        [size](benchmark::State& st) { Load(st, *size, ProgressStatements); });
    reg(Key("progress_bare", s),
        [size](benchmark::State& st) { Bare(st, *size, ProgressStatements, true); });
    reg(Key("progress_as_written", s),
        [size](benchmark::State& st) { Bare(st, *size, ProgressStatements, false); });
  }
  reg("save", SaveAndBareCommit)->UseManualTime()->MinTime(1.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Register();
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  PrintTable(collector);
  benchmark::Shutdown();
  return 0;
}
