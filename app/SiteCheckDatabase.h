#pragma once
// The database part of the site check: the server answers with its time, every table the terminal
// reads or writes has the columns the terminal names, and the plant's routines can be called.
// Probes read nothing of the plant's data (WHERE 1 = 0, a PO number no order has).

#include <QDate>
#include <QStringList>
#include <functional>
#include <vector>

#include "base/CheckItem.h"
#include "base/Result.h"
#include "database/SqlBuilder.h"

namespace kt {

class DbConnector;
class DbRecordset;

struct TableUse {
  QString table;
  QStringList columns;
};

// Every table of the plant database the terminal's statements name, with the columns they name.
const std::vector<TableUse>& TablesTheTerminalUses();

// " SELECT <columns> FROM <table> WHERE 1 = 0 ".
SqlStatement TableProbeStatement(const TableUse& use);
// Every table's probe in one statement: " SELECT EXISTS (<probe>), EXISTS (<probe>), ... ".
SqlStatement AllTablesProbeStatement();

struct RoutineProbe {
  QString name;
  SqlStatement statement;
};
// A call of each routine as the terminal makes it, with arguments that match no order.
std::vector<RoutineProbe> RoutineProbes(const QDate& today);

using CheckSink = std::function<void(const CheckItem&)>;

// The tables of the check, on the embedded database at start-up: a file without the plant's
// tables (a new empty database, a copy of something else) would start a terminal whose every
// press says "Server Error". The failure names the first table that cannot be read and why.
Status CheckPlantTables(DbConnector& connector);

// The server's time, then one item per table and per routine, each handed to `sink` as it is
// known. False when any failed.
bool CheckDatabase(DbRecordset& rs, const QDate& today, const CheckSink& sink);

}  // namespace kt
