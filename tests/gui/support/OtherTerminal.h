#pragma once
// Another terminal on the same embedded database file, in plain SQLite: what a window test's
// terminal wrote is looked at (or changed behind its back) through a connection of its own.

#include <QList>
#include <QString>
#include <QStringList>

#include "database/DbConnector.h"

namespace kt::test {

class OtherTerminal {
 public:
  explicit OtherTerminal(const QString& databaseFile);

  bool Run(const QString& sql);
  // The rows of a query, each as its cells' texts.
  QList<QStringList> Table(const QString& sql);
  // The same as one text: cells joined by '|', rows by " / "; "error: ..." when it was refused.
  QString Text(const QString& sql);

 private:
  DbConnector connector_;
};

// Rolls of A-03 (M103) on the fixture plant's job date 2024/03/01 beyond the fixture's four, as
// "number|REAL_KG|WEIGHT" in number order: what the outage tests saved.
QStringList NewRollsOfA03(const QString& databaseFile);

}  // namespace kt::test
