/*
 * Builds a metrics text from the terminal's status and keeps it written to one file. MetricsText
 * fills a Writer metric by metric, every sample carrying the local_ip label. WriteFileAtomically
 * first asks MetricsPathProblem whether the path, or any link it leads through, may be replaced,
 * then writes through QSaveFile. MetricsFile decides when to write: Changed writes at once or arms
 * the single-shot pending_ timer, every WriteNow restarts both the interval clock and the
 * heartbeat, and WriteStopped writes a last file with up 0 and stops the heartbeat.
 */
#include "terminal/StatusMetrics.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "base/OperationsLog.h"
#include "terminal/TerminalStatus.h"

namespace kt {

namespace {

// A label value with backslash, quote and line feed escaped as the text format wants them.
QString LabelValue(const QString& value) {
  // Each character is checked on its own, so a value a"b comes out as a\"b and a line feed as the
  // two characters \n.
  QString out;
  for (QChar c : value) {
    if (c == QLatin1Char('\\'))
      out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('"'))
      out += QStringLiteral("\\\"");
    else if (c == QLatin1Char('\n'))
      out += QStringLiteral("\\n");
    else
      out += c;
  }
  return out;
}

// Metric appends the HELP and TYPE lines and remembers the name. Each Sample after it writes that
// name, so a Sample must follow its Metric. labels_ comes first in every sample's braces.
class Writer {
 public:
  explicit Writer(QString labels) : labels_(std::move(labels)) {}
  void Metric(const char* name, const char* type, const char* help) {
    text_ += QStringLiteral("# HELP %1 %2\n# TYPE %1 %3\n")
                 .arg(QLatin1String(name), QLatin1String(help), QLatin1String(type));
    name_ = QLatin1String(name);
  }
  void Sample(const QString& value, const QString& extraLabel = {}) {
    // An extra label follows after a comma, e.g. name{local_ip="x",state="stable"} 1.
    text_ += name_ + QLatin1Char('{') + labels_ +
             (extraLabel.isEmpty() ? QString() : QLatin1Char(',') + extraLabel) +
             QStringLiteral("} ") + value + QLatin1Char('\n');
  }
  void Sample(qint64 value) { Sample(QString::number(value)); }
  const QString& Text() const { return text_; }

 private:
  QString labels_, name_, text_;
};

// What lies at a path, in the words of a warning.
QString KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
  if (S_ISCHR(mode)) return QStringLiteral("a character device");
  if (S_ISBLK(mode)) return QStringLiteral("a block device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
  return QStringLiteral("a regular file");
}

// Resolving the folder canonically makes two spellings of the same folder compare equal. When the
// folder does not exist, canonicalFilePath is empty and the absolute path is used instead.
QString FolderOf(const QString& path) {
  const QFileInfo info(path);
  const QString canonical = QFileInfo(info.absolutePath()).canonicalFilePath();
  return canonical.isEmpty() ? info.absolutePath() : canonical;
}

}  // namespace

QString MetricsPathProblem(const QString& path) {
  const QString folder = FolderOf(path);
  QString at = path;
  // QSaveFile writes through a chain of links to its end: every link must stay in the folder.
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    // Anything else the write itself finds and names (a folder missing, no permission).
    if (::lstat(QFile::encodeName(at).constData(), &st) != 0) return QString();
    if (S_ISREG(st.st_mode)) return QString();
    // The message names the hop only when it is not the path itself.
    if (!S_ISLNK(st.st_mode))
      return at == path ? QStringLiteral("%1 is %2, not a regular file; left as it is")
                              .arg(path, KindOf(st.st_mode))
                        : QStringLiteral("%1 leads to %2 (%3), not a regular file; left as it is")
                              .arg(path, at, KindOf(st.st_mode));
    // symLinkTarget gives an absolute path, so a relative target is already resolved against the
    // link's folder.
    const QString target = QFileInfo(at).symLinkTarget();
    if (FolderOf(target) != folder)
      return QStringLiteral("%1 is a symbolic link to %2, outside its folder; left as it is")
          .arg(path, target);
    at = target;
  }
  return QStringLiteral("%1: too many symbolic links; left as it is").arg(path);
}

QString MetricsText(const TerminalStatus& status, const MetricsIdentity& identity, bool up) {
  const QString ip = QStringLiteral("local_ip=\"%1\"").arg(LabelValue(identity.localIp));
  Writer w(ip);
  w.Metric("knit_terminal_up", "gauge", "1 while the terminal runs, 0 once it stopped cleanly.");
  w.Sample(up ? 1 : 0);
  w.Metric("knit_terminal_start_time_seconds", "gauge",
           "When this run of the terminal began, in seconds since the epoch.");
  w.Sample(identity.startTime);
  w.Metric("knit_terminal_build_info", "gauge", "1, labelled with the terminal's version.");
  w.Sample(QStringLiteral("1"), QStringLiteral("version=\"%1\"").arg(LabelValue(identity.version)));
  w.Metric("knit_terminal_database_online", "gauge",
           "1 while the terminal's database answers (its idle probe, or the last statement), "
           "0 while it does not.");
  w.Sample(status.DatabaseOnline() ? 1 : 0);
  w.Metric("knit_terminal_rolls_waiting", "gauge",
           "Rolls kept in the terminal's journal, not yet in the database.");
  w.Sample(status.RollsWaiting());
  w.Metric("knit_terminal_rolls_not_kept", "gauge",
           "Rolls of a lost journal, labelled but in no database, of a job date not yet over, "
           "that are not booked yet.");
  w.Sample(status.RollsNotKept());
  w.Metric("knit_terminal_labels_to_replace", "gauge",
           "Labels of renumbered rolls still to be printed anew.");
  w.Sample(status.LabelsToReplace());
  w.Metric("knit_terminal_scale_state", "gauge", "1 for the scale's current state.");
  // One sample per state, the current one 1 and the other three 0, e.g. Moving gives
  // state="moving" 1.
  for (ScaleState s :
       {ScaleState::Stable, ScaleState::Moving, ScaleState::Silent, ScaleState::Disconnected})
    w.Sample(status.Scale() == s ? QStringLiteral("1") : QStringLiteral("0"),
             QStringLiteral("state=\"%1\"").arg(ScaleStateName(s)));
  w.Metric("knit_terminal_rolls_saved_total", "counter",
           "Rolls saved since the terminal started, stored or kept in its journal.");
  w.Sample(status.RollsSaved());
  w.Metric("knit_terminal_save_failures_total", "counter",
           "Saves that failed since the terminal started (the operator was told to try again).");
  w.Sample(status.SaveFailures());
  w.Metric("knit_terminal_label_failures_total", "counter",
           "Labels that did not print since the terminal started.");
  w.Sample(status.LabelFailures());
  w.Metric("knit_terminal_last_save_timestamp_seconds", "gauge",
           "When the last roll was saved, in seconds since the epoch; 0 before the first.");
  // An invalid last save time is written as 0.
  w.Sample(status.LastSaveAt().isValid() ? status.LastSaveAt().toSecsSinceEpoch() : 0);
  return w.Text();
}

Status WriteFileAtomically(const QString& path, const QByteArray& text) {
  // Checked before QSaveFile is opened, so nothing is created at a refused path.
  if (const QString problem = MetricsPathProblem(path); !problem.isEmpty())
    return Status::Failure(problem);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return Status::Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
  // Read by node-exporter's own user: the state of a terminal is no secret.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther);
  // A short write or a failed commit fails the call. QSaveFile discards an uncommitted temporary
  // file when it is destroyed, so the old file stays.
  if (file.write(text) != text.size() || !file.commit())
    return Status::Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
  return Status::Ok();
}

MetricsFile::MetricsFile(QString path, const TerminalStatus& status, MetricsIdentity identity,
                         int intervalMs, int heartbeatMs, QObject* parent)
    : QObject(parent),
      path_(std::move(path)),
      status_(status),
      identity_(std::move(identity)),
      intervalMs_(intervalMs) {
  pending_.setSingleShot(true);
  connect(&pending_, &QTimer::timeout, this, [this] { WriteNow(); });
  heartbeat_.setInterval(heartbeatMs);
  connect(&heartbeat_, &QTimer::timeout, this, [this] { WriteNow(); });
  // Writing in the constructor creates the file at once and starts sinceWrite_ and the heartbeat.
  WriteNow();
}

void MetricsFile::Changed() {
  // An armed pending write reads the status when it fires, so it also carries this change.
  if (pending_.isActive()) return;
  // E.g. interval 10000 ms with 3000 ms since the last write gives a wait of 7000 ms; 12000 ms
  // since gives a negative wait and an immediate write.
  const qint64 wait = intervalMs_ - sinceWrite_.elapsed();
  if (wait <= 0)
    WriteNow();
  else
    pending_.start(int(wait));
}

void MetricsFile::WriteStopped() {
  // Stopped first, so no up-1 file can follow the last one.
  pending_.stop();
  WriteNow(false);
  // Stopped after WriteNow, because WriteNow restarts it.
  heartbeat_.stop();
}

void MetricsFile::WriteNow(bool up) {
  sinceWrite_.start();
  // Counted from the last write, whatever caused it.
  heartbeat_.start();
  const Status written = WriteFileAtomically(path_, MetricsText(status_, identity_, up).toUtf8());
  // One line per run of failures, not one every ten seconds.
  if (!written && !failureLogged_) LogMetricsWriteFailed(written.error());
  // Success clears the flag, so the next failure is logged again.
  if (written)
    failureLogged_ = false;
  else
    failureLogged_ = true;
}

}  // namespace kt
