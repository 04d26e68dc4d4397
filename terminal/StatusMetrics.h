#pragma once
// The terminal's state for the plant's monitoring: a file in Prometheus' text format that
// node-exporter's textfile collector reads (Debian's prometheus-node-exporter reads
// /var/lib/prometheus/node-exporter/*.prom). Every sample carries the terminal's address, so one
// alert rule covers the whole floor.

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "base/Result.h"

namespace kt {

class TerminalStatus;

// The whole file: each metric with its HELP and TYPE lines. `up` is 0 only in the last file a
// terminal writes as it stops.
QString MetricsText(const TerminalStatus& status, const QString& localIp, bool up = true);

// Writes the file anew whenever the state changes, but at most once per interval: a change
// inside the interval is written when it ends. Each write goes to a file beside it first and is
// renamed over it, so the collector never reads half a file.
class MetricsFile : public QObject {
 public:
  static constexpr int kDefaultIntervalMs = 10000;

  MetricsFile(QString path, const TerminalStatus& status, QString localIp,
              int intervalMs = kDefaultIntervalMs, QObject* parent = nullptr);

  // The state changed: written now, or when the interval since the last write has passed.
  void Changed();
  // The terminal stops: the last file says so (knit_terminal_up 0), at once.
  void WriteStopped();
  const QString& Path() const { return path_; }

 private:
  void WriteNow(bool up = true);

  QString path_;
  const TerminalStatus& status_;
  QString localIp_;
  int intervalMs_;
  QElapsedTimer sinceWrite_;
  QTimer pending_;
  bool failureLogged_ = false;
};

// Writes `text` to `path` through a temporary file in the same folder and a rename.
Status WriteFileAtomically(const QString& path, const QByteArray& text);

}  // namespace kt
