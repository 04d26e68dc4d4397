#pragma once
// A demonstration plant for the embedded database: departments, machines, orders with their day
// and night schedules, lots, workers, styles, shipments and rolls, for one job date and the day
// before. Deterministic: the same date and moment always give the same plant. Every roll follows
// the terminal's own rules: its WEIGHT is its REAL_KG through the booked-weight rule, and the
// first machine of each department has an order in every shift of the two dates.

#include <QDate>
#include <QDateTime>
#include <QString>

class QSqlDatabase;

namespace kt::demo {

struct DemoOptions {
  QDate jobDate;     // the job date of the schedules; empty: that of the shift running at madeAt
  QDateTime madeAt;  // the moment the database is made (empty: now); no roll is stamped later
  // The benchmark plant: 100 machines in two departments, 5,000 open orders, 1,000,000 rolls.
  bool large = false;
  // Rolls of the benchmark plant: 40 a machine and day, going back as many days as it takes.
  long long largeRolls = 1000000;
};

// The plant stands as at this moment: the rolls are those made by then. For the job date of the
// shift running at madeAt that is madeAt itself; an earlier job date stands at its noon, in the
// middle of its day shift; a later one has no rolls of its own yet.
QDateTime DemoPlantMoment(const DemoOptions& options);

// Fills a database that holds the schema and nothing else, in one transaction.
bool BuildDemoPlant(QSqlDatabase& db, const DemoOptions& options, QString* error);

}  // namespace kt::demo
