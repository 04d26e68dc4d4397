#pragma once
// A stop asked for from outside (SIGTERM from `systemctl stop` or an upgrade's restart, SIGINT,
// SIGHUP) handed to the event loop: the handler only writes the signal's number into a pipe, and
// the loop reads it between two handlers, so no statement is cut half-way and the program ends
// through its ordinary exit (journal closed, scale port and its lock file released).

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace kt {

class StopSignals : public QObject {
  Q_OBJECT

 public:
  explicit StopSignals(QObject* parent = nullptr);
  ~StopSignals() override;

  // "SIGTERM", "SIGINT", "SIGHUP".
  static QString NameOf(int signal);

 signals:
  void stopRequested(int signal);

 private:
  void Read();

  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace kt
