#pragma once
// The one place the terminal reads the wall clock, so window tests can set the time.

#include <QDateTime>

namespace kt {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime Now() const { return QDateTime::currentDateTime(); }
};

// A clock that stands still at the time it is given; for tests and demonstrations.
class FixedClock : public Clock {
 public:
  explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
  QDateTime Now() const override { return at_; }
  void Set(const QDateTime& at) { at_ = at; }

 private:
  QDateTime at_;
};

}  // namespace kt
