#pragma once
// Every message the terminal shows goes through here, so titles, icons and texts stay exact.

#include <QMessageBox>
#include <QString>

namespace kt {

// Sizes for a gloved finger on a 15" panel: the box's text and its buttons as large as the entry
// panel's own controls, not as a desktop draws them (text 16 px, OK 78 x 27 px: under 10 mm).
inline constexpr int kBoxTextPixels = 22;
inline constexpr int kBoxButtonWidth = 140;
inline constexpr int kBoxButtonHeight = 56;
// Gives `box` and its buttons those sizes; every box the program shows goes through here.
void FitForTouch(QMessageBox& box);

QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
// Yes/No question; true for Yes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);
// The server error box, shown when a query could not run.
void ShowServerError(QWidget* parent);
// While the terminal works without its database: what needs the server says so and does nothing.
void ShowServerNeeded(QWidget* parent);
// An unexpected failure inside a handler: its own text under the common title.
void ShowCommonError(QWidget* parent, const QString& failureText);

}  // namespace kt
