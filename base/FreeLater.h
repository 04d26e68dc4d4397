#pragma once
// Lets go of a large value on a pool thread: tens of thousands of texts freed on the window's
// thread would keep the next result from the screen.

#include <QThreadPool>
#include <memory>
#include <utility>

namespace kt {

template <typename T>
void FreeLater(T value) {
  auto held = std::make_shared<T>(std::move(value));
  QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace kt
