#pragma once
// The inquiry window FJFQ0107 on the fixture plant with a clock standing at 2024/03/01 10:00,
// shown and driven by an operator, with a guard over the message boxes the test declares (any
// other box fails the test at once) and a folder of its own where the save dialogs start; and a
// helper that acts on the next modal dialog (the search dialog, a file dialog) as an operator
// would while the handler that opened it waits.

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "base/Clock.h"
#include "database/DatabaseThread.h"
#include "database/DbConnector.h"
#include "gui/support/FixturePlant.h"
#include "gui/support/MessageBoxGuard.h"
#include "gui/support/OperatorDriver.h"
#include "inquiry/gui/InquiryWindow.h"

class QTableWidget;
class QTimer;

namespace kt::test {

// Fails the test at once on a dialog (the search dialog, a save dialog) that comes up while no
// OnNextDialog waits for it, and closes it with a cancel, so a test never hangs in its loop.
class DialogGuard : public QObject {
 public:
  DialogGuard();
  ~DialogGuard() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class InquiryFixture {
 public:
  explicit InquiryFixture(const QString& extraSql = {},
                          const QDateTime& now = QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
  ~InquiryFixture();
  bool ok() const { return ok_; }
  InquiryWindow& Window() { return *window_; }
  InquiryWidgets& W() { return window_->Widgets(); }
  FixturePlant& Plant() { return plant_; }
  DbConnector& Connector() { return connector_; }
  // The thread that holds the connection while the window is open.
  DatabaseThread& Database() { return *database_; }
  MessageBoxGuard& Boxes() { return boxes_; }
  OperatorDriver& Op() { return *op_; }
  // The folder the save dialogs start in (`[inquiry] export_dir` of this test).
  QString SaveDir() const { return saveDir_.path(); }

 private:
  MessageBoxGuard boxes_;  // first made, last gone: it outlives every box the window shows
  DialogGuard dialogs_;
  QTemporaryDir saveDir_;
  FixturePlant plant_;
  FixedClock clock_;
  DbConnector connector_;
  std::unique_ptr<DatabaseThread> database_;  // gone before the connector it holds
  QPointer<InquiryWindow> window_;
  std::unique_ptr<OperatorDriver> op_;
  bool ok_ = false;
};

// What the next modal dialog showed: its title and the texts of its visible list rows (code and
// name joined by '|').
struct SeenDialog {
  bool shown = false;
  QString title;
  QStringList rows;
};

// A watcher: when a modal dialog named `objectName` is up, `act` runs on it (typing, Enter,
// Esc...) and the record is filled in at that moment. It watches until it has acted once or
// is destroyed, so a dialog that never came cannot be answered by a later test's watcher.
class DialogWatch : public SeenDialog {
 public:
  DialogWatch(QString objectName, std::function<void(QDialog*)> act);
  ~DialogWatch();
  // A watch is waiting for a dialog of this name.
  static bool Awaits(const QString& objectName);

 private:
  QString objectName_;
  QTimer* timer_;
};

std::unique_ptr<DialogWatch> OnNextDialog(const QString& objectName,
                                          std::function<void(QDialog*)> act);

// The visible rows of a two-column list as "code|name".
QStringList VisibleRows(const QTableWidget* list);

}  // namespace kt::test
