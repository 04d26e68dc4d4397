/*
 * Installs an application-wide event filter that catches each QMessageBox as it is shown, records
 * it in seen_, and picks a button. The answer-all guard always uses its one answer. Otherwise the
 * answer of an allowed or the next expected box is used, and failing that a back-out button. The
 * click is posted to run inside exec()'s loop, just after Measure records the laid-out text size,
 * the smallest button and, optionally, a picture. Mismatches and unexpected boxes fail through
 * OperatorStep, and the destructor fails for expected boxes that never came.
 */
#include "gui/support/MessageBoxGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "gui/support/OperatorStep.h"

namespace kt::test {

namespace {

// Line breaks and other control characters written out, so a failure shows CR LF and blanks.
QString Visible(const QString& text) {
  QString out;
  for (QChar c : text) {
    // For example, "OK\r\n" is shown as "OK\r\n" with visible backslashes, and a tab becomes \x09.
    if (c == QLatin1Char('\r'))
      out += QStringLiteral("\\r");
    else if (c == QLatin1Char('\n'))
      out += QStringLiteral("\\n");
    else if (c.unicode() < 0x20)
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else
      out += c;
  }
  return QLatin1Char('"') + out + QLatin1Char('"');
}

QString Describe(const QString& title, const QString& text) {
  return QStringLiteral("title %1, text %2").arg(Visible(title), Visible(text));
}

QAbstractButton* BackOutButton(QMessageBox* box) {
  // Roles are tried in order: Reject (Cancel) before No, then the default button, then the first
  // button. The result is null only for a box without buttons.
  for (QMessageBox::ButtonRole role : {QMessageBox::RejectRole, QMessageBox::NoRole}) {
    for (QAbstractButton* b : box->buttons())
      if (box->buttonRole(b) == role) return b;
  }
  if (box->defaultButton()) return box->defaultButton();
  return box->buttons().isEmpty() ? nullptr : box->buttons().first();
}

// At the line of the operator's step that brought the box up, when one runs.
void Fail(const QString& message) { OperatorStep::Fail(message); }

}  // namespace

MessageBoxGuard::MessageBoxGuard() { qApp->installEventFilter(this); }

MessageBoxGuard::MessageBoxGuard(QMessageBox::StandardButton answer) : answerAll_(answer) {
  qApp->installEventFilter(this);
}

MessageBoxGuard::~MessageBoxGuard() {
  qApp->removeEventFilter(this);
  // Called with its default location, so a leftover expected box is reported at the guard's
  // destruction rather than at a test line.
  VerifyAllShown();
}

void MessageBoxGuard::Expect(const ExpectedBox& box) { expected_.push_back(box); }

void MessageBoxGuard::Allow(const ExpectedBox& box) { allowed_.push_back(box); }

bool MessageBoxGuard::VerifyAllShown(std::source_location where) {
  const OperatorStep step(where);
  // Taken before the loop; clearing afterwards makes a second call pass with nothing left.
  const bool none = expected_.empty();
  for (const ExpectedBox& box : expected_)
    Fail(QStringLiteral("expected message box never shown: ") + Describe(box.title, box.text));
  expected_.clear();
  return none;
}

bool MessageBoxGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* box = qobject_cast<QMessageBox*>(watched);
    // The newest guard answers; a box shown again is not a new one.
    if (box && !box->property("kt_answered").toBool()) {
      box->setProperty("kt_answered", true);
      Answer(box);
    }
  }
  return false;
}

void MessageBoxGuard::Answer(QMessageBox* box) {
  SeenBox shown;
  shown.title = box->windowTitle();
  shown.text = box->text();
  shown.informative = box->informativeText();
  shown.icon = box->icon();
  shown.buttons = box->standardButtons();
  seen_.push_back(shown);
  const SeenBox& seen = shown;
  QAbstractButton* button = nullptr;
  // With answer-all, a box lacking that button gives null here and falls through to BackOutButton.
  if (answerAll_)
    button = box->button(*answerAll_);
  else if (!ExpectedAnswer(box, seen, &button))
    return;  // it closes by itself
  // A box nobody expected is closed the way an operator backs out of it: Cancel or No, else its
  // only way out.
  if (!button) button = BackOutButton(box);
  QPointer<QAbstractButton> press = button;
  QPointer<MessageBoxGuard> self = this;
  // An index, not a reference: seen_ can reallocate or be cleared before the timer fires, hence
  // the bounds check there.
  const std::size_t index = seen_.size() - 1;
  // exec() has not started its loop yet when the box is shown: answer from inside that loop,
  // where the box stands laid out as the operator sees it.
  QTimer::singleShot(0, box, [press, self, index, box] {
    if (self && index < self->seen_.size()) self->Measure(*box, self->seen_[index]);
    if (press) press->click();
  });
}

bool MessageBoxGuard::ExpectedAnswer(QMessageBox* box, const SeenBox& seen,
                                     QAbstractButton** button) {
  const auto isThisBox = [&](const ExpectedBox& b) {
    return b.title == seen.title && b.text == seen.text && (!b.icon || *b.icon == seen.icon);
  };
  const auto allowed = std::find_if(allowed_.begin(), allowed_.end(), isThisBox);
  // An allowed box is used only when it is not also the next expected one, so an identical
  // expected box still consumes its expectation.
  if ((expected_.empty() || !isThisBox(expected_.front())) && allowed != allowed_.end()) {
    *button = box->button(allowed->answer);
    return true;
  }
  if (expected_.empty()) {
    // The function returns true with the button still null, so Answer backs out of the unexpected
    // box.
    Fail(QStringLiteral("unexpected message box: ") + Describe(seen.title, seen.text));
    return true;
  }
  const ExpectedBox want = expected_.front();
  // The expectation is popped even on a mismatch, so the next box is compared with the following
  // expectation.
  expected_.pop_front();
  QStringList wrong;
  if (seen.title != want.title || seen.text != want.text)
    wrong << QStringLiteral("shown %1, expected %2")
                 .arg(Describe(seen.title, seen.text), Describe(want.title, want.text));
  if (want.icon && seen.icon != *want.icon)
    wrong << QStringLiteral("icon %1, expected %2").arg(seen.icon).arg(*want.icon);
  if (want.buttons && seen.buttons != *want.buttons)
    wrong << QStringLiteral("buttons %1, expected %2")
                 .arg(seen.buttons.toInt())
                 .arg(want.buttons->toInt());
  if (!wrong.isEmpty())
    Fail(QStringLiteral("message box differs: ") + wrong.join(QStringLiteral("; ")));
  // A matching NoButton expectation returns false and Answer leaves the box alone.
  if (want.answer == QMessageBox::NoButton && wrong.isEmpty()) return false;
  *button = box->button(want.answer);
  if (!*button)
    Fail(QStringLiteral("message box %1 has no button to answer %2")
             .arg(Visible(seen.text))
             .arg(int(want.answer)));
  return true;
}

void MessageBoxGuard::Measure(QMessageBox& box, SeenBox& seen) const {
  if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
    seen.textPixels = QFontInfo(label->font()).pixelSize();
  for (QAbstractButton* b : box.buttons()) {
    const QSize size = b->size();
    // Buttons are compared by area: 80×30 (2400) replaces a stored 100×30 (3000).
    if (seen.smallestButton.isEmpty() ||
        size.width() * size.height() < seen.smallestButton.width() * seen.smallestButton.height())
      seen.smallestButton = size;
  }
  if (grabFaces_) seen.face = box.grab().toImage();
}

}  // namespace kt::test
