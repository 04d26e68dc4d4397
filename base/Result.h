#pragma once
// The one error shape of the core operations: a value or nothing, or a failure with a message
// that says what went wrong (for the log and the error box; never a password). Windows decide
// which of their own texts to show for a failure; the message is the reason behind it.

#include <QString>
#include <optional>
#include <utility>

namespace kt {

// A failure without a kind: its message says everything the caller needs.
struct NoReason {};

// `Reason`, when given, is an enum naming the kinds of failure a caller tells apart (a window
// shows another text for each); a failure made without one holds Reason{}.
template <typename T, typename Reason = NoReason>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts to success
  static Result Failure(QString message) {
    return Result(FailureTag{}, Reason{}, std::move(message));
  }
  static Result Failure(Reason reason, QString message) {
    return Result(FailureTag{}, reason, std::move(message));
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  const QString& error() const { return error_; }
  // The kind of the failure; Reason{} on success.
  Reason reason() const { return reason_; }

 private:
  struct FailureTag {};
  Result(FailureTag, Reason reason, QString message)
      : error_(message.isEmpty() ? QStringLiteral("failed") : std::move(message)),
        reason_(reason) {}
  std::optional<T> value_;
  QString error_;
  Reason reason_{};
};

// Success or failure without a value.
class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Ok() { return Status(); }
  static Status Failure(QString message) {
    Status s;
    s.error_ = message.isEmpty() ? QStringLiteral("failed") : std::move(message);
    return s;
  }
  bool ok() const { return error_.isEmpty(); }
  explicit operator bool() const { return ok(); }
  const QString& error() const { return error_; }

 private:
  QString error_;
};

}  // namespace kt
