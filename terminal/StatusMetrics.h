#pragma once
// The terminal's state for the plant's monitoring: a file in Prometheus' text format that
// node-exporter's textfile collector reads (Debian's prometheus-node-exporter reads
// /var/lib/prometheus/node-exporter/*.prom). Every sample carries the terminal's address, so one
// alert rule covers the whole floor.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "base/Result.h"

namespace kt {

class TerminalStatus;

// What a run of the terminal says of itself beside its state.
struct MetricsIdentity {
  QString localIp;
  qint64 startTime = 0;  // when this run began, seconds since the epoch
  QString version;       // the program's version
};

// The whole file: each metric with its HELP and TYPE lines. `up` is 0 only in the last file a
// terminal writes as it stops.
QString MetricsText(const TerminalStatus& status, const MetricsIdentity& identity, bool up = true);

// Writes the file anew whenever the state changes, but at most once per interval: a change
// inside the interval is written when it ends. Nothing changing, it is written again every
// heartbeat all the same, so the file's age (node-exporter's node_textfile_mtime_seconds) tells
// an idle terminal from one that is gone: a killed or hung terminal leaves a file that only ages.
// Each write goes to a file beside it first and is renamed over it, so the collector never reads
// half a file.
class MetricsFile : public QObject {
 public:
  static constexpr int kDefaultIntervalMs = 10000;
  // Well inside the 60 s after which the README's rule calls a terminal down.
  static constexpr int kDefaultHeartbeatMs = 10000;

  MetricsFile(QString path, const TerminalStatus& status, MetricsIdentity identity,
              int intervalMs = kDefaultIntervalMs, int heartbeatMs = kDefaultHeartbeatMs,
              QObject* parent = nullptr);

  // The state changed: written now, or when the interval since the last write has passed.
  void Changed();
  // The terminal stops: the last file says so (knit_terminal_up 0), at once, and no heartbeat
  // follows it.
  void WriteStopped();
  const QString& Path() const { return path_; }
  // Milliseconds until the heartbeat writes the file again; -1 once stopped.
  int NextHeartbeatMs() const { return heartbeat_.isActive() ? heartbeat_.remainingTime() : -1; }

 private:
  void WriteNow(bool up = true);

  QString path_;
  const TerminalStatus& status_;
  MetricsIdentity identity_;
  int intervalMs_;
  QElapsedTimer sinceWrite_;
  QTimer pending_;
  QTimer heartbeat_;
  bool failureLogged_ = false;
};

// Writes `text` to `path` through a temporary file in the same folder and a rename. Only a
// regular file is replaced, or nothing: a device, FIFO, folder or socket at the path, or a
// symbolic link that leads out of the path's folder (the terminal may run as root), is left as it
// is and the write fails saying what is there.
Status WriteFileAtomically(const QString& path, const QByteArray& text);

// Why nothing may be written at `path` (see WriteFileAtomically); empty when it may.
QString MetricsPathProblem(const QString& path);

}  // namespace kt
