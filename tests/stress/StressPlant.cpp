/*
 * Builds the stress plant and reads it back for the checks. CreateStressPlant starts from the
 * fixture database and gives machine M103's order 1 an unreachable target on every scheduled day
 * shift. It then adds the transaction-pause trigger and, if asked, one fault trigger, and runs all
 * of it as one SQL script. InspectPlant reads the file through a read-only connection and gathers
 * integrity, roll keys, duplicate and partial counts and weights into a PlantState. ReadLog splits
 * a driver's log into its three fields per line.
 */
#include "stress/StressPlant.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include "database/EmbeddedDatabase.h"
#include "stress/TransactionPause.h"
#include "support/PlantSums.h"

namespace kt::stress {

// Every scheduled job date is counted from this one: day n is FirstShift().date().addDays(n).
QDateTime FirstShift() { return QDateTime(QDate(2024, 3, 1), QTime(10, 0)); }

namespace {

// A connection of its own to the plant file, gone with the object.
class Connection {
 public:
  // The UUID makes each object's connection name unique, so several can be open in one process.
  // The 10000 ms busy timeout makes reads wait on a writer's lock instead of failing at once.
  explicit Connection(const QString& path)
      : name_(QStringLiteral("kt-stress-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY"));
    open_ = db.open();
  }
  // The inner scope drops the local handle before removeDatabase, which Qt warns about while a
  // handle is still in use.
  ~Connection() {
    {
      QSqlDatabase db = QSqlDatabase::database(name_, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(name_);
  }
  bool open() const { return open_; }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
  bool open_ = false;
};

// Gives the first column of the first row, or -1 when the query fails or returns no row; callers
// treat any negative as an unreadable plant.
int Scalar(QSqlQuery& q, const QString& sql) {
  if (!q.exec(sql) || !q.next()) return -1;
  return q.value(0).toInt();
}

}  // namespace

namespace {

// With an empty name nothing is appended. An unknown name sets *error and returns false with sql
// left unchanged. Every fault trigger is named KT_STRESS_FAULT.
bool FaultSql(const QString& inject, QString* sql, QString* error) {
  if (inject.isEmpty()) return true;
  if (inject == QLatin1String("order-sums")) {
    *sql += QStringLiteral(
        "CREATE TRIGGER KT_STRESS_FAULT AFTER INSERT ON MK_DAYMAKE WHEN NEW.ROLL_NUM LIKE '%3' "
        "BEGIN UPDATE KT_ORDER_MADE SET MADE_G = MADE_G + 1 WHERE MACH_CODE = NEW.MACH_CODE AND "
        "ORD_SERL = NEW.ORD_SERL; END;\n");
  } else if (inject == QLatin1String("alter")) {
    *sql += QStringLiteral(
        "CREATE TRIGGER KT_STRESS_FAULT AFTER INSERT ON MK_DAYMAKE "
        "BEGIN UPDATE MK_DAY_ORDER SET ORDER_KG = ORDER_KG + 1 WHERE MACH_CODE = NEW.MACH_CODE "
        "AND ORD_SERL = NEW.ORD_SERL AND ORDER_DATE = NEW.JOB_DATE AND DAY_GUBUN = "
        "NEW.DAY_GUBUN; END;\n");
  } else if (inject == QLatin1String("refuse")) {
    *sql += QStringLiteral(
        "CREATE TRIGGER KT_STRESS_FAULT BEFORE INSERT ON MK_DAYMAKE WHEN NEW.ROLL_NUM LIKE '%7' "
        "BEGIN SELECT RAISE(ABORT, 'refused by an injected fault'); END;\n");
  } else {
    *error = QStringLiteral("unknown fault to inject: %1").arg(inject);
    return false;
  }
  return true;
}

}  // namespace

// The UPDATEs come before the copies, so every copied day inherits the target of 100000000.
bool CreateStressPlant(const QString& path, QString* error, const QString& inject) {
  if (!CreateFixtureDatabase(path, error)) return false;
  QString sql = QStringLiteral(
      "UPDATE MK_WS_PATTERN SET ORDER_KG = 100000000 "
      " WHERE PO_NO = 'P24001' AND COM_CODE = '0001' AND WS_SERL = 1 AND NAME_NO = 2;\n"
      "UPDATE MK_DAY_ORDER SET ORDER_KG = 100000000 "
      " WHERE MACH_CODE = 'M103' AND ORD_SERL = 1 AND ORDER_DATE = '2024/03/01' AND DAY_GUBUN = 'D';\n");
  // Day 0 is the fixture's own row, so this adds 89 rows with kScheduledDays at 90, from
  // 2024/03/02 to 2024/05/29.
  for (int day = 1; day < kScheduledDays; ++day) {
    sql +=
        QStringLiteral(
            "INSERT INTO MK_DAY_ORDER SELECT MACH_CODE, ORD_SERL, '%1', DAY_GUBUN, PO_NO, COM_CODE, "
            "WS_SERL, NAME_NO, SMP_NO, BODY_GUBUN, ORDER_KG, TG_CODE, TGT_RPM, RPM, THIS_COUNT, ROLL_CNT, "
            "ORDER_ID, WORK_ID, MACH_STATUS, CHIM_SU FROM MK_DAY_ORDER "
            "WHERE MACH_CODE = 'M103' AND ORD_SERL = 1 AND ORDER_DATE = '2024/03/01' AND DAY_GUBUN = 'D';\n")
            .arg(FirstShift().date().addDays(day).toString(QStringLiteral("yyyy/MM/dd")));
  }
  // This trigger calls kt_stress_in_transaction, so a connection inserting rolls needs
  // RegisterTransactionPause to have run before it opened.
  sql += QLatin1String(kTransactionPauseTriggerSql);
  if (!FaultSql(inject, &sql, error)) return false;
  // This connection has no read-only option because the script writes. done stays false if the
  // open fails.
  const QString name = QStringLiteral("kt-stress-setup");
  bool done = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    done = db.open() && RunSqlScript(db, sql, error);
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return done;
}

// Any failed step returns at once with readable false; the fields filled up to then stay as they
// are.
PlantState InspectPlant(const QString& path) {
  PlantState s;
  Connection c(path);
  if (!c.open()) return s;
  QSqlQuery q(c.db());
  // The check gives a single "ok" row on a sound file; otherwise its rows are joined with "; ".
  if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) return s;
  QStringList problems;
  while (q.next()) problems << q.value(0).toString();
  s.integrity = problems.join(QLatin1String("; "));
  if (!q.exec(QStringLiteral("SELECT JOB_DATE, ROLL_NUM FROM MK_DAYMAKE WHERE MACH_CODE = '%1'")
                  .arg(kMachCode)))
    return s;
  while (q.next()) s.rolls.insert(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString());
  // The rolls set folds repeated keys together, so duplicates are counted here: (machine, date,
  // roll) groups over all machines with more than one row.
  s.duplicates = Scalar(
      q,
      QStringLiteral(
          "SELECT COUNT(*) FROM (SELECT 1 FROM MK_DAYMAKE GROUP BY MACH_CODE, JOB_DATE, ROLL_NUM "
          "HAVING COUNT(*) > 1)"));
  // A roll is whole when every value of the save is there, and the made weight the board reads
  // (kept by triggers) agrees with the rolls themselves.
  const int missing = Scalar(
      q, QStringLiteral(
             "SELECT COUNT(*) FROM MK_DAYMAKE WHERE IFNULL(LOT_NO, '') = '' OR WEIGHT IS NULL OR "
             "REAL_KG IS NULL OR RPM IS NULL OR THIS_COUNT IS NULL OR IFNULL(IPT_CODE, '') = '' OR "
             "IFNULL(MANAGER, '') = '' OR MANAGER <> INS_SCODE OR INS_DATE IS NULL"));
  // A group counts if the LEFT JOIN finds no main row (ROLL_CNT is NULL), if the roll count
  // differs, or if the weights differ by more than 0.001 after rounding to 3 places.
  const int totals = Scalar(
      q,
      QStringLiteral(
          "SELECT COUNT(*) FROM (SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, IFNULL(LOT_NO, '') AS LOT, "
          "ROUND(SUM(WEIGHT), 3) AS W, COUNT(*) AS N FROM MK_DAYMAKE GROUP BY 1, 2, 3, 4, 5) R "
          "LEFT JOIN MK_DAYMAKE_MAIN M ON M.JOB_DATE = R.JOB_DATE AND M.MACH_CODE = R.MACH_CODE "
          "AND M.ORD_SERL = R.ORD_SERL AND M.DAY_GUBUN = R.DAY_GUBUN AND M.LOT_NO = R.LOT "
          "WHERE M.ROLL_CNT IS NULL OR M.ROLL_CNT <> R.N OR ABS(M.WEIGHT - R.W) > 0.001"));
  // The per-order made weight and roll count (KT_ORDER_MADE), which the board's made column reads.
  const int orderTotals = Scalar(q, QString::fromLatin1(kt::test::kOrderSumsDisagreeingSql));
  // These are orders whose totals claim rolls although no roll of that machine and order exists.
  const int orphanTotals = Scalar(
      q, QStringLiteral("SELECT COUNT(*) FROM KT_ORDER_MADE M WHERE M.ROLL_CNT <> 0 AND NOT EXISTS "
                        "(SELECT 1 FROM MK_DAYMAKE R WHERE R.MACH_CODE = M.MACH_CODE AND "
                        "R.ORD_SERL = M.ORD_SERL)"));
  // A failed count leaves partial at 0 and readable false.
  if (missing < 0 || totals < 0 || orderTotals < 0 || orphanTotals < 0 || s.duplicates < 0)
    return s;
  // Example: 1 row missing a value and 2 disagreeing groups give partial 3.
  s.partial = missing + totals + orderTotals + orphanTotals;
  // A failed weights query leaves weights empty but still marks the plant readable.
  if (q.exec(QStringLiteral("SELECT REAL_KG, COUNT(*) FROM MK_DAYMAKE WHERE MACH_CODE = '%1' "
                            "GROUP BY REAL_KG")
                 .arg(kMachCode)))
    while (q.next()) s.weights.insert(q.value(0).toString(), q.value(1).toInt());
  s.readable = true;
  return s;
}

// An unopenable file gives an empty list. A line without exactly three space-separated fields is
// skipped.
QList<LogLine> ReadLog(const QString& path) {
  QList<LogLine> lines;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return lines;
  QList<QByteArray> raws = f.readAll().split('\n');
  raws.removeLast();  // empty after the last line end, or a line a kill cut short
  for (const QByteArray& raw : raws) {
    const QList<QByteArray> parts = raw.split(' ');
    if (parts.size() != 3) continue;
    lines.push_back(
        {QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2])});
  }
  return lines;
}

}  // namespace kt::stress
