// The runs that start terminals as processes of their own: the kill loop and two terminals on one
// database file.
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>

#include "stress/Figures.h"
#include "stress/Runs.h"
#include "stress/StressPlant.h"

namespace kt::stress {

namespace {

class WorkDir {
 public:
  explicit WorkDir(const QString& dir) {
    if (dir.isEmpty()) {
      temp_ = std::make_unique<QTemporaryDir>();
      path_ = temp_->path();
    } else {
      path_ = QDir(dir).absolutePath();
      QDir().mkpath(path_);
    }
  }
  QString File(const QString& name) const { return QDir(path_).filePath(name); }

 private:
  std::unique_ptr<QTemporaryDir> temp_;
  QString path_;
};

std::unique_ptr<QProcess> StartTerminal(const WorkDir& dir, const QString& name, int saves,
                                        int maxAttempts) {
  auto p = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p->setProcessEnvironment(env);
  p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p->start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("terminal"), QStringLiteral("--db"), dir.File(QStringLiteral("plant.db")),
       QStringLiteral("--labels"), dir.File(QStringLiteral("labels")), QStringLiteral("--log"),
       dir.File(QStringLiteral("terminals.log")), QStringLiteral("--name"), name,
       QStringLiteral("--saves"), QString::number(saves), QStringLiteral("--max-attempts"),
       QString::number(maxAttempts)});
  p->waitForStarted();
  return p;
}

bool Prepare(const WorkDir& dir, PlantState* before) {
  QString error;
  QDir().mkpath(dir.File(QStringLiteral("labels")));
  if (!CreateStressPlant(dir.File(QStringLiteral("plant.db")), &error)) {
    std::fprintf(stderr, "stress plant: %s\n", qPrintable(error));
    return false;
  }
  *before = InspectPlant(dir.File(QStringLiteral("plant.db")));
  return before->readable;
}

int Report(const QString& run, const Figures& f, bool targetMet) {
  std::printf("%s\n", qPrintable(f.Line(run)));
  std::fflush(stdout);
  return targetMet ? 0 : 1;
}

bool Sound(const Figures& f) {
  return f.lost == 0 && f.duplicate == 0 && f.refusedForLocking == 0 && f.partial == 0 &&
         f.integrity == QLatin1String("ok");
}

}  // namespace

int RunKillLoop(const RunOptions& o) {
  WorkDir dir(o.workDir);
  PlantState before;
  if (!Prepare(dir, &before)) return 2;
  QRandomGenerator random(o.seed);
  for (int k = 0; k < o.kills; ++k) {
    std::unique_ptr<QProcess> terminal =
        StartTerminal(dir, QStringLiteral("K%1").arg(k), 100000, 100000);
    QThread::msleep(random.bounded(o.minKillMs, o.maxKillMs + 1));
    ::kill(static_cast<pid_t>(terminal->processId()), SIGKILL);
    terminal->waitForFinished(10000);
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
  return Report(QStringLiteral("kill-loop (%1 kills)").arg(o.kills), f, Sound(f) && lastSaved);
}

int RunTwoTerminals(const RunOptions& o) {
  WorkDir dir(o.workDir);
  PlantState before;
  if (!Prepare(dir, &before)) return 2;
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
