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
  int inSave = 0, inSaveCommitted = 0, inTransaction = 0, inTransactionCommitted = 0;
  for (int k = 0; k < o.kills; ++k) {
    const QString name = QStringLiteral("K%1").arg(k);
    // Every other kill is aimed, by turns: inside the roll's transaction (after its INSERT, before
    // its COMMIT, which the plant's trigger holds open 1 to 20 ms in this terminal), and a few
    // milliseconds after the press of BTNSAVE (the rest of the save, up to its label). The others
    // land anywhere from start-up on.
    const bool aimed = o.aim && k % 2 == 0;
    const bool atTransaction = aimed && (k / 2) % 2 == 0;
    std::unique_ptr<QProcess> terminal = StartTerminal(
        dir, name, 100000, 100000,
        atTransaction ? QStringList{QStringLiteral("--pause-in-transaction"), QStringLiteral("20")}
                      : QStringList{});
    bool found = false;
    QString lastTry;
    if (aimed) {
      const QLatin1String aimAt(atTransaction ? "insert" : "try");
      const int nth = static_cast<int>(random.bounded(1, 20));
      int seen = 0;
      found = watcher.WaitFor(
          [&](const LogLine& l) {
            if (l.terminal != name) return false;
            if (l.event == QLatin1String("try")) lastTry = l.roll;
            return l.event == aimAt && ++seen == nth;
          },
          30000);
      QThread::usleep(random.bounded(0, atTransaction ? 3000 : 12000));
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
    if (aimed && found &&
        (last.isEmpty() || last == QLatin1String("try") || last == QLatin1String("insert"))) {
      const bool committed =
          InspectPlant(dir.File(QStringLiteral("plant.db"))).rolls.contains(lastTry);
      ++(atTransaction ? inTransaction : inSave);
      if (committed) ++(atTransaction ? inTransactionCommitted : inSaveCommitted);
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
      Report(QStringLiteral("kill-loop (%1 kills: %2 inside a roll's transaction, %3 of them "
                            "after its commit; %4 after the press of BTNSAVE, %5 of them after "
                            "the commit)")
                 .arg(o.kills)
                 .arg(inTransaction)
                 .arg(inTransactionCommitted)
                 .arg(inSave)
                 .arg(inSaveCommitted),
             f, Sound(f) && lastSaved);
  // A loop whose kills all fell between transactions has not tested what it is for.
  if (status == 0 && inTransaction - inTransactionCommitted == 0) {
    std::fprintf(stderr, "kill-loop: no kill landed inside a transaction before its commit\n");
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
