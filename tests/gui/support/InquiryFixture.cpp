#include "gui/support/InquiryFixture.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace kt::test {

InquiryFixture::InquiryFixture(const QString& extraSql, const QDateTime& now)
    : plant_(extraSql), clock_(now) {
  if (!plant_.ok()) return;
  connector_.Server(QStringLiteral("sqlite"));
  connector_.Database(plant_.path());
  if (!connector_.Connect()) return;
  window_ = new InquiryWindow(connector_, clock_);
  ok_ = true;
}

InquiryFixture::~InquiryFixture() { delete window_.data(); }

QStringList VisibleRows(const QTableWidget* list) {
  QStringList rows;
  for (int r = 0; r < list->rowCount(); ++r)
    if (!list->isRowHidden(r))
      rows << list->item(r, 0)->text() + QLatin1Char('|') + list->item(r, 1)->text();
  return rows;
}

DialogWatch::DialogWatch(QString objectName, std::function<void(QDialog*)> act)
    : timer_(new QTimer) {
  timer_->setInterval(10);
  QObject::connect(timer_, &QTimer::timeout, timer_, [this, objectName, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != objectName || !dialog->isVisible()) return;
    timer_->stop();
    if (!QTest::qWaitForWindowExposed(dialog)) qWarning("%s never showed", qPrintable(objectName));
    shown = true;
    title = dialog->windowTitle();
    if (auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("FinderList")))
      rows = VisibleRows(list);
    act(dialog);
  });
  timer_->start();
}

DialogWatch::~DialogWatch() { delete timer_; }

std::unique_ptr<DialogWatch> OnNextDialog(const QString& objectName,
                                          std::function<void(QDialog*)> act) {
  return std::make_unique<DialogWatch>(objectName, std::move(act));
}

}  // namespace kt::test
