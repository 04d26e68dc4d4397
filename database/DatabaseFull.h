#pragma once
// A database that refuses a write because it has no room: the embedded file's disk is full
// (SQLite's "database or disk is full"), or the SQL Server's data or log file can grow no more.
// Trying again cannot help until someone makes room, so the terminal says so instead of "try
// again".

#include <QString>

namespace kt {

// Whether a failure's text (the driver's or the connector's) says the database has no room.
bool SaysDatabaseFull(const QString& failure);

}  // namespace kt
