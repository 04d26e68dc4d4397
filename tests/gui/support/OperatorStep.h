#pragma once
// The line of the test that runs an operator's step. A failure found inside the step (a control
// that cannot be touched, a message box nobody declared) is reported at that line, not at the
// line of the helper that noticed it, so the failing step can be read off the report.

#include <QString>
#include <source_location>

namespace kt::test {

class OperatorStep {
 public:
  explicit OperatorStep(std::source_location where);
  ~OperatorStep();
  OperatorStep(const OperatorStep&) = delete;
  OperatorStep& operator=(const OperatorStep&) = delete;

  // Fails the test at the line of the outermost step running (a walk that presses buttons is
  // reported at the walk's line), or at `fallback` outside any step. Outside a test run (the
  // stress runs drive the terminal with the same driver) there is no test to fail: the message
  // is kept as the last refusal, and the step answers false as it does in a test.
  static void Fail(const QString& message,
                   std::source_location fallback = std::source_location::current());
  // Why the last step outside a test run was refused, given once; empty when none was since.
  static QString TakeLastRefusal();

 private:
  std::source_location where_;
};

}  // namespace kt::test
