#pragma once
// Answers the modal message boxes a handler opens, and remembers what they said, so the stress
// runs can drive handlers that block in QMessageBox::exec(). Window tests declare their boxes
// with MessageBoxGuard instead; a stress run counts what it saw rather than failing a test.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace kt::test {

struct SeenMessage {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

class MessageBoxCatcher : public QObject {
 public:
  // `answer` is clicked on every box (Yes, No, Ok...); a box without that button gets its default.
  explicit MessageBoxCatcher(QMessageBox::StandardButton answer = QMessageBox::Ok);
  void SetAnswer(QMessageBox::StandardButton answer) { answer_ = answer; }
  const std::vector<SeenMessage>& Seen() const { return seen_; }
  void Clear() { seen_.clear(); }

 private:
  void Poll();
  QTimer timer_;
  QMessageBox::StandardButton answer_;
  std::vector<SeenMessage> seen_;
};

}  // namespace kt::test
