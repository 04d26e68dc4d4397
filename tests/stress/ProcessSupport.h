#pragma once
// What the runs that start terminals as processes of their own share: the work folder, starting
// a terminal process, and watching the log the terminals append to.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "stress/StressPlant.h"

namespace kt::stress {

class WorkDir {
 public:
  explicit WorkDir(const QString& dir);
  QString File(const QString& name) const;

 private:
  std::unique_ptr<QTemporaryDir> temp_;
  QString path_;
};

// `kt-stress terminal` on dir's plant.db, labels/ and terminals.log, with `extra` arguments and,
// when `stateDir` is given, that folder as its state folder (the roll journal's place).
std::unique_ptr<QProcess> StartTerminal(const WorkDir& dir, const QString& name, int saves,
                                        int maxAttempts, const QStringList& extra = {},
                                        const QString& stateDir = {});
void KillTerminal(QProcess& terminal);

// A fresh stress plant (with the fault `inject` built in, if any) and its state before the run.
bool Prepare(const WorkDir& dir, PlantState* before, const QString& inject = {});

// Reads the lines the terminals append to the log, from where it last stopped.
class LogWatcher {
 public:
  explicit LogWatcher(QString path) : path_(std::move(path)) {}
  // Polls until a new line satisfies `match` (every line up to it is handed to `match`) or
  // `timeoutMs` passes. The lines after it stay for the next look.
  bool WaitFor(const std::function<bool(const LogLine&)>& match, int timeoutMs);
  // Takes the lines not looked at yet.
  QList<LogLine> NewLines();

 private:
  void ReadMore();

  QString path_;
  qint64 offset_ = 0;
  QByteArray partial_;
  QList<LogLine> pending_;
};

}  // namespace kt::stress
