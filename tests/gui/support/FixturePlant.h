#pragma once
// The fixture plant (db/fixture.sql) in a folder of its own, with a test's extra rows.

#include <QString>
#include <QTemporaryDir>

namespace kt::test {

class FixturePlant {
 public:
  // extraSql: SQLite statements run on the new plant (one transaction); ok() is false when
  // the plant or the extra rows could not be made.
  explicit FixturePlant(const QString& extraSql = {});
  bool ok() const { return ok_; }
  QString path() const { return path_; }
  // The plant's own folder, gone with the plant: room for a test's files.
  QString dir() const { return dir_.path(); }
  // Runs more SQLite statements on the plant file.
  bool Run(const QString& sql, QString* error = nullptr);

 private:
  QTemporaryDir dir_;
  QString path_;
  bool ok_ = false;
};

// An INSERT of one roll of `kg` (booked and scale weight) on a machine's order; the triggers of
// the plant add it to the made weight of its shift.
QString RollSql(const QString& mach, int serl, const QString& jobDate, const QString& dayGubun,
                const QString& rollNo, double kg);

}  // namespace kt::test
