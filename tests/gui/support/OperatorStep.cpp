/*
 * Only the first step made while none is running records its line; nested steps leave it alone,
 * and Fail reports there until that first step is destroyed. Outside a test function the message
 * is stored instead, to be taken once.
 */
#include "gui/support/OperatorStep.h"

#include <QTest>
#include <utility>

namespace kt::test {

namespace {
const OperatorStep* outermost = nullptr;
std::source_location outermostWhere;
QString lastRefusal;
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
  if (!QTest::currentTestFunction()) {
    lastRefusal = message;
    return;
  }
  const std::source_location& at = outermost ? outermostWhere : fallback;
  QTest::qFail(qPrintable(message), at.file_name(), static_cast<int>(at.line()));
}

QString OperatorStep::TakeLastRefusal() { return std::exchange(lastRefusal, QString()); }

}  // namespace kt::test
