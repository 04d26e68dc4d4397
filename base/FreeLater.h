#pragma once
// Lets go of a large value away from the window's thread: tens of thousands of texts freed there
// would keep the next result from the screen. The values go one after the other on one thread
// of their own; once none is waiting, the pages they left free are given back to the system, so
// the program does not keep the room of every result it showed.

#include <functional>
#include <memory>
#include <utility>

namespace kt {

// Runs `release` on the releasing thread, after the releases queued before it.
void ReleaseLater(std::function<void()> release);
// Returns once every release queued so far is done (for measuring).
void WaitForReleases();

template <typename T>
void FreeLater(T value) {
  auto held = std::make_shared<T>(std::move(value));
  ReleaseLater([held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace kt
