#include "gui/support/InquiryFixture.h"

#include <QApplication>
#include <QTableWidget>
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

std::shared_ptr<SeenDialog> OnNextDialog(const QString& objectName, std::function<void(QDialog*)> act) {
  auto seen = std::make_shared<SeenDialog>();
  auto* timer = new QTimer;
  timer->setInterval(10);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, seen, objectName, act, ticks] {
    if (++*ticks > 1000) {  // ten seconds without the dialog: the test has failed already
      timer->stop();
      timer->deleteLater();
      return;
    }
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != objectName || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    seen->shown = true;
    seen->title = dialog->windowTitle();
    if (auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("FinderList")))
      seen->rows = VisibleRows(list);
    act(dialog);
  });
  timer->start();
  return seen;
}

}  // namespace kt::test
