#pragma once
// Registration of the report data source at every start: a unixODBC system DSN "KXCONF_VUVU"
// on the FreeTDS driver, and a FreeTDS server entry named after the configured server.

#include <QString>

#include "config/ConfigStore.h"

namespace kt {

inline constexpr char kReportDsnName[] = "KXCONF_VUVU";

// Reads items 4, 2, 1 and 1 afresh and writes both entries. Never throws and never reports:
// a configuration that cannot be read, a folder that may not be written or a failing odbcinst
// call leaves the registration incomplete and start-up goes on. The password is never written.
// Nothing is written for the embedded backends ("sqlite", "sqlite-odbc"): there is no SQL
// Server to name, and a demo run must not touch the machine's ODBC files.
void RegisterReportDsn() noexcept;
// The same with items already read (start-up reads the configuration file once).
void RegisterReportDsn(const ConfigItems& items) noexcept;

// The system DSN with Database, Description, Driver, LastUser, Server, Port, TDS_Version, and
// KXCONF_VUVU = FreeTDS under [ODBC Data Sources]; other keys an administrator added to the DSN
// stay. A server given as "host,port" is written as Server = host and Port = port (1433 without
// one). False when an odbcinst call failed.
bool WriteReportDsn(const QString& server, const QString& user, const QString& database);

// $FREETDSCONF, else /etc/freetds/freetds.conf.
QString FreeTdsConfPath();

// `conf` with the section of `server` (matched without regard to case) replaced by
// host = the server's host, port = its port (1433 unless it is given as "host,port"),
// tds version = 7.4, or appended when there is none; every other
// line, and the comments and blank lines after the replaced section, stay as they were.
QString WithFreeTdsServer(const QString& conf, const QString& server);

// Applies WithFreeTdsServer to the file (created when missing); the file is only rewritten
// when its text changes. False on failure or for a server name that cannot be a section.
bool WriteFreeTdsServer(const QString& confPath, const QString& server);

}  // namespace kt
