#pragma once
// The benchmark plants of bench_board: kt-demo-db --large at several roll-history sizes, built once
// into the build folder and rebuilt only when the database scripts or the plant generator change;
// and a bare SQLite runner, the yardstick the terminal's own paths are measured against.

#include <sqlite3.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cstdio>

namespace kt::bench {

inline const QString kJobDate = QStringLiteral("2024/03/05");

inline QString SourceDir() {
  const QString set = qEnvironmentVariable("KT_SOURCE_DIR");
  return set.isEmpty() ? QStringLiteral(KT_SOURCE_DIR) : set;
}

// What a cached plant was built from: the schema, the routines and the generator's source.
inline QByteArray PlantFingerprint(long long rolls) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const char* file :
       {"/db/schema.sql", "/db/routines.sql", "/tools/kt-demo-db/DemoPlant.cpp"}) {
    QFile f(SourceDir() + QLatin1String(file));
    if (f.open(QIODevice::ReadOnly)) hash.addData(f.readAll());
  }
  hash.addData(QByteArray::number(rolls) + kJobDate.toUtf8());
  return hash.result().toHex();
}

// The plant with `rolls` rolls, built first when it is missing or out of date. KT_BENCH_PLANTS
// names the folder; by default bench-plants beside this program.
inline QString EnsurePlant(long long rolls) {
  QString dir = qEnvironmentVariable("KT_BENCH_PLANTS");
  if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-plants");
  QDir().mkpath(dir);
  const QString path = QStringLiteral("%1/rolls-%2.db").arg(dir).arg(rolls);
  QFile stamp(path + QStringLiteral(".stamp"));
  const QByteArray fingerprint = PlantFingerprint(rolls);
  if (QFile::exists(path) && stamp.open(QIODevice::ReadOnly) && stamp.readAll() == fingerprint)
    return path;
  stamp.close();
  QFile::remove(stamp.fileName());
  const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/kt-demo-db");
  std::fprintf(stderr, "bench: building %s (%lld rolls, once)\n", qPrintable(path), rolls);
  QStringList args{path,
                   QStringLiteral("--large"),
                   QStringLiteral("--rolls"),
                   QString::number(rolls),
                   QStringLiteral("--date"),
                   kJobDate,
                   QStringLiteral("--force")};
  QProcess make;
  make.setProcessChannelMode(QProcess::ForwardedChannels);
  // Low priority: the machine's cores are shared.
  const QString nice = QStandardPaths::findExecutable(QStringLiteral("nice"));
  if (nice.isEmpty()) {
    make.start(tool, args);
  } else {
    make.start(nice, QStringList{QStringLiteral("-n"), QStringLiteral("10"), tool} + args);
  }
  if (!make.waitForFinished(-1) || make.exitStatus() != QProcess::NormalExit ||
      make.exitCode() != 0) {
    std::fprintf(stderr, "bench: could not build %s\n", qPrintable(path));
    return {};
  }
  if (!stamp.open(QIODevice::WriteOnly) || stamp.write(fingerprint) != fingerprint.size())
    return {};
  return path;
}

// A connection of its own straight on the SQLite library: statements prepared, stepped to the
// end with every column read as text, and finalized, as the sqlite3 shell does.
class BareDb {
 public:
  explicit BareDb(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
      return;
    }
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA synchronous=FULL");
  }
  ~BareDb() { sqlite3_close(db_); }
  BareDb(const BareDb&) = delete;
  BareDb& operator=(const BareDb&) = delete;

  bool ok() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  QString error() const {
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("not open");
  }

  // Rows of the statement, -1 when it fails.
  int Rows(const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
      return -1;
    int rows = 0, rc;
    const int columns = sqlite3_column_count(st);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) sqlite3_column_text(st, c);
      ++rows;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? rows : -1;
  }
  bool Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace kt::bench
