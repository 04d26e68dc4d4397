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
  // reported at the walk's line), or at `fallback` outside any step.
  static void Fail(const QString& message,
                   std::source_location fallback = std::source_location::current());

 private:
  std::source_location where_;
};

}  // namespace kt::test
