// Database component speed: OpenRs reading a 100,000-row result into memory on the embedded
// backend, and the T-SQL translation of the order board statement (sent on every machine press).

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "database/EmbeddedDatabase.h"
#include "database/tsql/TSqlDialect.h"

namespace {

// Builds the fixture path from the compile-time source directory. If the file cannot be opened, it
// returns an empty string rather than failing, so the translation benchmark then measures whatever
// an empty statement costs.
QString ReadStatement(const char* name) {
  QFile f(QStringLiteral(KT_SOURCE_DIR "/tests/fixtures/statements/") + QLatin1String(name) +
          QStringLiteral(".sql"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A plant database with `rolls` rolls in MK_DAYMAKE, built once per process.
struct BigDb {
  QTemporaryDir dir;
  QString path;
  explicit BigDb(int rolls) {
    path = dir.filePath(QStringLiteral("big.db"));
    QString error;
    if (!kt::CreateFixtureDatabase(path, &error)) qFatal("fixture: %s", qPrintable(error));
    const QString name = QStringLiteral("bench-fill");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      db.setDatabaseName(path);
      db.open();
      QSqlQuery q(db);
      q.exec(
          QStringLiteral(
              "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
              "INSERT INTO MK_DAYMAKE (JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, ROLL_NUM, LOT_NO, RPM, "
              "THIS_COUNT, WEIGHT, REAL_KG, IPT_CODE, MANAGER, PASS_COM, INS_SCODE) "
              "SELECT '2023/' || printf('%05d', I), 'M9' || (I % 10), I % 7, 'D', 'R-' || I, "
              "'L-' || (I % 50), 23.5, 1, 12.4 + (I % 10) / 10.0, 12.9, '01', 'E3011001', '동진염색', "
              "'E3011001' FROM N")
              .arg(rolls));
      db.close();
    }
    // Runs only after the inner block has destroyed the QSqlDatabase handle, because Qt warns when
    // a connection that is still in use is removed.
    QSqlDatabase::removeDatabase(name);
  }
};

void BM_OpenRs100kRows(benchmark::State& state) {
  // Static, so the 100,000-row file is built once, on the first call, outside the timed loop. It
  // stays alive until the process exits.
  static BigDb big(100000);
  kt::DbConnector c;
  c.Server(QStringLiteral("sqlite"));
  c.Database(big.path);
  if (!c.Connect()) {
    state.SkipWithError("connect failed");
    return;
  }
  kt::DbRecordset rs;
  rs.Connection(c);
  const QString sql = QStringLiteral(
      " SELECT ROLL_NUM, JOB_DATE, MACH_CODE, ORD_SERL, DAY_GUBUN, LOT_NO, RPM, THIS_COUNT, "
      "WEIGHT, REAL_KG, IPT_CODE, MANAGER, PASS_COM, INS_DATE \r\n FROM MK_DAYMAKE \r\n "
      "WHERE JOB_DATE LIKE '2023/%' ");
  for (auto _ : state) {
    // Every inserted JOB_DATE matches '2023/%', so anything other than exactly 100,000 rows means
    // the read went wrong.
    if (!rs.OpenRs(sql, 1, 3) || rs.RecordCount() != 100000) {
      state.SkipWithError("query failed");
      return;
    }
    // Touches one field so the read result is used, then closes the recordset so the next OpenRs
    // starts from nothing.
    benchmark::DoNotOptimize(rs.FieldValue(0));
    rs.CloseRs();
  }
  // Counts rows rather than queries, so the reported rate is rows per second.
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_OpenRs100kRows)->Unit(benchmark::kMillisecond);

void BM_TranslateOrderBoard(benchmark::State& state) {
  const QString board = ReadStatement("order_board");
  // Answers only MAKE_JAN, matched without regard to case. Any other name yields nullopt.
  const kt::RoutineLookup routines = [](const QString& name) -> std::optional<kt::StoredRoutine> {
    if (name.compare(QLatin1String("MAKE_JAN"), Qt::CaseInsensitive) != 0) return std::nullopt;
    return kt::StoredRoutine{
        QStringLiteral("MAKE_JAN"),
        QStringLiteral("FUNCTION"),
        {"@COM_CODE", "@PO_NO", "@WS_SERL", "@NAME_NO", "@SMP_NO", "@BODY_GUBUN"},
        QStringLiteral("SELECT 0 WHERE @COM_CODE = @PO_NO AND @WS_SERL = "
                       "@NAME_NO AND @SMP_NO = @BODY_GUBUN")};
  };
  for (auto _ : state) {
    const kt::Translation t = kt::TranslateTSqlForSqlite(board, routines);
    if (!t.ok) {
      state.SkipWithError(qPrintable(t.error));
      return;
    }
    benchmark::DoNotOptimize(t.sql);
  }
  // QString holds UTF-16, two bytes per code unit, so a 5,000-unit statement counts as 10,000
  // bytes per iteration.
  state.SetBytesProcessed(state.iterations() * board.size() * 2);
}
BENCHMARK(BM_TranslateOrderBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
