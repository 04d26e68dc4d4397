#include "gui/support/WindowPings.h"

#include <QTest>
#include <algorithm>

namespace kt::test {

WindowPings::WindowPings() : thread_([this] { Post(); }) {}

WindowPings::~WindowPings() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void WindowPings::Post() {
  // On a fixed beat, not 100 ms after the last call came back: a held thread must not slow
  // the posting down and hide how many touches it kept waiting.
  auto next = Steady::now();
  while (!stop_) {
    const Steady::time_point posted = Steady::now();
    ++posted_;
    QMetaObject::invokeMethod(
        &receiver_,
        [this, posted] {
          const Steady::time_point ran =
              stoppedAt_ ? std::min(Steady::now(), *stoppedAt_) : Steady::now();
          waits_.push_back(std::chrono::duration<double, std::milli>(ran - posted).count());
        },
        Qt::QueuedConnection);
    next += std::chrono::milliseconds(100);
    std::this_thread::sleep_until(next);
  }
}

void WindowPings::Stop() {
  if (!stoppedAt_) stoppedAt_ = Steady::now();
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

PingSpread WindowPings::Finish() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  PingSpread s;
  s.posted = posted_;
  // A call that never ran shows as the gap between posted and ran.
  [[maybe_unused]] const bool allRan =
      QTest::qWaitFor([&] { return static_cast<int>(waits_.size()) >= s.posted; }, 120000);
  std::vector<double> w = waits_;
  s.ran = static_cast<int>(w.size());
  if (w.empty()) return s;
  std::sort(w.begin(), w.end());
  s.median = w[w.size() / 2];
  s.p90 = w[w.size() * 9 / 10];
  s.max = w.back();
  s.over100 =
      static_cast<int>(std::count_if(w.begin(), w.end(), [](double ms) { return ms > 100; }));
  return s;
}

}  // namespace kt::test
