#pragma once
// "서버 응답 대기 중 / Waiting for the server" over the window the operator works in, while an
// operation of that window has waited for the database longer than a moment
// (DatabaseThread::kWaitFaceMs): the touch was taken, and further touches are not (the database
// thread drops them meanwhile), so the operator must see that the terminal is working and why.

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace kt {

class DatabaseThread;

class ServerWaitLine : public QObject {
 public:
  // `home`: the window the line shows on when no other of the program's windows has the focus
  // (the terminal window); the line is its child and goes with it.
  ServerWaitLine(DatabaseThread& database, QWidget* home);

 private:
  void Show(bool shown);
  // The window the operator is in: the one holding the focus, else `home`.
  QWidget* Host() const;

  QWidget* home_;
  QPointer<QLabel> line_;
};

}  // namespace kt
