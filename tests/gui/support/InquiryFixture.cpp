/*
 * Builds the inquiry-window harness in a fixed order: the fixture plant, a SQLite connection to
 * its file, a database thread over that connection, the window with its own save folder, and an
 * operator driver that shows it. DialogGuard filters every Show event in the application and fails
 * the test for any non-message-box dialog that no DialogWatch is waiting for, then cancels it.
 * DialogWatch joins a shared waiting list and polls every 10 ms for the active modal dialog of its
 * name. When it finds that dialog, it leaves the list, records the title and FinderList rows, and
 * runs its action. A watch must therefore exist before its dialog opens, or the guard rejects the
 * dialog.
 */
#include "gui/support/InquiryFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "gui/support/OperatorStep.h"

namespace kt::test {

namespace {
// Written by each DialogWatch and read by DialogGuard::Awaits. A watch leaves the list when it
// acts or when it is destroyed; std::erase removes nothing the second time.
std::vector<const DialogWatch*> waiting;  // watches that have not acted yet
}  // namespace

DialogGuard::DialogGuard() { qApp->installEventFilter(this); }

DialogGuard::~DialogGuard() { qApp->removeEventFilter(this); }

bool DialogGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (!dialog || qobject_cast<QMessageBox*>(dialog) || DialogWatch::Awaits(dialog->objectName()))
    return false;
  OperatorStep::Fail(QStringLiteral("unexpected dialog %1 \"%2\"")
                         .arg(dialog->objectName(), dialog->windowTitle()));
  // The cancel waits for the next event-loop turn, after the dialog's show has finished; the
  // QPointer skips it if the dialog has been deleted by then.
  QPointer<QDialog> cancel = dialog;
  QTimer::singleShot(0, dialog, [cancel] {
    if (cancel) cancel->reject();
  });
  return false;
}

InquiryFixture::InquiryFixture(const QString& extraSql, const QDateTime& now)
    : plant_(extraSql), clock_(now) {
  // Each setup step returns early on failure, leaving ok_ false and window_ null, so a test must
  // check ok() before Window(), W() or Op().
  if (!plant_.ok()) return;
  connector_.Server(QStringLiteral("sqlite"));
  connector_.Database(plant_.path());
  if (!connector_.Connect()) return;
  database_ = std::make_unique<DatabaseThread>(connector_);
  window_ = new InquiryWindow(*database_, clock_);
  window_->SetSaveFolder(std::make_shared<SaveFolder>(saveDir_.path()));
  // The cast selects OperatorDriver's plain-widget constructor, so terminal-only steps fail on
  // this window; constructing the driver shows and activates the window.
  op_ = std::make_unique<OperatorDriver>(static_cast<QWidget&>(*window_));
  ok_ = true;
}

InquiryFixture::~InquiryFixture() {
  // The driver goes first because it refers to the window. window_ is a QPointer, so the delete
  // does nothing when the window was never made or is already gone.
  op_.reset();
  delete window_.data();
}

QStringList VisibleRows(const QTableWidget* list) {
  QStringList rows;
  // Every visible row must have items in columns 0 and 1; a row with "A01" and "Nylon" gives
  // "A01|Nylon".
  for (int r = 0; r < list->rowCount(); ++r)
    if (!list->isRowHidden(r))
      rows << list->item(r, 0)->text() + QLatin1Char('|') + list->item(r, 1)->text();
  return rows;
}

bool DialogWatch::Awaits(const QString& objectName) {
  return std::any_of(waiting.begin(), waiting.end(),
                     [&](const DialogWatch* w) { return w->objectName_ == objectName; });
}

DialogWatch::DialogWatch(QString objectName, std::function<void(QDialog*)> act)
    : objectName_(objectName), timer_(new QTimer) {
  waiting.push_back(this);
  timer_->setInterval(10);
  // The timer has no parent and is deleted by the destructor, so this lambda never runs after its
  // watch is gone.
  QObject::connect(timer_, &QTimer::timeout, timer_, [this, objectName, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Ticks pass while no modal dialog is up or another one is, so the watch keeps waiting across
    // unrelated dialogs.
    if (!dialog || dialog->objectName() != objectName || !dialog->isVisible()) return;
    // The watch stops and leaves the list before act runs, so it acts only once; a same-named
    // dialog opened from act then meets the guard.
    timer_->stop();
    std::erase(waiting, this);
    if (!QTest::qWaitForWindowExposed(dialog)) qWarning("%s never showed", qPrintable(objectName));
    shown = true;
    title = dialog->windowTitle();
    if (auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("FinderList")))
      rows = VisibleRows(list);
    // act runs in a timer slot inside the dialog's modal loop, which is how it answers the dialog
    // while the opening handler is still blocked.
    act(dialog);
  });
  timer_->start();
}

DialogWatch::~DialogWatch() {
  std::erase(waiting, this);
  delete timer_;
}

std::unique_ptr<DialogWatch> OnNextDialog(const QString& objectName,
                                          std::function<void(QDialog*)> act) {
  return std::make_unique<DialogWatch>(objectName, std::move(act));
}

}  // namespace kt::test
