/*
 * Keeps the fixed list of plant tables with the columns the terminal names, and builds three kinds
 * of probe from it: one SELECT per table that returns no rows, one statement that wraps every
 * table's probe in EXISTS, and calls of the plant routines with a PO number that matches no order.
 * CheckPlantTables runs the combined probe first, through the connector's prepared-statement path
 * or a recordset, and falls back to table-by-table probes only to name the first table that cannot
 * be read. CheckDatabase reports the server time, then each table, then each routine, through a
 * sink, and it keeps going after a failure.
 */
#include "app/SiteCheckDatabase.h"

#include <QSqlQuery>

#include "database/DbConnector.h"
#include "database/DbRecordset.h"
#include "orders/OrderClose.h"

namespace kt {

namespace {

// Splits on single spaces only, so the column lists must use exactly one space between names; a
// doubled space would add an empty column name to the probe.
QStringList Columns(const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); }

// A PO number no plant gives an order: the routines run their whole statement and return nothing.
const QString kNoSuchPo = QStringLiteral("KT-CHECK");

}  // namespace

// Built once, on the first call, and returned by reference for as long as the program runs. There
// are seventeen entries; their order is the order in which tables are probed and reported, so
// CheckPlantTables names the first failing table in this order.
const std::vector<TableUse>& TablesTheTerminalUses() {
  static const std::vector<TableUse> tables = {
      {"MK_DAYMAKE",
       Columns("JOB_DATE MACH_CODE ORD_SERL DAY_GUBUN ROLL_NUM LOT_NO RPM THIS_COUNT WEIGHT "
               "REAL_KG IPT_CODE MANAGER PASS_COM INS_DATE INS_SCODE")},
      {"MK_ROLL_ORDER",
       Columns("NAME_NO LOT_NO MACH_CODE COM_CODE PO_NO WS_SERL SERL CHIM_SU UNITCOUNT "
               "ROLL_KG WORK_TIME CHG_RATE SMP_NO BODY_GUBUN PASS_COM HIDE_YN INS_DATE "
               "IPT_CODE WORK_ID")},
      {"MK_DAY_ORDER",
       Columns("MACH_CODE PO_NO COM_CODE WS_SERL NAME_NO ORD_SERL ORDER_DATE DAY_GUBUN ORDER_KG "
               "TG_CODE TGT_RPM RPM THIS_COUNT ROLL_CNT ORDER_ID WORK_ID MACH_STATUS SMP_NO "
               "BODY_GUBUN CHIM_SU")},
      {"MK_DAYMAKE_MAIN", Columns("JOB_DATE MACH_CODE ORD_SERL DAY_GUBUN LOT_NO WEIGHT")},
      {"MK_MACHINE", Columns("MACH_CODE MACH_NAME USE_YN FT_CODE")},
      {"MK_JSTYLE", Columns("PO_NO COM_CODE STYLE_NO IS_MAKE MAKE_DATE")},
      {"MK_WORKSHEET",
       Columns("PO_NO COM_CODE WS_SERL WS_NAME STYLE_NO BUY_CODE DIV_CODE TG_CODE")},
      {"MK_WS_PATTERN", Columns("PO_NO COM_CODE WS_SERL NAME_NO GUBUN_NAME")},
      {"MK_DEPT", Columns("COM_CODE BUY_CODE DIV_CODE DEPT_CODE")},
      {"TCFUSER", Columns("EMP_CODE EMP_KNAME TEAM_CODE USE_OX")},
      {"TSL15", Columns("CODE SNAME SELL_COM TRANS_GUBUN")},
      {"SMP_REQ", Columns("SMP_NO BODY_GUBUN SERL WS_NAME ORDER_KG")},
      {"SMP_MAIN", Columns("SMP_NO STYLE_NO")},
      {"SMP_PATTERN", Columns("SMP_NO BODY_GUBUN SERL GUBUN_NAME")},
      {"TCF011", Columns("UPMUGU_CODE BULRU_CODE CLASS_CODE CLASS_NAME")},
      {"MK_TEXTILE_GROUP", Columns("TG_CODE TG_NAME SORT_SEQ")},
      {"MK_BUYER", Columns("BUY_CODE BUY_NAME")},
  };
  // The reference stays valid after return because the vector is a function-local static.
  return tables;
}

namespace {

// Example: the MK_BUYER entry gives "SELECT BUY_CODE, BUY_NAME FROM MK_BUYER WHERE 1 = 0". A
// missing table or column makes the statement fail, while the false condition keeps any rows from
// being read.
QString ProbeText(const TableUse& use) {
  return QStringLiteral("SELECT ") + use.columns.join(QStringLiteral(", ")) +
         QStringLiteral(" FROM ") + use.table + QStringLiteral(" WHERE 1 = 0");
}

}  // namespace

SqlStatement TableProbeStatement(const TableUse& use) {
  // Padded with a space on each side, like the other statements built by hand here.
  return SqlBuilder().raw(QLatin1Char(' ') + ProbeText(use) + QLatin1Char(' ')).build();
}

// Joins all seventeen probes into one SELECT list of EXISTS terms, so one round trip covers every
// table, and any single missing table or column makes the whole statement fail.
SqlStatement AllTablesProbeStatement() {
  QStringList probes;
  for (const TableUse& use : TablesTheTerminalUses())
    probes << QStringLiteral("EXISTS (") + ProbeText(use) + QLatin1Char(')');
  return SqlBuilder()
      .raw(QStringLiteral(" SELECT ") + probes.join(QStringLiteral(", ")) + QLatin1Char(' '))
      .build();
}

std::vector<RoutineProbe> RoutineProbes(const QDate& today) {
  // The date is written as year/month/day with slashes, the form the two EXEC calls below receive.
  const QString date = today.toString(QStringLiteral("yyyy/MM/dd"));
  std::vector<RoutineProbe> probes;
  // MAKE_JAN is called as a scalar function inside a SELECT, with the apostrophes written in raw()
  // around the values given to quoted().
  probes.push_back(
      {QStringLiteral("DBO.MAKE_JAN"), SqlBuilder()
                                           .raw(QStringLiteral(" SELECT DBO.MAKE_JAN('"))
                                           .quoted(QString())
                                           .raw(QStringLiteral("', '"))
                                           .quoted(kNoSuchPo)
                                           .raw(QStringLiteral("', 0, 0, '', '') "))
                                           .build()});
  // The two remaining routines are called with EXEC, in the same argument order the terminal uses,
  // with kNoSuchPo in the PO position.
  probes.push_back({QStringLiteral("CHK_LOT_NO_PASS_COM_MULTI"),
                    SqlBuilder()
                        .raw(QStringLiteral(" EXEC CHK_LOT_NO_PASS_COM_MULTI '', '"))
                        .quoted(kNoSuchPo)
                        .raw(QStringLiteral("', '0', '0', '"))
                        .quoted(date)
                        .raw(QStringLiteral("', '', '' "))
                        .build()});
  probes.push_back(
      {QStringLiteral("FJFQ0107_4"), SqlBuilder()
                                         .raw(QStringLiteral(" EXEC FJFQ0107_4 '"))
                                         .quoted(date)
                                         .raw(QStringLiteral("', '', '', '-1', '"))
                                         .quoted(kNoSuchPo)
                                         .raw(QStringLiteral("', '', '', 0, '', '', '', '', '' "))
                                         .build()});
  return probes;
}

Status CheckPlantTables(DbConnector& connector) {
  // One statement for the plant that has its tables, which is every start but a broken one:
  // seventeen were a good part of the start-up. Only when it fails are the tables probed one by
  // one, for the first that cannot be read and its own reason.
  const SqlStatement probe = AllTablesProbeStatement();
  DbRecordset rs;
  rs.Connection(connector);
  // Stays false when SQLite refuses to prepare the combined text, which sends the code straight to
  // the per-table probes.
  bool all = false;
  // A non-null prepared query runs the plain SQL without going through the recordset.
  if (QSqlQuery* native = connector.Statements().Prepared(probe.text)) {
    // Plain SQL that SQLite reads as written: on the embedded file it runs untranslated, and
    // its T-SQL translation was most of the start's time in the probe.
    all = native->exec();
    // Releases the prepared query's result after the check.
    native->finish();
  } else if (connector.Backend() != DbBackend::EmbeddedSqlite) {
    all = rs.OpenRs(probe, 1, 3);
    rs.CloseRs();
  }  // else SQLite refused the text: some table or column is missing
  // The common case ends here after a single statement.
  if (all) return Status::Ok();
  // Reached only after the combined probe failed. The error text is read right after the failed
  // open, and the loop stops at the first table that fails.
  for (const TableUse& use : TablesTheTerminalUses()) {
    const bool ok = rs.OpenRs(TableProbeStatement(use), 1, 3);
    const QString why = rs.LastError();
    rs.CloseRs();
    if (!ok) return Status::Failure(QStringLiteral("no plant table %1: %2").arg(use.table, why));
  }
  // Every table opened on its own even though the combined statement failed, so no table is named
  // as missing.
  return Status::Ok();
}

bool CheckDatabase(DbRecordset& rs, const QDate& today, const CheckSink& sink) {
  // The lambda below folds each result into allOk but still hands every item to the sink, so one
  // failure does not stop the remaining checks.
  bool allOk = true;
  auto report = [&](bool ok, const QString& name, const QString& detail) {
    allOk = allOk && ok;
    sink({ok, name, detail});
  };

  // The same statement the close button reads the server's clock with.
  const Result<QString> now = ReadServerTime(rs);
  report(now.ok(), QStringLiteral("server time"), now.ok() ? now.value() : now.error());

  for (const TableUse& use : TablesTheTerminalUses()) {
    const bool ok = rs.OpenRs(TableProbeStatement(use), 1, 3);
    report(ok, QStringLiteral("table ") + use.table,
           ok ? QStringLiteral("%1 columns").arg(use.columns.size()) : rs.LastError());
    rs.CloseRs();
  }
  // The routine probes are built fresh with today's date, because two of the calls take a date
  // argument.
  for (const RoutineProbe& probe : RoutineProbes(today)) {
    const bool ok = rs.OpenRs(probe.statement, 1, 3);
    report(ok, QStringLiteral("routine ") + probe.name,
           ok ? QStringLiteral("callable") : rs.LastError());
    rs.CloseRs();
  }
  return allOk;
}

}  // namespace kt
