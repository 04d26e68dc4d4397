#pragma once
// How long the window's thread takes to run a call posted to it: a thread of its own posts one
// every `intervalMs` and notes, when the call runs, how long it waited. A window that waits for
// the network on its own thread shows it here as one long round trip.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kt::test {

class RoundTrips {
 public:
  explicit RoundTrips(int intervalMs = 100) : state_(std::make_shared<State>()) {
    state_->clock.start();
    poster_ = std::thread([state = state_, intervalMs] {
      while (!state->stop) {
        const qint64 posted = state->clock.elapsed();
        state->outstanding++;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [state, posted] {
          std::lock_guard lock(state->mutex);
          state->trips.push_back(state->clock.elapsed() - posted);
          state->outstanding--;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
      }
    });
  }
  ~RoundTrips() {
    state_->stop = true;
    poster_.join();
  }
  RoundTrips(const RoundTrips&) = delete;
  RoundTrips& operator=(const RoundTrips&) = delete;

  // The longest round trip so far; a call still waiting counts with its wait so far.
  qint64 Longest() const {
    std::lock_guard lock(state_->mutex);
    qint64 longest = 0;
    for (const qint64 t : state_->trips) longest = std::max(longest, t);
    return longest;
  }
  int Count() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->trips.size());
  }

 private:
  struct State {
    QElapsedTimer clock;
    std::atomic<bool> stop{false};
    std::atomic<int> outstanding{0};
    mutable std::mutex mutex;
    std::vector<qint64> trips;
  };
  std::shared_ptr<State> state_;
  std::thread poster_;
};

}  // namespace kt::test
