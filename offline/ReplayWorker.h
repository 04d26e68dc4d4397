#pragma once
// The outage probe and the replay, away from the window: a worker on a thread of its own with its
// own connections to the database and its own handle on the journal file. Asking a hung server
// whether it answers waits up to the login limit and the probe's own short statement limit
// (kProbeQueryTimeoutSeconds); the window goes on answering touches meanwhile and learns the
// outcome through `probed`.

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <memory>

#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "offline/JournalReplay.h"

namespace kt {

class RollJournal;
struct JournalGeneration;

struct ProbeOutcome {
  bool answers = false;  // the database answered the probe
  ReplayOutcome replay;  // what the replay sent, when it answered
  QString journalError;  // the journal could not be opened or tidied on the worker's side
};

class ReplayWorker : public QObject {
  Q_OBJECT

 public:
  // `generation`: the window's handle's on the same journal, so that the replay's marks count
  // as the terminal's own writes (JournalGeneration).
  ReplayWorker(QString journalPath, int keepDays, std::shared_ptr<JournalGeneration> generation);
  ~ReplayWorker() override;

  // Asks the database at `target` whether it answers; when it does and `replay` is set, sends the
  // journal's unsent rolls and drops sent rolls older than keep_days. Runs on the worker's thread.
  void Probe(const DbTarget& target, const QDateTime& now, bool replay);

 signals:
  void probed(const kt::ProbeOutcome& outcome);

 private:
  QString journalPath_;
  int keepDays_;
  std::shared_ptr<JournalGeneration> generation_;
  DbConnector probe_;      // asks whether a SQL Server answers, with the probe's limit
  DbConnector connector_;  // the replay's, with the site's statement limit
  DbRecordset rs_;
  std::unique_ptr<RollJournal> journal_;  // opened on the worker's thread, at the first replay
};

}  // namespace kt

Q_DECLARE_METATYPE(kt::ProbeOutcome)
