#include "gui/support/OperatorStep.h"

#include <QTest>

namespace kt::test {

namespace {
const OperatorStep* outermost = nullptr;
std::source_location outermostWhere;
}  // namespace

OperatorStep::OperatorStep(std::source_location where) : where_(where) {
  if (!outermost) {
    outermost = this;
    outermostWhere = where;
  }
}

OperatorStep::~OperatorStep() {
  if (outermost == this) outermost = nullptr;
}

void OperatorStep::Fail(const QString& message, std::source_location fallback) {
  const std::source_location& at = outermost ? outermostWhere : fallback;
  QTest::qFail(qPrintable(message), at.file_name(), static_cast<int>(at.line()));
}

}  // namespace kt::test
