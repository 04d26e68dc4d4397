#pragma once
// The inquiry window FJFQ0107 on the fixture plant with a clock standing at 2024/03/01 10:00,
// and a helper that acts on the next modal dialog (the search dialog, a file dialog) as an
// operator would while the handler that opened it waits.

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "base/Clock.h"
#include "database/DbConnector.h"
#include "gui/support/FixturePlant.h"
#include "inquiry/gui/InquiryWindow.h"

class QTableWidget;
class QTimer;

namespace kt::test {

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

 private:
  FixturePlant plant_;
  FixedClock clock_;
  DbConnector connector_;
  QPointer<InquiryWindow> window_;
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

 private:
  QTimer* timer_;
};

std::unique_ptr<DialogWatch> OnNextDialog(const QString& objectName,
                                          std::function<void(QDialog*)> act);

// The visible rows of a two-column list as "code|name".
QStringList VisibleRows(const QTableWidget* list);

}  // namespace kt::test
