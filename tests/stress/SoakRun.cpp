// The soak: one terminal, shown on the (offscreen) screen, saves thousands of rolls in one process
// as a terminal does over weeks between restarts. Its heap must stay flat once its caches are
// warm: a terminal that keeps a little of every roll runs out of memory on the floor.
#include <malloc.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <cstdio>
#include <map>

#include "stress/Figures.h"
#include "stress/ProcessSupport.h"
#include "stress/Runs.h"
#include "stress/StressPlant.h"
#include "stress/TerminalDriver.h"

namespace kt::stress {

namespace {

// Memory is sampled this often.
constexpr int kSampleEvery = 250;
// Warm long before then: every cache of statements, translations, painted faces and SQLite's
// pages is full. From here on the heap must stay flat: a kiosk runs for months, and a growth that
// a short window hides (a few kilobytes a save) is tens of megabytes there.
constexpr int kJudgedFrom = 2000;
constexpr double kAllowedHeapGrowthMb = 2.0;

// VmRSS of this process in megabytes; 0 when /proc cannot tell.
double ResidentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

// The allocator's bytes in use, so a growth of the heap itself can be told from pages the
// allocator merely keeps.
double HeapInUseMb() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1024 * 1024);
}

struct Sample {
  double rss = 0, heap = 0;
};

}  // namespace

int RunSoak(const RunOptions& o) {
  WorkDir dir(o.workDir);
  PlantState before;
  if (!Prepare(dir, &before, o.inject)) return 2;
  const int saves = o.soakSaves;
  // The operations log of every save would bury the run's own lines.
  QLoggingCategory::setFilterRules(QStringLiteral("kt.*.info=false"));
  std::map<int, Sample> samples;
  DriverOptions d;
  d.database = dir.File(QStringLiteral("plant.db"));
  d.labels = dir.File(QStringLiteral("labels"));
  d.log = dir.File(QStringLiteral("terminals.log"));
  d.name = QStringLiteral("S1");
  d.saves = saves;
  d.maxAttempts = saves + saves / 10;
  d.shown = true;
  d.afterSave = [&samples, saves](int saved) {
    if (saved % kSampleEvery == 0 || saved == saves) samples[saved] = {ResidentMb(), HeapInUseMb()};
  };
  QElapsedTimer wall;
  wall.start();
  const int driven = RunTerminalDriver(d);
  const qint64 seconds = wall.elapsed() / 1000;
  const Figures f = Figures::Tally(ReadLog(d.log), before, InspectPlant(d.database), d.labels);
  std::printf("%s\n", qPrintable(f.Line(QStringLiteral("soak (%1 saves)").arg(saves))));
  QString curve;
  for (const auto& [saved, s] : samples)
    curve += QStringLiteral(" %1:%2/%3").arg(saved).arg(s.rss, 0, 'f', 1).arg(s.heap, 0, 'f', 1);
  const bool measured = samples.count(kJudgedFrom) && samples.count(saves) && saves > kJudgedFrom;
  const double growth = measured ? samples[saves].heap - samples[kJudgedFrom].heap : 0;
  const double rssGrowth = measured ? samples[saves].rss - samples[kJudgedFrom].rss : 0;
  std::printf(
      "soak: %lld s; resident/heap MB at saves%s; heap growth from save %d to %d: %.2f MB (at "
      "most %.0f), resident: %.1f MB\n",
      seconds, qPrintable(curve), kJudgedFrom, saves, growth, kAllowedHeapGrowthMb, rssGrowth);
  std::fflush(stdout);
  if (driven != 0 || !measured) return 2;
  const bool sound = f.lost == 0 && f.duplicate == 0 && f.refusedOther == 0 &&
                     f.refusedForLocking == 0 && f.partial == 0 &&
                     f.integrity == QLatin1String("ok") && f.committed == saves;
  return sound && growth <= kAllowedHeapGrowthMb ? 0 : 1;
}

}  // namespace kt::stress
