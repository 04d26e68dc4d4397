#pragma once
// The floor most window tests stand on: the fixture plant (plus a test's rows), a terminal window
// on it shown and driven by an operator, and on request a scale on a pseudo-terminal and labels
// written as PDFs. A test names only what differs from the plant's ordinary day.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <memory>

#include "gui/support/FixturePlant.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/OperatorDriver.h"
#include "gui/support/OtherTerminal.h"
#include "gui/support/TerminalFixture.h"
#include "support/Pty.h"

namespace kt::test {

struct FloorSettings {
  QString extraSql{};  // SQLite statements run on the new plant
  // The plant's job date 2024/03/01, day shift.
  QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
  QString ini{};       // terminal.ini; the scale's port and the PDF folder are added on request
  bool scale = false;  // a scale on a pseudo-terminal (Ready() only when the terminal opened it)
  bool pdfLabels = false;  // labels as PDFs into `pdfDir`, or LabelDir() when that is empty
  QString pdfDir{};
  double labelWaitSeconds = -1;  // the label window's wait; the window's own when negative
  QList<ExpectedBox> allowed{};  // boxes that may come from the first display on
};

class PlantFloor {
 public:
  explicit PlantFloor(const FloorSettings& settings = {});
  ~PlantFloor();

  // The plant was made and, when asked for, the terminal opened the scale.
  bool Ready() const { return ready_; }
  TerminalWindow& Window() { return terminal_->Window(); }
  TerminalWidgets& W() { return terminal_->Window().Widgets(); }
  TerminalState& State() { return terminal_->Window().State(); }
  MessageBoxGuard& Boxes() { return terminal_->Boxes(); }
  TerminalFixture& Terminal() { return *terminal_; }
  FixedClock& Clock() { return terminal_->Clock(); }
  OperatorDriver& Op() { return *op_; }
  FixturePlant& Plant() { return plant_; }
  QString DatabasePath() const { return plant_.path(); }
  // The scale's master side; only with FloorSettings::scale.
  Pty& Scale() { return *scale_; }
  // Another terminal on the plant's file, opened on first use.
  OtherTerminal& Other();
  // A folder of the floor's own for a test's files; the default label folder lies in it.
  QString Dir() const { return plant_.dir(); }
  QString LabelDir() const { return labelDir_; }
  QStringList Pdfs() const;

 private:
  FixturePlant plant_;
  std::unique_ptr<Pty> scale_;
  QString labelDir_;
  std::unique_ptr<TerminalFixture> terminal_;
  std::unique_ptr<OtherTerminal> other_;
  std::unique_ptr<OperatorDriver> op_;
  bool ready_ = false;
};

}  // namespace kt::test
