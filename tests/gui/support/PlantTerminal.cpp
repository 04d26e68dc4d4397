/*
 * Makes the terminal on the plant's file at 2024/03/01 10:00 and attaches the inquiry. When the
 * plant failed, it returns early with neither.
 */
#include "gui/support/PlantTerminal.h"

#include "terminal/gui/InquiryAttach.h"

namespace kt::test {

PlantTerminal::PlantTerminal(const QString& extraSql) : plant_(extraSql) {
  if (!plant_.ok()) return;
  terminal_ =
      std::make_unique<TerminalFixture>(plant_.path(), QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
  opener_ = AttachInquiryOpener(terminal_->Window());
}

PlantTerminal::~PlantTerminal() = default;

}  // namespace kt::test
