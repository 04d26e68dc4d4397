#pragma once
// Every message the terminal shows goes through here, so titles, icons and texts stay exact.

#include <QMessageBox>
#include <QString>

namespace kt {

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
