// The rewrites that give the embedded database a cheaper plan (database/tsql/TSqlPlans.h) and the
// per-order made weights behind DBO.MAKE_JAN: the rewritten texts, and rows identical to the
// statements as written, on the fixture plant and on a generated demo plant.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include "DbTestSupport.h"
#include "database/tsql/TSqlDialect.h"
#include "database/tsql/TSqlPlans.h"
#include "orders/BoardStatement.h"
#include "support/QStringPrinter.h"

namespace kt {
namespace {

// ---- rewritten texts ----------------------------------------------------------------------------

std::optional<StoredRoutine> Routines(const QString& name) {
  if (name.compare(QLatin1String("MAKE_JAN"), Qt::CaseInsensitive) != 0) return std::nullopt;
  return StoredRoutine{"MAKE_JAN",
                       "FUNCTION",
                       {"@COM", "@SMP"},
                       "SELECT SUM(K) FROM T9 WHERE C = @COM AND D = @SMP"};
}

QString Translated(const char* tsql, bool plans = true) {
  const Translation t = TranslateTSqlForSqlite(QString::fromUtf8(tsql), Routines, {plans});
  EXPECT_TRUE(t.ok) << t.error.toStdString();
  return t.sql;
}

struct TextCase {
  const char* tsql;
  const char* sqlite;
};

TEST(Plans, GroupedJoinBecomesACorrelatedSubqueryPerUse) {
  const TextCase cases[] = {
      // The board's shape: keys compared in the written order, the join gone.
      {"SELECT A.K, ISNULL(X.W, 0) AS W FROM A LEFT OUTER JOIN (SELECT K1, K2, SUM(WEIGHT) AS W "
       "FROM T GROUP BY K1, K2) X ON A.K1 = X.K1 AND X.K2 = A.K2 WHERE A.Z = 1",
       "SELECT A.K, IFNULL((SELECT SUM(WEIGHT) FROM T WHERE A.K1 = K1 AND K2 = A.K2), 0) AS W "
       "FROM A  WHERE A.Z = 1"},
      // The derived table's own WHERE and table alias travel along; each use gets its subquery.
      {"SELECT X.LO, X.HI + 1 FROM A LEFT JOIN (SELECT S.K, MIN(S.V) AS LO, MAX(S.V) HI "
       "FROM dbo.T S WHERE S.D <= '2024' GROUP BY S.K) AS X ON X.K = A.K ORDER BY A.K",
       "SELECT (SELECT MIN(S.V) FROM T S WHERE (S.D <= '2024') AND S.K = A.K), "
       "(SELECT MAX(S.V) FROM T S WHERE (S.D <= '2024') AND S.K = A.K) + 1 FROM A  ORDER BY A.K"},
      // A key may be joined on a literal; grouping order does not matter.
      {"SELECT X.AV FROM A LEFT JOIN (SELECT K, D, AVG(V) AS AV FROM T GROUP BY D, K) X "
       "ON X.K = A.K AND 'x' = X.D",
       "SELECT (SELECT AVG(V) FROM T WHERE K = A.K AND 'x' = D) FROM A "},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Translated(c.tsql).toStdString(), c.sqlite) << c.tsql;
}

TEST(Plans, AJoinThatCannotBeProvedStaysAsWritten) {
  const char* const kept[] = {
      // COUNT of no rows is 0, the unmatched join gives NULL.
      "SELECT X.N FROM A LEFT JOIN (SELECT K, COUNT(*) AS N FROM T GROUP BY K) X ON X.K = A.K",
      // Grouped by more than joined: several rows may match.
      "SELECT X.S FROM A LEFT JOIN (SELECT K, J, SUM(V) AS S FROM T GROUP BY K, J) X ON X.K = A.K",
      "SELECT X.S FROM A LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K AND X.S = A.S",
      "SELECT X.S FROM A LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K OR X.K = A.J",
      "SELECT X.S FROM A LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K >= A.K",
      "SELECT X.S FROM A LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K + 1",
      // The key column itself is NULL when unmatched; a bare name may mean the derived column.
      "SELECT X.K, X.S FROM A LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K",
      "SELECT X.S FROM A LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K ORDER BY S",
      "SELECT * FROM A LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K",
      "SELECT (SELECT MAX(B.V) FROM B WHERE B.S = X.S) FROM A LEFT JOIN (SELECT K, SUM(V) AS S "
      "FROM T GROUP BY K) X ON X.K = A.K",
      "SELECT X.S FROM A LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K UNION SELECT 1",
      // Not an outer join, or a derived table of another shape.
      "SELECT X.S FROM A JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K",
      "SELECT X.S FROM A LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K HAVING SUM(V) > 0) X ON X.K = A.K",
      "SELECT X.S FROM A LEFT JOIN (SELECT DISTINCT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K",
      "SELECT X.S FROM A LEFT JOIN (SELECT T.K, SUM(U.V) AS S FROM T JOIN U ON U.K = T.K GROUP BY T.K) X "
      "ON X.K = A.K",
      "SELECT X.S FROM A LEFT JOIN (SELECT K + 1 AS K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = A.K",
      "SELECT X.S FROM A LEFT JOIN (SELECT K, MAX(V, 0) AS S FROM T GROUP BY K) X ON X.K = A.K",
      // Inside the subquery, T.K would name the inner table.
      "SELECT X.S FROM T LEFT JOIN (SELECT K, SUM(V) AS S FROM T GROUP BY K) X ON X.K = T.K",
  };
  for (const char* tsql : kept) EXPECT_EQ(Translated(tsql), Translated(tsql, false)) << tsql;
}

TEST(Plans, ARoutineCallConvertedToTextIsEvaluatedOnce) {
  EXPECT_EQ(
      Translated("SELECT CONVERT(VARCHAR(10), DBO.MAKE_JAN(A.COM_CODE, A.SMP_NO)) + ' KG' FROM A")
          .toStdString(),
      "SELECT substr((WITH KT_ONCE(KT_V) AS MATERIALIZED (SELECT (SELECT SUM(K) FROM T9 WHERE "
      "C = (A.COM_CODE) AND D = (A.SMP_NO))) SELECT CASE WHEN typeof(KT_V) = 'real' THEN "
      "printf('%.15g', KT_V) ELSE CAST(KT_V AS TEXT) END FROM KT_ONCE), 1, 10) || ' KG' FROM A");
  // Cheap values stay inline; an aggregate of the outer query cannot move into a subquery.
  for (const char* tsql :
       {"SELECT CONVERT(VARCHAR(10), A.X * 2) FROM A",
        "SELECT CONVERT(VARCHAR(10), SUM(A.X) + DBO.MAKE_JAN(A.C, A.D)) FROM A"}) {
    EXPECT_EQ(Translated(tsql), Translated(tsql, false)) << tsql;
    EXPECT_FALSE(Translated(tsql).contains(QLatin1String("KT_ONCE"))) << tsql;
  }
}

TEST(Plans, AFalseFirstAlternativeOfAConditionIsDropped) {
  const TextCase cases[] = {
      // A routine's optional filters: the one given loses its test, the one left empty stays.
      {"SELECT A FROM T WHERE (IFNULL('0002', '') = '' OR T.C = '0002') AND "
       "(IFNULL('', '') = '' OR T.D = '')",
       "SELECT A FROM T WHERE (T.C = '0002') AND (IFNULL('', '') = '' OR T.D = '')"},
      // Several in front; <> and != of equal literals; a join condition before ORDER BY.
      {"SELECT A FROM T JOIN U ON (U.K = T.K) AND ('a' <> 'a' OR 'x' != 'x' OR U.C = 1 OR "
       "U.D = 2) ORDER BY A",
       "SELECT A FROM T JOIN U ON (U.K = T.K) AND (U.C = 1 OR U.D = 2) ORDER BY A"},
      // Inside a subquery, a doubled apostrophe, an AND after the OR and a case that differs
      // (literals compare by their bytes).
      {"SELECT (SELECT 1 FROM T WHERE (IFNULL('it''s', '') = '' OR C = 'it''s' AND D = 1)) "
       "FROM U WHERE X = 1 OR ('a' = 'A' OR Y = 2)",
       "SELECT (SELECT 1 FROM T WHERE (C = 'it''s' AND D = 1)) FROM U WHERE X = 1 OR (Y = 2)"},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(tsql::DropSettledAlternatives(QString::fromUtf8(c.tsql)).toStdString(), c.sqlite)
        << c.tsql;
}

TEST(Plans, AnAlternativeThatIsNotSurelyFalseOrAGroupReadAsAValueStays) {
  const char* const kept[] = {
      // True, unknown or not a comparison of two literals.
      "SELECT A FROM T WHERE (IFNULL('', '') = '' OR C = '')",
      "SELECT A FROM T WHERE ('a' = 'a' OR C = 1)",
      "SELECT A FROM T WHERE (IFNULL(NULL, '') = '' OR C = 1)",
      "SELECT A FROM T WHERE (IFNULL(X, '') = '' OR C = 1)",
      "SELECT A FROM T WHERE (IFNULL(CAST(5 AS INTEGER), 0) = 0 OR C = 5)",
      "SELECT A FROM T WHERE ('a' < 'b' OR C = 1)",
      "SELECT A FROM T WHERE ('a' = '' COLLATE NOCASE OR C = 1)",
      "SELECT A FROM T WHERE ('a' = '' AND C = 1 OR D = 2)",
      "SELECT A FROM T WHERE (D = 2 OR 'a' = '' OR C = 1)",
      // The group's value counts, not only its truth (0 OR 5 is 1).
      "SELECT ('a' = '' OR C) FROM T",
      "SELECT A FROM T WHERE X IS NOT ('a' = '' OR C)",
      "SELECT CASE X WHEN ('a' = '' OR C) THEN 1 END FROM T",
      "SELECT A FROM T WHERE B AND ('a' = '' OR C) = 1",
      "SELECT A FROM T WHERE X BETWEEN 0 AND ('a' = '' OR C)",
  };
  for (const char* sql : kept)
    EXPECT_EQ(tsql::DropSettledAlternatives(QString::fromUtf8(sql)).toStdString(), sql);
}

// ---- identical rows -----------------------------------------------------------------------------

using Table = std::vector<std::vector<QString>>;

QString Cell(const QVariant& v) {
  if (v.isNull()) return QStringLiteral("<null>");
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
  return v.toString();
}

void EnsureApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_tsql_plans";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

// A plant database with the terminal's connector on it, running translated statements bare.
class Plant {
 public:
  explicit Plant(const QString& path) : name_(QUuid::createUuid().toString()) {
    EnsureApp();
    connector_.Server(QStringLiteral("sqlite"));
    connector_.Database(path);
    ok_ = connector_.Connect();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    ok_ = ok_ && db.open();
  }
  ~Plant() {
    { QSqlDatabase::database(name_, false).close(); }
    QSqlDatabase::removeDatabase(name_);
  }
  bool ok() const { return ok_; }
  QSqlDatabase Db() const { return QSqlDatabase::database(name_, false); }

  QString Translate(const QString& tsql, bool plans, const RoutineLookup& routines = {}) {
    const Translation t = TranslateTSqlForSqlite(
        tsql,
        routines ? routines : [this](const QString& n) { return connector_.Routines().Find(n); },
        {plans});
    EXPECT_TRUE(t.ok) << t.error.toStdString();
    return t.sql;
  }

  Table Run(const QString& sql) {
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    Table rows;
    while (q.next()) {
      std::vector<QString> row;
      for (int c = 0; c < q.record().count(); ++c) row.push_back(Cell(q.value(c)));
      rows.push_back(row);
    }
    return rows;
  }

  // The statement's rows with and without the plan rewrites; fails the test when they differ.
  Table Same(const QString& tsql) {
    const QString planned = Translate(tsql, true);
    const Table rows = Run(planned);
    EXPECT_EQ(rows, Run(Translate(tsql, false))) << tsql.toStdString();
    return rows;
  }

  // MAKE_JAN reading the roll table itself instead of the per-order totals.
  RoutineLookup FromRolls() {
    return [this](const QString& n) {
      std::optional<StoredRoutine> r = connector_.Routines().Find(n);
      if (r && r->name == QLatin1String("MAKE_JAN")) {
        EXPECT_TRUE(r->body.contains(QLatin1String("KT_ORDER_MADE")));
        r->body.replace(QLatin1String("KT_ORDER_MADE"), QLatin1String("MK_DAYMAKE"));
        r->body.replace(QLatin1String("MJ_M.MADE_G"), QLatin1String("ROUND(MJ_M.WEIGHT * 1000)"));
      }
      return r;
    };
  }

 private:
  QString name_;
  DbConnector connector_;
  bool ok_ = false;
};

// What the boards of a plant showed: enough to know the comparison met every kind of order.
struct Seen {
  int rows = 0, samples = 0, unscheduled = 0, made = 0, overProduced = 0;
};

Seen CompareBoards(Plant& plant, const QStringList& dates) {
  Seen seen;
  bool rewritten = false;
  for (const auto& m : plant.Run(QStringLiteral("SELECT MACH_CODE, FT_CODE FROM MK_MACHINE"))) {
    for (const QString& date : dates) {
      for (const char* shift : {"(Day)", "(Night)"}) {
        const QString board = BoardStatement(m[1], m[0], date, QLatin1String(shift)).text;
        if (!rewritten) {
          // The made weight of the shift, read per order row from the key of MK_DAYMAKE_MAIN.
          const QString planned = plant.Translate(board, true);
          EXPECT_TRUE(planned.contains(QLatin1String(
              " IFNULL((SELECT SUM(WEIGHT) FROM MK_DAYMAKE_MAIN WHERE B.ORDER_DATE = JOB_DATE AND "
              "B.MACH_CODE = MACH_CODE AND B.ORD_SERL = ORD_SERL AND B.DAY_GUBUN = DAY_GUBUN), 0) as weight,")))
              << planned.toStdString();
          EXPECT_FALSE(planned.contains(QLatin1String("GROUP BY"))) << planned.toStdString();
          EXPECT_TRUE(planned.contains(QLatin1String("KT_ONCE"))) << planned.toStdString();
          rewritten = true;
        }
        for (const auto& row : plant.Same(board)) {
          ++seen.rows;
          seen.samples += row[7] == QStringLiteral("샘플");
          seen.unscheduled += row[11] == QLatin1String("<null>");
          seen.made += row[4].toDouble() > 0;
          seen.overProduced += row[31].toDouble() > 0;
        }
      }
    }
  }
  return seen;
}

QString ProgressExec(const QString& date, const QString& customer, int progress,
                     const QString& po = {}) {
  return QStringLiteral(
             " EXEC FJFQ0107_4  '%1', \r\n '%2', \r\n '', \r\n '%3', \r\n '%4', \r\n '', \r\n"
             " '', \r\n  0, \r\n '', '',  '',  '',  '' ")
      .arg(date, customer)
      .arg(progress)
      .arg(po);
}

int CompareProgress(Plant& plant, const QStringList& dates) {
  int shipped = 0;
  // Both shipment totals come from one grouped pass over the covering shipment index: every
  // shipment without a customer, only that customer's index range with one.
  auto plan = [&](const QString& customer) {
    const QString planned =
        plant.Translate(ProgressExec(QStringLiteral("2024/03/01"), customer, -1), true);
    EXPECT_EQ(planned.count(QLatin1String("FROM MK_SHIPMENT")), 2) << planned.toStdString();
    QStringList steps;
    for (const auto& step : plant.Run(QStringLiteral("EXPLAIN QUERY PLAN ") + planned))
      steps << step.back();
    return steps.join(QLatin1Char('\n')).toStdString();
  };
  const std::string everyCustomer = plan({}), oneCustomer = plan(QStringLiteral("0001"));
  EXPECT_NE(everyCustomer.find("SCAN MK_SHIPMENT USING COVERING INDEX IX_MK_SHIPMENT_ITEM"),
            std::string::npos)
      << everyCustomer;
  EXPECT_NE(
      oneCustomer.find("SEARCH MK_SHIPMENT USING COVERING INDEX IX_MK_SHIPMENT_ITEM (COM_CODE=?)"),
      std::string::npos)
      << oneCustomer;
  // The customer's rows are searched for, no table of the join is scanned whole.
  EXPECT_EQ(oneCustomer.find("SCAN PQ_"), std::string::npos) << oneCustomer;
  for (const QString& date : dates)
    for (const QString& customer : {QString(), QStringLiteral("0001")})
      for (const QString& po : {QString(), QStringLiteral("P24001")})
        for (int progress : {-1, 1, 2, 3})
          for (const auto& row : plant.Same(ProgressExec(date, customer, progress, po)))
            shipped += row[11] != "0";
  return shipped;
}

// Every order's MAKE_JAN, with its own sample key and with an empty one, from the per-order
// totals and straight from the rolls.
void CompareMakeJan(Plant& plant) {
  const QString perOrder = QStringLiteral(
      "SELECT R.MACH_CODE, R.SERL, DBO.MAKE_JAN(R.COM_CODE, R.PO_NO, R.WS_SERL, R.NAME_NO, "
      "ISNULL(R.SMP_NO, ''), ISNULL(R.BODY_GUBUN, '')), DBO.MAKE_JAN(R.COM_CODE, R.PO_NO, R.WS_SERL, "
      "R.NAME_NO, '', '') FROM MK_ROLL_ORDER R ORDER BY R.MACH_CODE, R.SERL");
  const Table totals = plant.Run(plant.Translate(perOrder, true));
  EXPECT_GT(totals.size(), 5u);
  EXPECT_EQ(totals, plant.Run(plant.Translate(perOrder, false, plant.FromRolls())));
}

void ExpectOrderTotalsMatchTheRolls(Plant& plant, const char* after) {
  EXPECT_EQ(
      plant.Run(QStringLiteral("SELECT MACH_CODE, ORD_SERL, MADE_G, ROLL_CNT "
                               "FROM KT_ORDER_MADE ORDER BY 1, 2")),
      plant.Run(QStringLiteral(
          "SELECT MACH_CODE, ORD_SERL, CAST(ROUND(SUM(IFNULL(WEIGHT, 0)) * 1000) AS INTEGER), "
          "COUNT(*) "
          "FROM MK_DAYMAKE GROUP BY 1, 2 ORDER BY 1, 2")))
      << after;
}

TEST(PlanRows, FixturePlant) {
  test::FixtureDb db;
  ASSERT_TRUE(db.ok());
  Plant plant(db.path());
  ASSERT_TRUE(plant.ok());
  const Seen seen = CompareBoards(plant, {"2024/02/29", "2024/03/01"});
  EXPECT_GT(seen.made, 0);
  EXPECT_GT(seen.overProduced, 0);
  EXPECT_GT(seen.samples, 0);
  EXPECT_GT(CompareProgress(plant, {"2024/02/29", "2024/03/01", "2024/03/05"}), 0);
  CompareMakeJan(plant);
}

// The per-order totals follow saves, corrections (also to another order) and deletions.
TEST(PlanRows, OrderTotalsFollowEveryRollChange) {
  test::FixtureDb db;
  ASSERT_TRUE(db.ok());
  Plant plant(db.path());
  ASSERT_TRUE(plant.ok());
  const char* changes[] = {
      "INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, WEIGHT) "
      "VALUES ('2024/03/01', 'M104', 1, 'D', 'A-04-24030101', 'L24001-11', 30.5)",
      "INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, WEIGHT) "
      "VALUES ('2024/03/01', 'M104', 2, 'N', 'A-04-24030102', 'L24001-11', NULL)",
      "UPDATE MK_DAYMAKE SET WEIGHT = 40 WHERE ROLL_NUM = 'A-04-24030101'",
      "UPDATE MK_DAYMAKE SET ORD_SERL = 3 WHERE ROLL_NUM = 'A-04-24030101'",
      "UPDATE MK_DAYMAKE SET LOT_NO = 'X', PASS_COM = 'Y' WHERE MACH_CODE = 'M103'",
      "DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-04-24030102'",
      "DELETE FROM MK_DAYMAKE WHERE MACH_CODE = 'M103'",
  };
  ExpectOrderTotalsMatchTheRolls(plant, "at start");
  for (const char* change : changes) {
    QSqlQuery q(plant.Db());
    ASSERT_TRUE(q.exec(QString::fromUtf8(change))) << q.lastError().text().toStdString();
    ExpectOrderTotalsMatchTheRolls(plant, change);
    CompareMakeJan(plant);
  }
}

TEST(PlanRows, GeneratedPlant) {
  EnsureApp();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("demo.db"));
  const QString tool =
      qEnvironmentVariable("KT_BUILD_DIR", QStringLiteral(".")) + QStringLiteral("/kt-demo-db");
  QProcess make;
  make.start(tool, {path, QStringLiteral("--date"), QStringLiteral("2024/03/01")});
  ASSERT_TRUE(make.waitForFinished(240000) && make.exitCode() == 0)
      << tool.toStdString() << ": " << make.readAllStandardError().toStdString();
  Plant plant(path);
  ASSERT_TRUE(plant.ok());
  // Closed orders are in the plant and must stay off every board.
  EXPECT_NE(
      plant.Run(QStringLiteral("SELECT COUNT(*) FROM MK_ROLL_ORDER WHERE HIDE_YN = 'Y'"))[0][0]
          .toStdString(),
      "0");
  const Seen seen = CompareBoards(plant, {"2024/02/29", "2024/03/01"});
  EXPECT_GT(seen.rows, 500);
  EXPECT_GT(seen.samples, 0);
  EXPECT_GT(seen.unscheduled, 0);
  EXPECT_GT(seen.made, 0);
  EXPECT_GT(seen.overProduced, 0);
  EXPECT_GT(CompareProgress(plant, {"2024/02/29", "2024/03/01"}), 0);
  CompareMakeJan(plant);
  ExpectOrderTotalsMatchTheRolls(plant, "generated");
}

}  // namespace
}  // namespace kt
