#pragma once
// A demonstration plant for the embedded database: departments, machines, orders with their day
// and night schedules, lots, workers, styles, shipments and rolls, for one job date and the day
// before. Deterministic: the same date always gives the same plant.

#include <QDate>
#include <QString>

class QSqlDatabase;

namespace kt::demo {

struct DemoOptions {
  QDate jobDate;       // the job date the schedules and today's rolls are for
  bool large = false;  // benchmark plant: 100 machines, 5,000 open orders, 1,000,000 rolls
  // Rolls of the benchmark plant: 40 a machine and day, going back as many days as it takes.
  long long largeRolls = 1000000;
};

// Fills a database that holds the schema and nothing else, in one transaction.
bool BuildDemoPlant(QSqlDatabase& db, const DemoOptions& options, QString* error);

}  // namespace kt::demo
