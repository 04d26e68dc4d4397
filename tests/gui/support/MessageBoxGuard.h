#pragma once
// Message boxes in window tests: a test declares each box it expects, with its exact title and
// text and the button the operator answers with (or allows one that may come). Every box shown is
// answered at once (handlers block in QMessageBox::exec()); a box no test expected, or one that
// differs from the next expected, fails the test at once (at the line of the operator's step that
// brought it up) and is closed with its escape button so the test never hangs. An expected box that
// never came fails the test when the guard ends or at VerifyAllShown(). A box expected with the
// answer QMessageBox::NoButton is left alone: it must close by itself (the kiosk's start-up box).
// Runs that count what they saw instead of failing (stress runs, benchmarks) make the guard with
// the one answer it gives every box.

#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QSize>
#include <QString>
#include <deque>
#include <optional>
#include <source_location>
#include <vector>

namespace kt::test {

struct ExpectedBox {
  ExpectedBox(QString title, QString text, QMessageBox::StandardButton answer = QMessageBox::Ok,
              std::optional<QMessageBox::Icon> icon = std::nullopt,
              std::optional<QMessageBox::StandardButtons> buttons = std::nullopt)
      : title(std::move(title)),
        text(std::move(text)),
        answer(answer),
        icon(icon),
        buttons(buttons) {}
  QString title;
  QString text;
  QMessageBox::StandardButton answer;
  std::optional<QMessageBox::Icon> icon;                // checked when given
  std::optional<QMessageBox::StandardButtons> buttons;  // checked when given
};

struct SeenBox {
  QString title;
  QString text;
  QString informative;  // the text below the message
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // As laid out on screen when it was answered: the message's text height in pixels and the
  // smallest button; its picture when the guard grabs faces.
  int textPixels = 0;
  QSize smallestButton;
  QImage face;
};

class MessageBoxGuard : public QObject {
 public:
  MessageBoxGuard();
  // Every box is answered with `answer` (a box without that button with its default) and noted;
  // none fails anything.
  explicit MessageBoxGuard(QMessageBox::StandardButton answer);
  ~MessageBoxGuard() override;

  // The next box to come, in order.
  void Expect(const ExpectedBox& box);
  // A box that may come any number of times, between expected ones (browsing a plant whose
  // contents the test does not fix).
  void Allow(const ExpectedBox& box);
  // Fails the test for each expected box not shown yet (and forgets them); true when none.
  bool VerifyAllShown(std::source_location where = std::source_location::current());
  // Every box shown so far, expected or not, in order.
  const std::vector<SeenBox>& Seen() const { return seen_; }
  // The text of the last box shown, empty when none was.
  QString LastText() const { return seen_.empty() ? QString() : seen_.back().text; }
  void ClearSeen() { seen_.clear(); }
  // Keeps a picture of every box from now on (SeenBox::face).
  void GrabFaces(bool on) { grabFaces_ = on; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Answer(QMessageBox* box);
  void Measure(QMessageBox& box, SeenBox& seen) const;
  // The button of the box expected or allowed now (null: the box was not, and failed the test);
  // false for an expected box that closes by itself.
  bool ExpectedAnswer(QMessageBox* box, const SeenBox& seen, QAbstractButton** button);
  std::deque<ExpectedBox> expected_;
  std::vector<ExpectedBox> allowed_;
  std::vector<SeenBox> seen_;
  std::optional<QMessageBox::StandardButton> answerAll_;
  bool grabFaces_ = false;
};

}  // namespace kt::test
