/*
 * Every box is built by ShowMessage, which sizes it for touch through FitForTouch and runs it
 * modally; the three error helpers pass their title and text to LogDatabaseErrorShown before
 * showing that same pair.
 */
#include "widgets/MessageBoxes.h"

#include <QAbstractButton>

#include "base/OperationsLog.h"
#include "offline/OfflineTexts.h"
#include "widgets/Messages.h"

namespace kt {

QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, parent);
  FitForTouch(box);
  // exec() yields the value of the standard button pressed, hence the cast.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void FitForTouch(QMessageBox& box) {
  // Operators read these at arm's length and answer them with a finger, often gloved.
  QFont f = box.font();
  f.setPixelSize(kBoxTextPixels);
  box.setFont(f);
  // The buttons already exist because they came through the constructor; a button added after this
  // call keeps its desktop size.
  for (QAbstractButton* button : box.buttons())
    button->setMinimumSize(kBoxButtonWidth, kBoxButtonHeight);
}

bool AskYesNo(QWidget* parent, const QString& title, const QString& text) {
  // Any answer but Yes, including a box closed some other way, gives false.
  return ShowMessage(parent, title, text, QMessageBox::Question,
                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ShowServerError(QWidget* parent) {
  LogDatabaseErrorShown(msg::kServerErrorTitle, msg::kServerErrorText);
  ShowMessage(parent, msg::kServerErrorTitle, msg::kServerErrorText, QMessageBox::Critical);
}

void ShowServerNeeded(QWidget* parent) {
  LogDatabaseErrorShown(kServerNeededTitle, kServerNeededText);
  ShowMessage(parent, kServerNeededTitle, kServerNeededText, QMessageBox::Warning);
}

void ShowCommonError(QWidget* parent, const QString& failureText) {
  LogDatabaseErrorShown(msg::kCommonErrorTitle, failureText);
  ShowMessage(parent, msg::kCommonErrorTitle, failureText, QMessageBox::Warning);
}

}  // namespace kt
