/*
 * Runs `paint` on a pool thread while the caller blocks on a semaphore; a pool thread runs it
 * inline rather than wait on itself.
 */
#include "widgets/PoolThreadPainting.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace kt {

QImage PaintOnPoolThread(const std::function<QImage()>& paint) {
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool->contains(QThread::currentThread())) return paint();
  QImage painted;
  QSemaphore done;
  pool->start([&] {
    painted = paint();
    done.release();
  });
  done.acquire();
  return painted;
}

}  // namespace kt
