#pragma once
// Registration of the report data source at every start: a unixODBC DSN "KXCONF_VUVU" on the
// FreeTDS driver, and a FreeTDS server entry named after the configured server. Both go where the
// kiosk user can write, the terminal's state folder (/etc is read-only to the service): the DSN
// into its odbc.ini, which ODBCINI names for the program and its report viewer, the server entry
// into its freetds.conf (the system's file with the entry added), which FREETDSCONF names.

#include <QString>

#include "base/CheckItem.h"
#include "base/Result.h"
#include "config/ConfigStore.h"

namespace kt {

inline constexpr char kReportDsnName[] = "KXCONF_VUVU";

// Unless the environment names other files: ODBCINI set to the state folder's odbc.ini and
// FREETDSCONF to its freetds.conf, for this program and what it starts.
void PointOdbcAtStateFolder();

// Reads items 4, 2, 1 and 1 afresh and writes both entries; never throws. The password is never
// written. Nothing is written for the embedded backends ("sqlite", "sqlite-odbc"): there is no SQL
// Server to name, and a demo run must not touch the machine's ODBC files. A failure names the
// file and the reason; start-up logs it as a warning and goes on.
Status RegisterReportDsn() noexcept;
// The same with items already read (start-up reads the configuration file once).
Status RegisterReportDsn(const ConfigItems& items) noexcept;

// The site check's line: registers as start-up does and says where, or why it could not.
CheckItem CheckReportDsn(const ConfigItems& items);

// The DSN, in $ODBCINI, with Database, Description, Driver, LastUser, Server, Port, TDS_Version,
// and KXCONF_VUVU = FreeTDS under [ODBC Data Sources]; other keys an administrator added to the
// DSN stay. A server given as "host,port" is written as Server = host and Port = port (1433
// without one). A failure names the file and odbcinst's reason.
Status WriteReportDsn(const QString& server, const QString& user, const QString& database);
// $ODBCINI, else odbc.ini in the terminal's state folder.
QString ReportOdbcIniPath();

// $FREETDSCONF, else /etc/freetds/freetds.conf.
QString FreeTdsConfPath();

// `conf` with the section of `server` (matched without regard to case) replaced by
// host = the server's host, port = its port (1433 unless it is given as "host,port"),
// tds version = 7.4, or appended when there is none; every other
// line, and the comments and blank lines after the replaced section, stay as they were.
QString WithFreeTdsServer(const QString& conf, const QString& server);

// Applies WithFreeTdsServer to the text of `basePath` (none when missing) and writes the outcome
// to `confPath` (by default the same file); the file is only rewritten when its text changes.
// False on failure or for a server name that cannot be a section.
bool WriteFreeTdsServer(const QString& confPath, const QString& server,
                        const QString& basePath = {});

}  // namespace kt
