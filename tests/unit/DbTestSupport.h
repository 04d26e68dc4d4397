#pragma once
// Shared by the database tests: a fresh fixture database per test, statement fixture files, and
// a record set's rows as "a|b|c" texts for table-driven comparisons.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "database/EmbeddedDatabase.h"

namespace kt::test {

inline QString SourceDir() {
  const QByteArray env = qgetenv("KT_SOURCE_DIR");
  return env.isEmpty() ? QStringLiteral(KT_SOURCE_DIR) : QString::fromLocal8Bit(env);
}

// The statement exactly as the terminal sends it (no line-end conversion).
inline QString StatementFixture(const QString& name) {
  QFile f(SourceDir() + QStringLiteral("/tests/fixtures/statements/") + name +
          QStringLiteral(".sql"));
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "missing statement fixture " << name.toStdString();
    return {};
  }
  return QString::fromUtf8(f.readAll());
}

// The rows from the current position on, each as its columns joined by '|'; `columns` picks
// 0-based columns, all when empty.
inline std::vector<std::string> Rows(DbRecordset& rs, const std::vector<int>& columns = {}) {
  std::vector<std::string> out;
  for (; !rs.Eof(); rs.MoveNext()) {
    QStringList cells;
    if (columns.empty()) {
      for (int c = 0; c < rs.FieldCount(); ++c) cells << rs.FieldValue(c);
    } else {
      for (int c : columns) cells << rs.FieldValue(c);
    }
    out.push_back(cells.join(QLatin1Char('|')).toStdString());
  }
  return out;
}

// Runs SQLite statements on the database file at `path` through a connection of its own, as
// another program would, and closes that connection again. Fails at the first statement that does
// not run, naming it and SQLite's reason.
inline ::testing::AssertionResult RunOnFile(const QString& path,
                                            std::initializer_list<const char*> statements) {
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    db.setDatabaseName(path);
    if (!db.open()) {
      result = ::testing::AssertionFailure() << "cannot open " << path.toStdString();
    } else {
      QSqlQuery q(db);
      for (const char* sql : statements) {
        if (q.exec(QString::fromLatin1(sql))) continue;
        result = ::testing::AssertionFailure() << sql << ": " << q.lastError().text().toStdString();
        break;
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(path);
  return result;
}

// A fixture database in a temporary folder, with a connector on it.
class FixtureDb {
 public:
  explicit FixtureDb(const QString& server = QStringLiteral("sqlite")) {
    path_ = dir_.filePath(QStringLiteral("plant.db"));
    QString error;
    ok_ = CreateFixtureDatabase(path_, &error);
    if (!ok_) {
      ADD_FAILURE() << "fixture database: " << error.toStdString();
      return;
    }
    connector_.Server(server);
    connector_.Database(path_);
    ok_ = connector_.Connect();
    if (!ok_) ADD_FAILURE() << "connect: " << connector_.LastError().toStdString();
  }
  bool ok() const { return ok_; }
  const QString& path() const { return path_; }
  QString dir() const { return dir_.path(); }
  DbConnector& connector() { return connector_; }

 private:
  QTemporaryDir dir_;
  QString path_;
  bool ok_ = false;
  DbConnector connector_;
};

}  // namespace kt::test
