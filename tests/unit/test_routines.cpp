// The plant routines kept in the embedded database (KT_ROUTINE) and the tables that feed them,
// checked on the test plant of db/fixture.sql. Each routine is run twice: with the @names
// substituted here by plain text replacement, and as the terminal sends it (T-SQL through
// DbRecordset and the translation layer); both must agree.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "database/EmbeddedDatabase.h"

namespace {

using Rows = std::vector<std::vector<QString>>;

void EnsureApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_routines";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

QString Text(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
  return v.toString();
}

class RoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("plant.db"));
    QString error;
    ASSERT_TRUE(kt::CreateFixtureDatabase(path_, &error)) << error.toStdString();
    name_ = QUuid::createUuid().toString();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path_);
    ASSERT_TRUE(db.open());
    connector_.Server(QStringLiteral("sqlite"));
    connector_.Database(path_);
    ASSERT_TRUE(connector_.Connect()) << connector_.LastError().toStdString();
    rs_.Connection(connector_);
  }
  void TearDown() override {
    { QSqlDatabase::database(name_, false).close(); }
    QSqlDatabase::removeDatabase(name_);
  }

  QSqlDatabase Db() { return QSqlDatabase::database(name_, false); }

  Rows Query(const QString& sql) {
    QSqlQuery q(Db());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    Rows rows;
    while (q.next()) {
      std::vector<QString> row;
      for (int c = 0; c < q.record().count(); ++c) row.push_back(Text(q.value(c)));
      rows.push_back(row);
    }
    return rows;
  }

  bool Exec(const QString& sql) {
    QSqlQuery q(Db());
    return q.exec(sql);
  }

  // The routine body with each @name replaced by the argument text, longest names first.
  QString Substituted(const QString& routine, const QStringList& args) {
    const Rows r =
        Query(QStringLiteral("SELECT PARAMS, BODY FROM KT_ROUTINE WHERE NAME = '%1'").arg(routine));
    EXPECT_EQ(r.size(), 1u) << routine.toStdString();
    if (r.size() != 1) return {};
    const QStringList params = r[0][0].split(QLatin1Char(','));
    EXPECT_EQ(params.size(), args.size()) << routine.toStdString();
    QString body = r[0][1];
    std::vector<int> order(params.size());
    for (int i = 0; i < params.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return params[a].size() > params[b].size(); });
    for (int i : order) body.replace(params[i].trimmed(), args[i], Qt::CaseInsensitive);
    EXPECT_FALSE(body.contains(QLatin1Char('@'))) << body.toStdString();
    return body;
  }

  // The same rows through the database component, as the terminal sends the statement.
  Rows ViaRecordset(const QString& tsql) {
    Rows rows;
    EXPECT_TRUE(rs_.OpenRs(tsql)) << rs_.LastError().toStdString() << "\n" << tsql.toStdString();
    for (rs_.MoveFirst(); !rs_.Eof(); rs_.MoveNext()) {
      std::vector<QString> row;
      for (int c = 0; c < rs_.FieldCount(); ++c) row.push_back(rs_.FieldValue(c));
      rows.push_back(row);
    }
    rs_.CloseRs();
    return rows;
  }

  QString MakeJan(const QStringList& args) {
    const Rows r = Query(Substituted(QStringLiteral("MAKE_JAN"), args));
    return r.size() == 1 ? r[0][0] : QStringLiteral("<no row>");
  }

  QTemporaryDir dir_;
  QString path_;
  QString name_;
  kt::DbConnector connector_;
  kt::DbRecordset rs_;
};

QStringList Quoted(const QStringList& values) {
  QStringList out;
  for (const QString& v : values) out << QLatin1Char('\'') + v + QLatin1Char('\'');
  return out;
}

TEST_F(RoutinesTest, MakeJanIsMadeMinusOrdered) {
  struct Case {
    const char* what;
    QStringList args;  // company, PO, worksheet serial, name number, sample, body division
    const char* expected;
  };
  const Case cases[] = {
      // 1000 kg ordered; 25 kg made on A-02 (another serial of the same item is closed).
      {"ordinary order, short", {"'0001'", "'P24001'", "1", "1", "''", "''"}, "-975"},
      // Made across lots, shifts and job dates: 20.5 + 21 + 19 + 22 of 800 kg.
      {"made over shifts", {"'0001'", "'P24001'", "1", "2", "''", "''"}, "-717.5"},
      {"over-produced", {"'0001'", "'P24006'", "1", "1", "''", "''"}, "10"},
      {"sample order with its key", {"'0001'", "'S24001'", "1", "1", "'SMP001'", "'01'"}, "-37.5"},
      {"sample order without schedule", {"'0001'", "'S24001'", "1", "1", "''", "''"}, "-37.5"},
      {"two serials of one item count once", {"'0001'", "'P24004'", "1", "1", "''", "''"}, "-700"},
      {"unknown order", {"'0009'", "'NONE'", "1", "1", "''", "''"}, "0"},
      {"case of codes ignored", {"'0001'", "'p24006'", "1", "1", "''", "''"}, "10"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeJan(c.args), QLatin1String(c.expected)) << c.what;
}

TEST_F(RoutinesTest, MakeJanFollowsSavedCorrectedAndDeletedRolls) {
  const QStringList order{"'0001'", "'P24001'", "2", "1", "''", "''"};
  EXPECT_EQ(MakeJan(order), QLatin1String("-500"));
  ASSERT_TRUE(rs_.BeginTrans());
  ASSERT_TRUE(rs_.ExecuteSql(QStringLiteral(
      "INSERT INTO MK_DAYMAKE  (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, "
      "THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE,   MANAGER, PASS_COM, INS_DATE, INS_SCODE) \r\n"
      " VALUES ( '2024/03/01', 'M104', 1, 'D', 'A-04-24030101', 'L24001-11', 24, 1, 30.5, 31.7,  "
      "'04', 'E3011001', '동진염색', GETDATE(), 'E3011001')")))
      << rs_.LastError().toStdString();
  ASSERT_TRUE(rs_.CommitTrans());
  EXPECT_EQ(MakeJan(order), QLatin1String("-469.5"));
  ASSERT_TRUE(
      Exec(QStringLiteral("UPDATE MK_DAYMAKE SET WEIGHT = 40 WHERE ROLL_NUM = 'A-04-24030101'")));
  EXPECT_EQ(MakeJan(order), QLatin1String("-460"));
  ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-04-24030101'")));
  EXPECT_EQ(MakeJan(order), QLatin1String("-500"));
}

TEST_F(RoutinesTest, MadeWeightTableMatchesTheRollsAfterEveryChange) {
  const QString fromRolls = QStringLiteral(
      "SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, IFNULL(LOT_NO, ''), ROUND(SUM(WEIGHT), 3), "
      "COUNT(*) FROM MK_DAYMAKE GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5");
  const QString fromMain = QStringLiteral(
      "SELECT JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, LOT_NO, ROUND(WEIGHT, 3), ROLL_CNT "
      "FROM MK_DAYMAKE_MAIN ORDER BY 1, 2, 3, 4, 5");
  const char* changes[] = {
      // a new lot for an order that has rolls
      "INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, WEIGHT) "
      "VALUES ('2024/03/01', 'M103', 1, 'D', 'A-03-24030105', 'L24001-05', 18.25)",
      // a roll moved to another lot, as the roll correction does
      "UPDATE MK_DAYMAKE SET LOT_NO = 'L24001-03', PASS_COM = 'X' WHERE ROLL_NUM = 'A-03-24030101'",
      // the last roll of a lot moved away: its group must vanish
      "UPDATE MK_DAYMAKE SET LOT_NO = 'L24001-02' WHERE ROLL_NUM = 'A-03-24030105'",
      "DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-03-24030104'",
      "UPDATE MK_DAYMAKE SET WEIGHT = WEIGHT + 1 WHERE MACH_CODE = 'M103'",
      "DELETE FROM MK_DAYMAKE WHERE MACH_CODE = 'M103' AND JOB_DATE = '2024/03/01'",
  };
  EXPECT_EQ(Query(fromMain), Query(fromRolls));
  for (const char* change : changes) {
    ASSERT_TRUE(Exec(QString::fromUtf8(change))) << change;
    EXPECT_EQ(Query(fromMain), Query(fromRolls)) << "after: " << change;
  }
}

// Other programs of the plant write weights with three decimals into the same roll table. The
// sums the triggers keep must stay the rolls' own sum through any history of saves, corrections
// and deletes, or the remaining weight shown on the board is a hundredth off.
TEST_F(RoutinesTest, KeptSumsStayExactThroughRandomHistories) {
  // Order '0001' P24001 worksheet 2 name 1 (500 kg ordered) is made on M104 with serial 1 only.
  const QStringList order{"'0001'", "'P24001'", "2", "1", "''", "''"};
  std::map<QString, long long> grams;  // roll number -> weight in grams: the model
  std::mt19937 random(20240301);
  int next = 0;
  auto insert = [&](long long g) {
    const QString roll = QStringLiteral("A-04-2403%1").arg(++next, 4, 10, QLatin1Char('0'));
    const QString lot = QStringLiteral("L24001-%1").arg(next % 3 + 1, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, "
                                    "DAY_GUBUN, ROLL_NUM, LOT_NO, WEIGHT) VALUES ('2024/03/0%1', "
                                    "'M104', 1, '%2', '%3', '%4', %5)")
                         .arg(next % 2 + 1)
                         .arg(next % 5 == 0 ? 'N' : 'D')
                         .arg(roll, lot, QString::number(g / 1000.0, 'f', 3))));
    grams[roll] = g;
  };
  auto pick = [&]() {
    auto it = grams.begin();
    std::advance(it, random() % grams.size());
    return it;
  };
  auto check = [&](const std::string& after) {
    long long made = 0;
    for (const auto& [roll, g] : grams) made += g;
    const Rows expected = Query(QStringLiteral("SELECT ROUND(%1 / 1000.0 - 500, 2)").arg(made));
    EXPECT_EQ(MakeJan(order), expected[0][0]) << "after " << after;
    // Every kept group equals the rounded sum of its rolls exactly, not only when printed.
    EXPECT_EQ(Query(QStringLiteral(
                  "SELECT COUNT(*) FROM MK_DAYMAKE_MAIN M WHERE M.WEIGHT <> (SELECT "
                  "ROUND(SUM(D.WEIGHT), 3) FROM MK_DAYMAKE D WHERE D.MACH_CODE = M.MACH_CODE AND "
                  "D.JOB_DATE = M.JOB_DATE AND D.DAY_GUBUN = M.DAY_GUBUN AND D.ORD_SERL = "
                  "M.ORD_SERL AND IFNULL(D.LOT_NO, '') = M.LOT_NO)")),
              Rows{{QStringLiteral("0")}})
        << "after " << after;
  };

  // The history that was seen to go wrong: 1.3 + 1.005 - 1.3 left 1.0049999999999997.
  insert(1300);
  insert(1005);
  ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = 'A-04-24030001'")));
  grams.erase(QStringLiteral("A-04-24030001"));
  check("1.3 + 1.005 - 1.3");

  std::uniform_int_distribution<long long> weight(1, 60000);
  for (int step = 0; step < 600; ++step) {
    const unsigned what = grams.size() < 3 ? 0 : random() % 4;
    std::string done;
    if (what <= 1) {
      insert(weight(random));
      done = "insert";
    } else if (what == 2) {
      auto it = pick();
      const long long g = weight(random);
      ASSERT_TRUE(Exec(QStringLiteral("UPDATE MK_DAYMAKE SET WEIGHT = %1 WHERE ROLL_NUM = '%2'")
                           .arg(QString::number(g / 1000.0, 'f', 3), it->first)));
      it->second = g;
      done = "update";
    } else {
      auto it = pick();
      ASSERT_TRUE(
          Exec(QStringLiteral("DELETE FROM MK_DAYMAKE WHERE ROLL_NUM = '%1'").arg(it->first)));
      grams.erase(it);
      done = "delete";
    }
    check(done + " at step " + std::to_string(step));
    if (HasFailure()) return;
  }
}

TEST_F(RoutinesTest, RollHistoryListsEachRollOnceWithItsLotTotal) {
  // The history joins the made-weight table per lot: two rolls of one lot must not list twice.
  const Rows rows = ViaRecordset(QStringLiteral(
      " SELECT  A.ROLL_NUM,  X.WEIGHT,  A.Weight  From MK_DAYMAKE A "
      " LEFT OUTER JOIN MK_DAY_ORDER  D ON A.MACH_CODE = D.MACH_CODE "
      " AND A.DAY_GUBUN = D.DAY_GUBUN  AND A.ORD_SERL = D.ORD_SERL AND A.JOB_DATE = D.ORDER_DATE "
      " INNER JOIN MK_JSTYLE Z ON D.PO_NO = Z.PO_NO AND D.COM_CODE = Z.COM_CODE "
      " INNER JOIN MK_DAYMAKE_MAIN X ON A.JOB_DATE = X.JOB_DATE AND A.MACH_CODE = X.MACH_CODE "
      "   AND A.ORD_SERL = X.ORD_SERL AND A.DAY_GUBUN = X.DAY_GUBUN AND A.LOT_NO = X.LOT_NO"
      " WHERE A.JOB_DATE = '2024/03/01' AND A.DAY_GUBUN = 'D'  AND A.MACH_CODE = 'M103' "
      " ORDER BY A.ROLL_NUM"));
  const Rows expected{{"A-03-24030101", "41.5", "20.5"},
                      {"A-03-24030102", "41.5", "21"},
                      {"A-03-24030103", "19", "19"},
                      {"A-03-24030104", "19.8", "19.8"}};
  EXPECT_EQ(rows, expected);
}

TEST_F(RoutinesTest, ARollNumberIsStoredOnlyOncePerMachineAndDate) {
  struct Case {
    const char* what;
    QStringList values;  // job date, machine, order serial, shift, roll number
    bool stored;
  };
  // What two terminals do when both read the same maximum: the second insert must fail.
  const Case cases[] = {
      {"other serial and shift", {"2024/03/01", "M103", "2", "N", "A-03-24030101"}, false},
      {"same key in other case", {"2024/03/01", "m103", "1", "D", "a-03-24030101"}, false},
      {"another job date", {"2024/03/02", "M103", "1", "D", "A-03-24030101"}, true},
      {"another machine", {"2024/03/01", "M104", "1", "D", "A-03-24030101"}, true},
  };
  for (const Case& c : cases) {
    QSqlQuery q(Db());
    const bool stored = q.exec(
        QStringLiteral(
            "INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, WEIGHT) "
            "VALUES ('%1', '%2', %3, '%4', '%5', 'L1', 20)")
            .arg(c.values[0], c.values[1], c.values[2], c.values[3], c.values[4]));
    EXPECT_EQ(stored, c.stored) << c.what;
    if (!c.stored) {
      EXPECT_TRUE(q.lastError().text().contains(QStringLiteral("UNIQUE"))) << c.what;
    }
  }
}

TEST_F(RoutinesTest, LotsOfAnOrder) {
  struct Case {
    const char* what;
    QStringList args;  // company, PO, worksheet, name number, job date, sample, body division
    QStringList lots;  // expected lots in order (empty: check only the count)
    size_t count;
  };
  const Case cases[] = {
      {"dated lots oldest first, undated last, later ones not yet",
       {"0001", "P24001", "1", "1", "2024/03/01", "", ""},
       {"L24001-01", "L24001-02", "L24001-03", "L24001-05", "L24001-04"},
       5},
      {"a later job date offers the later lot",
       {"0001", "P24001", "1", "1", "2024/03/10", "", ""},
       {},
       6},
      {"sample: only its own lots",
       {"0001", "S24001", "1", "1", "2024/03/01", "SMP001", "01"},
       {"LS001-01", "LS001-02"},
       2},
      {"sample called without its key", {"0001", "S24001", "1", "1", "2024/03/01", "", ""}, {}, 3},
      {"twenty-one lots", {"0002", "P24002", "1", "1", "2024/03/01", "", ""}, {}, 21},
      {"sixty-one lots of O'Neil's order",
       {"0003", "P24003", "1", "1", "2024/03/01", "", ""},
       {},
       61},
      {"other name number", {"0001", "P24001", "1", "2", "2024/03/01", "", ""}, {}, 0},
  };
  for (const Case& c : cases) {
    const Rows direct =
        Query(Substituted(QStringLiteral("CHK_LOT_NO_PASS_COM_MULTI"), Quoted(c.args)));
    EXPECT_EQ(direct.size(), c.count) << c.what;
    for (size_t i = 0;
         i < static_cast<size_t>(c.lots.size()) && i < static_cast<size_t>(direct.size()); ++i)
      EXPECT_EQ(direct[i][0], c.lots[i]) << c.what;
    // As the lot panel sends it.
    QString exec = QStringLiteral(" EXEC CHK_LOT_NO_PASS_COM_MULTI ");
    for (int i = 0; i < c.args.size(); ++i)
      exec += QLatin1Char('\'') + c.args[i] + (i + 1 < c.args.size() ? "', " : "'");
    EXPECT_EQ(ViaRecordset(exec), direct) << c.what;
  }
  const Rows first = Query(Substituted(QStringLiteral("CHK_LOT_NO_PASS_COM_MULTI"),
                                       Quoted({"0001", "P24001", "1", "1", "2024/03/01", "", ""})));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0][1], QStringLiteral("동진염색"));  // the pass company travels with the lot
}

// The progress inquiry as the inquiry window sends it.
QString InquiryExec(const QString& date, const QString& cust, const QString& tg, int gubun,
                    const QString& po, const QString& buyer, const QString& needles) {
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral(" EXEC FJFQ0107_4 ") + QStringLiteral(" '") + date + "', " + crlf + " '" +
         cust + "', " + crlf + " '" + tg + "', " + crlf + " '" + QString::number(gubun) + "', " +
         crlf + " '" + po + "', " + crlf + " '" + buyer + "', " + crlf + " '', " + crlf + "  " +
         needles + ", " + crlf + " '', '',  '',  '',  '' ";
}

TEST_F(RoutinesTest, ProgressInquiryFiltersAndTotals) {
  struct Case {
    const char* what;
    const char* date;
    const char* cust;
    const char* tg;
    int gubun;
    const char* po;
    const char* buyer;
    const char* needles;
    size_t rows;
  };
  const Case cases[] = {
      {"everything", "2024/03/01", "", "", -1, "", "", "0", 12},
      {"blank progress entry", "2024/03/01", "", "", 0, "", "", "0", 12},
      {"one customer", "2024/03/01", "0001", "", -1, "", "", "0", 8},
      {"O'Neil", "2024/03/01", "0003", "", -1, "", "", "0", 2},
      {"textile group", "2024/03/01", "", "T2", -1, "", "", "0", 1},
      {"in production by the date", "2024/03/01", "", "", 1, "", "", "0", 8},
      {"not yet in production", "2024/03/01", "", "", 2, "", "", "0", 3},
      {"in production later on", "2024/03/05", "", "", 1, "", "", "0", 9},
      {"on hold", "2024/03/01", "", "", 3, "", "", "0", 1},
      {"one PO", "2024/03/01", "", "", -1, "P24001", "", "0", 6},
      {"buyer", "2024/03/01", "", "", -1, "", "B02", "0", 2},
      {"needle count", "2024/03/01", "", "", -1, "", "", "32", 3},
      {"nothing matches", "2024/03/01", "0009", "", -1, "", "", "0", 0},
  };
  for (const Case& c : cases) {
    const Rows direct =
        Query(Substituted(QStringLiteral("FJFQ0107_4"),
                          {QStringLiteral("'%1'").arg(c.date), QStringLiteral("'%1'").arg(c.cust),
                           QStringLiteral("'%1'").arg(c.tg), QStringLiteral("'%1'").arg(c.gubun),
                           QStringLiteral("'%1'").arg(c.po), QStringLiteral("'%1'").arg(c.buyer),
                           "''", c.needles, "''", "''", "''", "''", "''"}));
    EXPECT_EQ(direct.size(), c.rows) << c.what;
    for (const auto& row : direct) ASSERT_EQ(row.size(), 20u) << c.what;
    EXPECT_EQ(ViaRecordset(InquiryExec(c.date, c.cust, c.tg, c.gubun, c.po, c.buyer, c.needles)),
              direct)
        << c.what;
  }
}

TEST_F(RoutinesTest, ProgressInquiryRowsAndGrouping) {
  const Rows rows = ViaRecordset(InquiryExec("2024/03/01", "0001", "", -1, "P24001", "", "0"));
  ASSERT_EQ(rows.size(), 6u);
  // Item 1 of worksheet 1: 1000 ordered, 150 shipped on the date, 350 up to it (the shipment of
  // the next day does not count yet), 650 left; destination and notes of the worksheet.
  const std::vector<QString> expected{"0001", "한솔섬유",   "NIKE", "ST-100",   "면스판 싱글 30수",
                                      "1",    "2024/03/15", "1",    "블랙",     "1000",
                                      "150",  "350",        "650",  "동진염색", "검사 철저",
                                      "S1",   "0101",       "24",   "P24001",   "1"};
  EXPECT_EQ(rows[0], expected);

  // Rows of one customer, style and fabric item must be adjacent: once a group is left it never
  // comes back.
  const Rows all = ViaRecordset(InquiryExec("2024/03/01", "", "", -1, "", "", "0"));
  auto key = [](const std::vector<QString>& r, int level) {
    QString k = r[0] + '|' + r[1];
    if (level > 0) k += '|' + r[3];
    if (level > 1) k += '|' + r[4] + '|' + r[19] + '|' + r[5] + '|' + r[6];
    return k;
  };
  for (int level = 0; level < 3; ++level) {
    std::map<QString, size_t> lastSeen;
    for (size_t i = 0; i < all.size(); ++i) {
      const QString k = key(all[i], level);
      if (lastSeen.count(k)) {
        EXPECT_EQ(lastSeen[k], i - 1) << "group split: " << k.toStdString();
      }
      lastSeen[k] = i;
    }
  }
  // Remaining may go negative when more left than was ordered.
  bool negative = false;
  for (const auto& r : all) negative |= r[12].toDouble() < 0;
  EXPECT_TRUE(negative);
}

TEST_F(RoutinesTest, BoardCallsMakeJanPerOrderRow) {
  // The scalar function inside a query, as the order board uses it: correlated per row, with
  // arguments naming the caller's tables.
  const Rows rows = ViaRecordset(QStringLiteral(
      " SELECT A.SERL, DBO.MAKE_JAN(A.COM_CODE, A.PO_NO,  A.WS_SERL, A.NAME_NO, ISNULL(B.SMP_NO, ''), "
      "ISNULL(B.BODY_GUBUN, '')) as Title "
      " From MK_ROLL_ORDER A  LEFT OUTER JOIN MK_DAY_ORDER B ON  A.MACH_CODE = B.MACH_CODE And "
      "A.SERL = B.ORD_SERL  AND B.ORDER_DATE = '2024/03/01'  AND B.DAY_GUBUN = 'D' "
      " WHERE A.MACH_CODE =  'M104'  AND (A.HIDE_YN IS NULL OR A.HIDE_YN = 'N' OR A.HIDE_YN <> 'Y') "
      " ORDER BY A.INS_DATE "));
  const Rows expected{{"1", "-500"}, {"2", "-400"}, {"3", "-300"}, {"4", "-200"},
                      {"5", "-100"}, {"6", "-350"}, {"7", "10"}};
  EXPECT_EQ(rows, expected);
}

TEST(EmbeddedDatabase, RefusesToOverwriteAndReplacesWhenAsked) {
  EnsureApp();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("new.db"));
  QString error;
  ASSERT_TRUE(kt::CreateEmbeddedDatabase(path, &error)) << error.toStdString();
  EXPECT_FALSE(kt::CreateEmbeddedDatabase(path, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("exists"))) << error.toStdString();
  ASSERT_TRUE(kt::LoadSqlFile(path, kt::SourceDbDir() + "/fixture.sql", &error))
      << error.toStdString();
  ASSERT_TRUE(kt::CreateEmbeddedDatabase(path, &error, kt::ExistingFile::Replace));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("chk"));
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM MK_MACHINE), "
                                      "(SELECT COUNT(*) FROM KT_ROUTINE)")) &&
                q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);  // replaced by an empty plant
    EXPECT_EQ(q.value(1).toInt(), 3);
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("chk"));
}

TEST(EmbeddedDatabase, ScriptSplitting) {
  struct Case {
    const char* script;
    QStringList statements;
  };
  const Case cases[] = {
      {"SELECT 1; SELECT 2;", {"SELECT 1", "SELECT 2"}},
      {"SELECT 'a;b'; -- c;d\nSELECT \"x;\" /* ; */ ;", {"SELECT 'a;b'", "SELECT \"x;\""}},
      {"INSERT INTO T VALUES ('O''Neil;');", {"INSERT INTO T VALUES ('O''Neil;')"}},
      // Comment marks inside literals are text; a quote inside a comment opens nothing.
      {"INSERT INTO T VALUES ('--;', '/*;*/'); /* it's; */ SELECT [a;b] FROM T -- don't; \n;",
       {"INSERT INTO T VALUES ('--;', '/*;*/')", "SELECT \"a;b\" FROM T"}},
      {"CREATE TRIGGER T AFTER INSERT ON X BEGIN UPDATE Y SET A = 1; DELETE FROM Z; END; SELECT 3",
       {"CREATE TRIGGER T AFTER INSERT ON X BEGIN UPDATE Y SET A = 1; DELETE FROM Z; END",
        "SELECT 3"}},
      // A CASE ... END inside the body does not end the trigger.
      {"CREATE TEMP TRIGGER T AFTER INSERT ON X BEGIN UPDATE Y SET A = CASE WHEN 1 THEN 2 END; "
       "SELECT 'END;'; END; SELECT 4;",
       {"CREATE TEMP TRIGGER T AFTER INSERT ON X BEGIN UPDATE Y SET A = CASE WHEN 1 THEN 2 END; "
        "SELECT 'END;'; END",
        "SELECT 4"}},
      {"-- only a comment\n;;", {}},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(kt::SplitSqlScript(QString::fromUtf8(c.script), &error), c.statements) << c.script;
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  }
  // A script the tokenizer cannot read runs nothing at all and says why.
  QString error;
  EXPECT_TRUE(kt::SplitSqlScript(QStringLiteral("SELECT 1; SELECT 'open"), &error).isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("unterminated string"))) << error.toStdString();
}

}  // namespace
