#pragma once
// How long the window's thread keeps a touch waiting: from a thread of its own, a call is posted
// to the window's thread every 100 ms whatever happens there, and each call notes how long it
// waited between its posting and its run. A thread that is held for 30 s leaves 300 calls
// waiting, the first of them 30 s.

#include <QObject>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace kt::test {

struct PingSpread {
  int posted = 0, ran = 0;
  double median = 0, p90 = 0, max = 0;  // ms from posting to running
  int over100 = 0;                      // calls that waited more than 100 ms
};

class WindowPings {
 public:
  // Starts posting; made and finished on the window's thread.
  WindowPings();
  ~WindowPings();
  WindowPings(const WindowPings&) = delete;
  WindowPings& operator=(const WindowPings&) = delete;

  // Stops posting now, on the window's thread: a call posted before and run after counts its wait
  // up to this moment only (what comes after, a box the handler shows, is not what is measured).
  void Stop();
  // Stops posting, lets the window's thread run every call still waiting, and sums them up.
  PingSpread Finish();

 private:
  using Steady = std::chrono::steady_clock;
  void Post();
  std::atomic<bool> stop_{false};
  std::optional<Steady::time_point> stoppedAt_;  // the window's thread only
  std::atomic<int> posted_{0};
  std::vector<double> waits_;  // the window's thread only
  QObject receiver_;           // calls still waiting when it goes are dropped with it
  std::thread thread_;
};

}  // namespace kt::test
