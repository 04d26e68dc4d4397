#pragma once
// The one thread that talks to the plant database for the program's windows. It owns the
// window's connection: every statement, transaction and reconnect runs there, one after the
// other, so a server that hangs, answers slowly or drops its link holds that thread and never the
// window's. A window hands it one operation at a time and waits in a local event loop: the window
// keeps painting, its clock and the scale's readings keep moving and calls posted to it run, while
// the operator's touches, clicks and keys are dropped (not kept for later: a touch that meant
// "again" would start a second save once the first came back). No handler can so run twice at
// once; what a timer or another thread starts meanwhile waits for the operation in turn.
//
// A wait may be bounded ([offline] save_wait_s with the journal on): when it runs out the window
// goes on without the outcome, which the operation still delivers to nobody, and the thread counts
// as stuck until it ends. While idle the thread asks the server a light question now and then
// (`SetIdleProbe`), so the program knows the server went or came back without a failed touch.

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QThread;
class QTimer;

namespace kt {

class DbConnector;

class DatabaseThread : public QObject {
  Q_OBJECT

 public:
  // How long a window waits: bounded waits end after the limit set with SetWaitLimit (none set:
  // they wait for the outcome too); a write whose outcome the operator must be told waits always.
  enum class Wait { Bounded, Always };

  // Takes over `connector` and its open connection, if any; the connector is handed back to the
  // thread that made this object when it goes.
  explicit DatabaseThread(DbConnector& connector, QObject* parent = nullptr);
  ~DatabaseThread() override;
  DatabaseThread(const DatabaseThread&) = delete;
  DatabaseThread& operator=(const DatabaseThread&) = delete;

  // The connector, for operations run on the thread (and for what needs no connection: its
  // target, its backend).
  DbConnector& Connector() { return connector_; }

  // 0: bounded waits wait for the outcome too.
  void SetWaitLimit(int ms) { waitLimitMs_ = ms; }
  int WaitLimitMs() const { return waitLimitMs_; }
  // Every `seconds` without an operation, the thread asks the database whether it answers; a
  // checkpoint an earlier commit had to leave (a reader held the log) is tried every quarter of
  // that. 0: never.
  void SetIdleProbe(int seconds);
  // Asks the database at once whether it answers (another connection found it back), without
  // waiting; `answeringChanged` tells the outcome.
  void ProbeNow();

  // Runs `work` on the database thread and waits for it as described above. False when the wait
  // ran out first: `work` goes on there and must own what it uses (capture by value).
  bool Run(std::function<void()> work, Wait wait = Wait::Bounded);
  // Runs `work` and hands back what it returned; nullopt when the wait ran out first.
  template <typename F>
  std::optional<std::invoke_result_t<F&>> Ask(F work, Wait wait = Wait::Bounded) {
    using R = std::invoke_result_t<F&>;
    auto out = std::make_shared<std::optional<R>>();
    if (!Run([out, work = std::move(work)]() mutable { out->emplace(work()); }, wait))
      return std::nullopt;
    return std::move(*out);
  }
  // Runs `work` on the thread without waiting (state the thread keeps, such as statement texts
  // to forget).
  void Post(std::function<void()> work);

  // A window waits for an operation now.
  bool Waiting() const { return waits_ > 0; }
  // An operation whose wait ran out still holds the thread: the database is not answering, and
  // asking it anything now would only queue behind that.
  bool Stuck() const { return abandoned_ > 0; }
  // Whether the database answered the last operation or probe (its connection open after it).
  bool Answering() const { return answering_.load(); }

  // Why a bounded wait gave up, for the log and the common error box.
  QString WaitRanOutText() const;

  // How long a wait lasts before `waitingShown` asks the window to say so.
  static constexpr int kWaitFaceMs = 250;

 signals:
  // A wait has lasted kWaitFaceMs (true), or ended (false).
  void waitingShown(bool shown);
  // The database started or stopped answering, as an operation or the idle probe found.
  void answeringChanged(bool answering);
  // No wait is under way and no operation left stuck: steps held back meanwhile may run.
  void idle();

 private:
  void Finished(quint64 id);
  void Probe();
  // Runs on the thread after each operation: whether the connection stayed open.
  void NoteAnswering(bool answering);

  DbConnector& connector_;
  QThread* thread_;
  QObject* context_;              // lives on thread_: what work is queued to
  QTimer* probeTimer_ = nullptr;  // lives on thread_
  qint64 probePeriodMs_ = 0;      // the thread's only
  std::atomic<qint64> lastWorkMs_{0};
  QElapsedTimer clock_;
  int waitLimitMs_ = 0;
  int waits_ = 0;
  bool faceShown_ = false;
  int abandoned_ = 0;
  quint64 nextId_ = 0;
  std::atomic<bool> answering_{false};
  struct Pending;
  std::shared_ptr<Pending> pending_;  // the waits under way, by id
};

// What a window's operation returned; when its wait ran out first, a failure of the same type that
// says so (with the type's first reason, which for every window is "the database did not answer").
template <typename F>
std::invoke_result_t<F&> OnDatabase(DatabaseThread& database, F work,
                                    DatabaseThread::Wait wait = DatabaseThread::Wait::Bounded) {
  using Outcome = std::invoke_result_t<F&>;
  std::optional<Outcome> out = database.Ask(std::move(work), wait);
  if (!out) return Outcome::Failure(database.WaitRanOutText());
  return std::move(*out);
}

}  // namespace kt
