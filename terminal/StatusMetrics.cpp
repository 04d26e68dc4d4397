#include "terminal/StatusMetrics.h"

#include <QSaveFile>

#include "base/OperationsLog.h"
#include "terminal/TerminalStatus.h"

namespace kt {

namespace {

// A label value with backslash, quote and line feed escaped as the text format wants them.
QString LabelValue(const QString& value) {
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

class Writer {
 public:
  explicit Writer(QString labels) : labels_(std::move(labels)) {}
  void Metric(const char* name, const char* type, const char* help) {
    text_ += QStringLiteral("# HELP %1 %2\n# TYPE %1 %3\n")
                 .arg(QLatin1String(name), QLatin1String(help), QLatin1String(type));
    name_ = QLatin1String(name);
  }
  void Sample(const QString& value, const QString& extraLabel = {}) {
    text_ += name_ + QLatin1Char('{') + labels_ +
             (extraLabel.isEmpty() ? QString() : QLatin1Char(',') + extraLabel) +
             QStringLiteral("} ") + value + QLatin1Char('\n');
  }
  void Sample(qint64 value) { Sample(QString::number(value)); }
  const QString& Text() const { return text_; }

 private:
  QString labels_, name_, text_;
};

}  // namespace

QString MetricsText(const TerminalStatus& status, const QString& localIp, bool up) {
  Writer w(QStringLiteral("local_ip=\"%1\"").arg(LabelValue(localIp)));
  w.Metric("knit_terminal_up", "gauge", "1 while the terminal runs, 0 once it stopped cleanly.");
  w.Sample(up ? 1 : 0);
  w.Metric("knit_terminal_database_online", "gauge",
           "1 while the terminal reaches its database, 0 while it works offline.");
  w.Sample(status.DatabaseOnline() ? 1 : 0);
  w.Metric("knit_terminal_rolls_waiting", "gauge",
           "Rolls kept in the terminal's journal, not yet in the database.");
  w.Sample(status.RollsWaiting());
  w.Metric("knit_terminal_labels_to_replace", "gauge",
           "Labels of renumbered rolls still to be printed anew.");
  w.Sample(status.LabelsToReplace());
  w.Metric("knit_terminal_scale_state", "gauge", "1 for the scale's current state.");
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
  w.Metric("knit_terminal_last_save_timestamp_seconds", "gauge",
           "When the last roll was saved, in seconds since the epoch; 0 before the first.");
  w.Sample(status.LastSaveAt().isValid() ? status.LastSaveAt().toSecsSinceEpoch() : 0);
  return w.Text();
}

Status WriteFileAtomically(const QString& path, const QByteArray& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return Status::Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
  // Read by node-exporter's own user: the state of a terminal is no secret.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::ReadOther);
  if (file.write(text) != text.size() || !file.commit())
    return Status::Failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
  return Status::Ok();
}

MetricsFile::MetricsFile(QString path, const TerminalStatus& status, QString localIp,
                         int intervalMs, QObject* parent)
    : QObject(parent),
      path_(std::move(path)),
      status_(status),
      localIp_(std::move(localIp)),
      intervalMs_(intervalMs) {
  pending_.setSingleShot(true);
  connect(&pending_, &QTimer::timeout, this, [this] { WriteNow(); });
  WriteNow();
}

void MetricsFile::Changed() {
  if (pending_.isActive()) return;
  const qint64 wait = intervalMs_ - sinceWrite_.elapsed();
  if (wait <= 0)
    WriteNow();
  else
    pending_.start(int(wait));
}

void MetricsFile::WriteStopped() {
  pending_.stop();
  WriteNow(false);
}

void MetricsFile::WriteNow(bool up) {
  sinceWrite_.start();
  const Status written = WriteFileAtomically(path_, MetricsText(status_, localIp_, up).toUtf8());
  // One line per run of failures, not one every ten seconds.
  if (!written && !failureLogged_) LogMetricsWriteFailed(written.error());
  if (written)
    failureLogged_ = false;
  else
    failureLogged_ = true;
}

}  // namespace kt
