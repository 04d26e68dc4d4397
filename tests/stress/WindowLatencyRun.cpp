// The window-latency figures: how long the terminal's window keeps a touch waiting while its SQL
// Server is sick, with an operator working at it all along. Each row is one sickness of the
// stand-in server (tests/support/HungSqlServer.h, reached through FreeTDS), with the roll journal
// on or off: a fresh plant and terminal, shown, first walked to A-03's order while the embedded
// file answers (so the journal keeps its copies), then moved to the sick server; for the row's
// seconds an operator goes round the terminal's actions (stress/OperatorRounds.h) while a call is
// posted to the window's thread every 100 ms (gui/support/WindowPings.h). Printed per row: the
// calls' waits (median, 90th percentile, max), how many were posted and ran, the operator's touches
// and what came of them, the process's CPU time and the machine's load. The target is a max of at
// most 100 ms in every row; the run fails (1) when a row misses it, (2) when a row could not be
// set up.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMap>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "gui/support/HungServerLink.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/OperatorStep.h"
#include "gui/support/PlantFloor.h"
#include "gui/support/StateFolder.h"
#include "gui/support/WindowPings.h"
#include "stress/OperatorRounds.h"
#include "stress/OperatorSteps.h"
#include "stress/Runs.h"

namespace kt::stress {

namespace {

using test::PingSpread;
using test::StateFolder;
using test::WindowPings;

constexpr double kTargetMs = 100;

enum class Sickness { None, HungStatements, HungLogins, Slow, Flapping };

struct Row {
  const char* key;  // for --rows
  const char* what;
  Sickness sickness;
  bool journal;
};

const Row kRows[] = {
    {"healthy", "embedded file, healthy", Sickness::None, false},
    {"a-on", "(a) statements hang, live connection", Sickness::HungStatements, true},
    {"a-off", "(a) statements hang, live connection", Sickness::HungStatements, false},
    {"b-on", "(b) logins hang", Sickness::HungLogins, true},
    {"b-off", "(b) logins hang", Sickness::HungLogins, false},
    {"c-on", "(c) 4 s per statement", Sickness::Slow, true},
    {"c-off", "(c) 4 s per statement", Sickness::Slow, false},
    {"d-on", "(d) hang / answer flapping every 5 s", Sickness::Flapping, true},
    {"d-off", "(d) hang / answer flapping every 5 s", Sickness::Flapping, false},
};

struct RowResult {
  const Row* row = nullptr;
  PingSpread pings;
  OperatorTally op;
  double wallS = 0, cpuS = 0;
  QString loadBefore, loadAfter;
  QMap<QString, int> boxTexts;  // the boxes answered, by title and first line
};

QString LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// unixODBC goes on reading its driver list from the folder ODBCSYSINI named when the process
// first connected, as long as one of its connections lives on (one given up on a hung server
// may): every row reads the run's one list, which outlives them all, instead of its terminal's.
class DriverList {
 public:
  DriverList() {
    QFile drivers(dir_.filePath(QStringLiteral("odbcinst.ini")));
    if (drivers.open(QIODevice::WriteOnly)) drivers.write("[FreeTDS]\nDriver=libtdsodbc.so\n");
  }
  void Use() const { qputenv("ODBCSYSINI", QFile::encodeName(dir_.path())); }

 private:
  QTemporaryDir dir_;
};

// Turns the server from answering to hung and back every five seconds, from a thread of its own
// so the turns keep time while the window's thread is held.
class Flapper {
 public:
  Flapper(test::HungSqlServer& server, const QString& plant)
      : thread_([this, &server, plant] {
          bool answering = true;
          auto next = std::chrono::steady_clock::now();
          while (!stop_) {
            next += std::chrono::seconds(5);
            while (!stop_ && std::chrono::steady_clock::now() < next)
              std::this_thread::sleep_for(std::chrono::milliseconds(20));
            answering = !answering;
            server.AnswerFrom(answering ? plant : QString());
          }
        }) {}
  ~Flapper() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Makes the server sick as the row says and points the terminal at it; false when it could not.
bool MakeSick(const Row& row, test::PlantFloor& floor, test::HungSqlServer& server) {
  const QString plant = floor.DatabasePath();
  switch (row.sickness) {
    case Sickness::None:
      return true;
    case Sickness::HungStatements:
      return test::ConnectToHungServer(floor.Terminal(), server);
    case Sickness::HungLogins:
      server.SetLoginAnswered(false);
      return test::AimAtHungServer(floor.Terminal(), server);
    case Sickness::Slow:
    case Sickness::Flapping:
      server.AnswerFrom(plant);
      if (!test::ConnectToHungServer(floor.Terminal(), server)) return false;
      if (row.sickness == Sickness::Slow) server.SetAnswerDelay(4000);
      return true;
  }
  return false;
}

int Measure(const Row& row, int seconds, const DriverList& drivers, RowResult& result) {
  result.row = &row;
  StateFolder state;
  // Made before the floor and gone before it: a terminal never waits on a server that vanished
  // under it, its connections fail at once.
  auto server = std::make_unique<test::HungSqlServer>();
  test::PlantFloor floor({.ini = row.journal ? "[offline]\njournal = on\n" : "",
                          .pdfLabels = true,
                          .labelWaitSeconds = 0});
  // Yes to the pick's question (an order of another shift or nearly made); OK to the rest.
  test::MessageBoxGuard boxes(QMessageBox::Yes);
  drivers.Use();
  // The operations log of every touch and failure would bury the table; the boxes tell. Set
  // after the terminal is made, which sets the log's own rules.
  QLoggingCategory::setFilterRules(QStringLiteral("kt.*.info=false\nkt.*.warning=false"));
  if (!server->Listening() || !floor.Ready() || !floor.Op().WalkToOrder(1, "A-03", "1") ||
      !MakeSick(row, floor, *server)) {
    std::fprintf(stderr, "window-latency: %s: the terminal could not be set up: %s %s\n", row.key,
                 qPrintable(test::OperatorStep::TakeLastRefusal()),
                 qPrintable(floor.Terminal().Connector().LastError()));
    return 2;
  }
  test::LeaveAlone(floor.Window());
  std::unique_ptr<Flapper> flapper;
  if (row.sickness == Sickness::Flapping)
    flapper = std::make_unique<Flapper>(*server, floor.DatabasePath());
  result.loadBefore = LoadAverage();
  const double cpu = CpuSeconds();
  QElapsedTimer wall;
  wall.start();
  {
    WindowPings pings;
    OperatorRounds op(floor, boxes);
    op.WorkFor(seconds * 1000);
    result.pings = pings.Finish();
    result.op = op.Tally();
  }
  result.wallS = wall.elapsed() / 1000.0;
  result.cpuS = CpuSeconds() - cpu;
  result.loadAfter = LoadAverage();
  for (const test::SeenBox& box : boxes.Seen())
    ++result.boxTexts[box.title + QStringLiteral(": ") +
                      box.text.section(QLatin1Char('\n'), 0, 0).trimmed()];
  flapper.reset();
  server.reset();
  return 0;
}

QString Line(const RowResult& r) {
  const PingSpread& p = r.pings;
  const OperatorTally& o = r.op;
  return QStringLiteral(
             "| %1 | %2 | %3 | %4 | %5 | %6/%7 | %8 | %9 | %10 | %11 | %12 | %13 | %14 / %15 | "
             "%16 | %17 |")
      .arg(QLatin1String(r.row->what),
           r.row->journal ? QStringLiteral("on") : QStringLiteral("off"))
      .arg(p.median, 0, 'f', 1)
      .arg(p.p90, 0, 'f', 1)
      .arg(p.max, 0, 'f', 1)
      .arg(p.ran)
      .arg(p.posted)
      .arg(p.over100)
      .arg(o.touches)
      .arg(o.answered)
      .arg(o.boxes)
      .arg(o.refused + o.unanswered)
      .arg(o.labelled)
      .arg(r.wallS, 0, 'f', 1)
      .arg(r.cpuS, 0, 'f', 1)
      .arg(r.loadBefore + QStringLiteral(" → ") + r.loadAfter)
      .arg(p.max <= kTargetMs ? QStringLiteral("met") : QStringLiteral("missed"));
}

const char* kHeader =
    "| row | journal | median ms | p90 ms | max ms | calls ran/posted | calls > 100 ms | touches "
    "| answered | boxes | refused or unanswered | labelled | wall / CPU s | load (1, 5, 15 min) "
    "before → after | max ≤ 100 ms |\n"
    "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";

}  // namespace

int RunWindowLatency(const RunOptions& options) {
  const DriverList drivers;
  const QStringList wanted = options.rows.split(QLatin1Char(','), Qt::SkipEmptyParts);
  std::vector<RowResult> results;
  std::printf(
      "window-latency: %d s per row, a call posted every 100 ms; defaults of terminal.ini "
      "(query_timeout_s 15, login timeout 5 s)\n",
      options.seconds);
  std::fflush(stdout);
  for (const Row& row : kRows) {
    if (!wanted.isEmpty() && !wanted.contains(QLatin1String(row.key))) continue;
    RowResult r;
    if (Measure(row, options.seconds, drivers, r) != 0) return 2;
    for (const QString& why : r.op.refusals)
      std::printf("window-latency: %s: a touch refused: %s\n", row.key, qPrintable(why));
    for (auto it = r.boxTexts.cbegin(); it != r.boxTexts.cend(); ++it)
      std::printf("window-latency: %s: %d boxes \"%s\"\n", row.key, it.value(),
                  qPrintable(it.key()));
    std::printf("window-latency: %s %s; longest touch %.0f ms\n", row.key, qPrintable(Line(r)),
                r.op.longestMs);
    std::fflush(stdout);
    results.push_back(r);
  }
  if (results.empty()) {
    std::fprintf(stderr, "window-latency: no row is named %s\n", qPrintable(options.rows));
    return 2;
  }
  std::printf("\n%s", kHeader);
  bool met = true;
  for (const RowResult& r : results) {
    std::printf("%s\n", qPrintable(Line(r)));
    met = met && r.pings.max <= kTargetMs;
  }
  return met ? 0 : 1;
}

}  // namespace kt::stress
