#pragma once
// CodeFinder: the modal search dialog behind the inquiry's search boxes. It lists the code and
// name of the rows of a table that satisfy a condition, narrows the list as the operator types,
// and on a pick writes the code and the name into the two target boxes; a cancel leaves both
// as they were. Enter or a double-click picks, Esc cancels; rows are tall enough to touch.

#include <QDialog>
#include <QString>
#include <vector>

#include "inquiry/CodeLookup.h"
#include "inquiry/CodeNameRows.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace kt {

class DatabaseThread;

// The members ShowCodeFinder sets before the dialog is shown.
struct CodeFinderSettings {
  QString InputMode = QStringLiteral("E");     // "E" English, "H" Hangul first in the search box
  QString SearchColumn = QStringLiteral("N");  // "N" the search box filters by name, "C" by code
  int ListOption = 1;                          // 1: every row is listed when the dialog opens
  QString SearchKind =
      QStringLiteral("A");  // "A": the typed text anywhere in the name; else its start
  QString Caption;
  FinderColumn ColumnHeader[2];  // code column, name column (width 0 hides the column)
  QString TableName, CodeField, NameField, Condition;
  QLineEdit* CodeTarget = nullptr;
  QLineEdit* NameTarget = nullptr;  // may be absent
};

class CodeFinder : public QDialog {
 public:
  CodeFinder(DatabaseThread& database, CodeFinderSettings settings, QWidget* parent = nullptr);

  // Loads the rows and runs the dialog; the completion flag: true when a row was picked.
  // A statement that cannot run shows the failure and returns false.
  bool Show();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill(const std::vector<CodeNameRow>& rows);
  void Filter(const QString& typed);
  void Pick();
  void MoveSelection(int step);
  int CurrentVisibleRow() const;

  DatabaseThread& database_;
  CodeFinderSettings s_;
  QLineEdit* search_;
  QTableWidget* list_;
  QLabel* count_;
  bool completed_ = false;
};

// Creates the dialog with the settings, shows it, closes it when nothing was picked.
// True when the operator picked a row (the targets hold it then).
bool ShowCodeFinder(QWidget* parent, DatabaseThread& database,
                    const CodeFinderSettings& settings);

}  // namespace kt
