#pragma once
// Answers the modal message boxes a handler opens, and remembers what they said, so window tests
// can drive handlers that block in QMessageBox::exec().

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
