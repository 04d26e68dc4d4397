#pragma once
// Between a long job of the office (a preview laid out, a report printed, a PDF or a workbook
// written) running away from the window's thread and the window that watches it: the job notes
// how far it is, the window reads that for its progress line and asks it to stop. Both sides may
// read and write at any time.

#include <atomic>
#include <utility>

namespace kt {

class JobProgress {
 public:
  void Note(int done, int total) {
    total_.store(total, std::memory_order_relaxed);
    done_.store(done, std::memory_order_relaxed);
  }
  // done, total (0, 0 before the job knows its size)
  std::pair<int, int> Noted() const {
    return {done_.load(std::memory_order_relaxed), total_.load(std::memory_order_relaxed)};
  }
  void Stop() { stop_.store(true); }
  bool Stopped() const { return stop_.load(); }

 private:
  std::atomic<int> done_{0}, total_{0};
  std::atomic<bool> stop_{false};
};

}  // namespace kt
