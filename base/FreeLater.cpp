#include "base/FreeLater.h"

#include <malloc.h>

#include <QThreadPool>
#include <atomic>

namespace kt {

namespace {

std::atomic<int> gWaiting{0};

struct OneThreadPool : QThreadPool {
  OneThreadPool() { setMaxThreadCount(1); }
};

QThreadPool& Releaser() {
  static OneThreadPool pool;
  return pool;
}

}  // namespace

void ReleaseLater(std::function<void()> release) {
  ++gWaiting;
  Releaser().start([release = std::move(release)]() mutable {
    release();
    release = nullptr;
    // The freed texts lie between the ones still in use: only a trim returns their pages.
    if (--gWaiting == 0) malloc_trim(0);
  });
}

void WaitForReleases() { Releaser().waitForDone(); }

}  // namespace kt
