#pragma once
// A message box would stop a benchmark forever: every one shown is answered at once and its text
// noted, so the round can count as failed.

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace kt::bench {

class MessageGuard : public QObject {
 public:
  MessageGuard() {
    connect(&timer_, &QTimer::timeout, this, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          text = box->text();
          box->done(QMessageBox::Ok);
        }
    });
    timer_.start(20);
  }
  QString text;  // the last box's

 private:
  QTimer timer_;
};

}  // namespace kt::bench
