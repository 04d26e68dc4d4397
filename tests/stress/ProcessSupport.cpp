/*
 * Sets up the work folder, starts terminal processes of this same executable in its terminal mode,
 * kills them with SIGKILL, builds a fresh stress plant and follows the log the terminals append
 * to. WorkDir supplies every path, and StartTerminal hands the child plant.db, labels/ and
 * terminals.log from it. LogWatcher keeps a byte offset and any unfinished tail, so each look
 * reads only what was appended since the last one. WaitFor consumes pending lines up to its match,
 * and NewLines takes whatever is left.
 */
#include "stress/ProcessSupport.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace kt::stress {

WorkDir::WorkDir(const QString& dir) {
  // With no folder given, a temporary one owned by temp_ is used and goes when the WorkDir does.
  if (dir.isEmpty()) {
    temp_ = std::make_unique<QTemporaryDir>();
    path_ = temp_->path();
  } else {
    path_ = QDir(dir).absolutePath();
    QDir().mkpath(path_);
  }
}

QString WorkDir::File(const QString& name) const { return QDir(path_).filePath(name); }

std::unique_ptr<QProcess> StartTerminal(const WorkDir& dir, const QString& name, int saves,
                                        int maxAttempts, const QStringList& extra,
                                        const QString& stateDir) {
  auto p = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // The operations log of every save would bury the runs' own lines.
  env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kt.*.info=false"));
  // Without stateDir the child keeps whatever STATE_DIRECTORY the system environment holds.
  if (!stateDir.isEmpty()) env.insert(QStringLiteral("STATE_DIRECTORY"), stateDir);
  p->setProcessEnvironment(env);
  p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p->start(QCoreApplication::applicationFilePath(),
           QStringList{QStringLiteral("terminal"), QStringLiteral("--db"),
                       dir.File(QStringLiteral("plant.db")), QStringLiteral("--labels"),
                       dir.File(QStringLiteral("labels")), QStringLiteral("--log"),
                       dir.File(QStringLiteral("terminals.log")), QStringLiteral("--name"), name,
                       QStringLiteral("--saves"), QString::number(saves),
                       QStringLiteral("--max-attempts"), QString::number(maxAttempts)} +
               extra);
  p->waitForStarted();
  return p;
}

void KillTerminal(QProcess& terminal) {
  // A terminal that ended by itself has no process id left: kill(0) would hit our own group.
  const pid_t pid = static_cast<pid_t>(terminal.processId());
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  // Waits up to 10 s so the killed process has ended before the caller reads the log or starts the
  // next terminal.
  terminal.waitForFinished(10000);
}

bool Prepare(const WorkDir& dir, PlantState* before, const QString& inject) {
  QString error;
  QDir().mkpath(dir.File(QStringLiteral("labels")));
  if (!CreateStressPlant(dir.File(QStringLiteral("plant.db")), &error, inject)) {
    std::fprintf(stderr, "stress plant: %s\n", qPrintable(error));
    return false;
  }
  *before = InspectPlant(dir.File(QStringLiteral("plant.db")));
  // before is filled even when the plant cannot be read; false then stops the run.
  return before->readable;
}

void LogWatcher::ReadMore() {
  QFile f(path_);
  // Before any terminal has written, the file may not exist; nothing is read and the offset stays
  // put.
  if (!f.open(QIODevice::ReadOnly) || !f.seek(offset_)) return;
  const QByteArray more = f.readAll();
  offset_ += more.size();
  partial_ += more;
  int end;
  // Only complete lines are split. A line still missing its newline waits in partial_ for the
  // rest, and a line without exactly three space-separated fields is dropped.
  while ((end = static_cast<int>(partial_.indexOf('\n'))) >= 0) {
    const QList<QByteArray> parts = partial_.left(end).split(' ');
    partial_.remove(0, end + 1);
    if (parts.size() == 3)
      pending_.push_back(
          {QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2])});
  }
}

QList<LogLine> LogWatcher::NewLines() {
  ReadMore();
  QList<LogLine> lines;
  lines.swap(pending_);
  return lines;
}

bool LogWatcher::WaitFor(const std::function<bool(const LogLine&)>& match, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired()) {
    ReadMore();
    while (!pending_.isEmpty()) {
      const LogLine line = pending_.takeFirst();
      // Lines that do not match are consumed and never seen again by NewLines.
      if (match(line)) return true;
    }
    QThread::usleep(300);
  }
  return false;
}

}  // namespace kt::stress
