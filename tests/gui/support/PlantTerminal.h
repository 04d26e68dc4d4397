#pragma once
// The fixture plant's terminal on 2024/03/01 at 10:00, the day its orders run, for the tests that
// walk from the terminal into the progress inquiry.

#include <QString>
#include <memory>

#include "gui/support/FixturePlant.h"
#include "gui/support/TerminalFixture.h"

namespace kt {
class InquiryOpener;
}

namespace kt::test {

class PlantTerminal {
 public:
  // extraSql: as FixturePlant's. No terminal is made where the plant could not be (ok() false).
  explicit PlantTerminal(const QString& extraSql = {});
  ~PlantTerminal();

  bool ok() const { return terminal_ != nullptr; }
  TerminalWindow& Window() { return terminal_->Window(); }
  // The inquiry behind the terminal's date label, attached as the program attaches it.
  InquiryOpener* Inquiry() { return opener_; }

 private:
  FixturePlant plant_;  // first made, last gone: the terminal runs on its file
  std::unique_ptr<TerminalFixture> terminal_;
  InquiryOpener* opener_ = nullptr;
};

}  // namespace kt::test
