// The runs that start terminals as processes of their own: the kill loop and two terminals on one
// database file.
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <memory>

#include "stress/Figures.h"
#include "stress/ProcessSupport.h"
#include "stress/Runs.h"
#include "stress/StressPlant.h"

namespace kt::stress {

namespace {

int Report(const QString& run, const Figures& f, bool targetMet) {
  std::printf("%s\n", qPrintable(f.Line(run)));
  std::fflush(stdout);
  return targetMet ? 0 : 1;
}

bool Sound(const Figures& f) {
  return f.lost == 0 && f.duplicate == 0 && f.refusedForLocking == 0 && f.refusedOther == 0 &&
         f.partial == 0 && f.integrity == QLatin1String("ok");
}

}  // namespace

int RunKillLoop(const RunOptions& o) {
  WorkDir dir(o.workDir);
  PlantState before;
  if (!Prepare(dir, &before, o.inject)) return 2;
  QRandomGenerator random(o.seed);
  LogWatcher watcher(dir.File(QStringLiteral("terminals.log")));
  int inSave = 0, inSaveCommitted = 0;
  for (int k = 0; k < o.kills; ++k) {
    const QString name = QStringLiteral("K%1").arg(k);
    std::unique_ptr<QProcess> terminal = StartTerminal(dir, name, 100000, 100000);
    // Every other kill is aimed at a save: a few milliseconds after the terminal said it presses
    // BTNSAVE, while the transaction runs. The others land anywhere from start-up on.
    const bool aimed = o.aim && k % 2 == 0;
    bool found = false;
    QString lastTry;
    if (aimed) {
      const int nth = static_cast<int>(random.bounded(1, 20));
      int tries = 0;
      found = watcher.WaitFor(
          [&](const LogLine& l) {
            if (l.terminal != name || l.event != QLatin1String("try")) return false;
            lastTry = l.roll;
            return ++tries == nth;
          },
          30000);
      QThread::usleep(random.bounded(0, 12000));
    } else {
      QThread::msleep(random.bounded(o.minKillMs, o.maxKillMs + 1));
    }
    KillTerminal(*terminal);
    // Killed inside a save when the last thing it said was the press.
    QString last;
    for (const LogLine& l : watcher.NewLines()) {
      if (l.terminal != name) continue;
      last = l.event;
      if (l.event == QLatin1String("try")) lastTry = l.roll;
    }
    if (aimed && found && (last.isEmpty() || last == QLatin1String("try"))) {
      ++inSave;
      if (InspectPlant(dir.File(QStringLiteral("plant.db"))).rolls.contains(lastTry))
        ++inSaveCommitted;
    }
  }
  // After the last kill a terminal still starts on the same file and saves.
  std::unique_ptr<QProcess> last = StartTerminal(dir, QStringLiteral("after"), 10, 30);
  last->waitForFinished(120000);
  const bool lastSaved = last->exitStatus() == QProcess::NormalExit && last->exitCode() == 0;
  const Figures f = Figures::Tally(ReadLog(dir.File(QStringLiteral("terminals.log"))), before,
                                   InspectPlant(dir.File(QStringLiteral("plant.db"))),
                                   dir.File(QStringLiteral("labels")));
  if (!lastSaved)
    std::fprintf(stderr, "kill-loop: the terminal after the last kill did not save\n");
  const int status =
      Report(QStringLiteral("kill-loop (%1 kills, %2 inside a save, %3 of them committed)")
                 .arg(o.kills)
                 .arg(inSave)
                 .arg(inSaveCommitted),
             f, Sound(f) && lastSaved);
  if (status == 0 && o.aim && inSave == 0) {
    // A loop whose kills all fell between saves has not tested what it is for.
    std::fprintf(stderr, "kill-loop: no kill landed inside a save\n");
    return 2;
  }
  return status;
}

int RunTwoTerminals(const RunOptions& o) {
  WorkDir dir(o.workDir);
  PlantState before;
  if (!Prepare(dir, &before, o.inject)) return 2;
  // An operator whose number another terminal took picks the order again: up to three presses
  // per roll.
  std::unique_ptr<QProcess> a = StartTerminal(dir, QStringLiteral("T1"), o.saves, 3 * o.saves);
  std::unique_ptr<QProcess> b = StartTerminal(dir, QStringLiteral("T2"), o.saves, 3 * o.saves);
  a->waitForFinished(-1);
  b->waitForFinished(-1);
  const Figures f = Figures::Tally(ReadLog(dir.File(QStringLiteral("terminals.log"))), before,
                                   InspectPlant(dir.File(QStringLiteral("plant.db"))),
                                   dir.File(QStringLiteral("labels")));
  return Report(QStringLiteral("two-terminals (2 x %1 saves)").arg(o.saves), f,
                Sound(f) && f.committed == 2 * o.saves && f.withoutLabel == 0);
}

}  // namespace kt::stress
