// Registration of the report data source: the unixODBC DSN in $ODBCINI (the state folder's
// odbc.ini under the service) and the FreeTDS server entry.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/DsnRegistration.h"
#include "config/ConfigWriter.h"
#include "config/IniText.h"
#include "database/ServerAddress.h"

namespace {

using namespace kt;

// Tests the writing of the report data source. WithFreeTdsServer rewrites one server section of
// FreeTDS configuration text. SplitServerAddress parses "host,port". RegisterReportDsn reads the
// configuration record and writes the unixODBC DSN and the FreeTDS entry to the files named by
// ODBCINI and FREETDSCONF. The Registration fixture points those variables, KT_CONFIG_DIR and
// ODBCSYSINI at a fresh temporary folder in SetUp and unsets them, plus STATE_DIRECTORY, in
// TearDown. Configure must run before RegisterReportDsn, which otherwise finds no configuration.
QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each case is applied twice, and the second application must leave the text unchanged. For "db1"
// the written block is host, port 1433 and TDS version 7.4. "[DB1]" and "[ db1 ]" both match the
// name and are replaced, and a new section is set off from earlier text by a blank line.
TEST(WithFreeTdsServer, ReplacesOnlyThatServersSection) {
  const QString block = "[db1]\n\thost = db1\n\tport = 1433\n\ttds version = 7.4\n";
  const struct {
    const char* what;
    QString before, after;
  } cases[] = {
      {"empty file", "", block},
      {"appended after other sections",
       "[global]\n\ttds version = auto\n\n# a comment\n[other]\n\thost = other",
       "[global]\n\ttds version = auto\n\n# a comment\n[other]\n\thost = other\n\n" + block},
      {"replaced in place, case of the name ignored, comments for the next section kept",
       "[global]\n\tport = 5000\n\n[DB1]\n\thost = old-host\n\tport = 2433\n\tinstance = X\n\n"
       "# next one\n[other]\n\thost = other\n",
       "[global]\n\tport = 5000\n\n" + block + "\n# next one\n[other]\n\thost = other\n"},
      {"replaced at the end of the file", "[a]\n[ db1 ]\n  host=x\n", "[a]\n" + block},
  };
  for (const auto& c : cases) {
    const QString once = WithFreeTdsServer(c.before, "db1");
    EXPECT_EQ(once, c.after) << c.what;
    EXPECT_EQ(WithFreeTdsServer(once, "db1"), once) << c.what << ": not stable";
  }
}

// Whitespace around host and port is trimmed, and a missing or empty port falls back to 1433. For
// example, "db1," gives host db1 and port 1433.
TEST(SplitServerAddress, HostAloneAndThePortApart) {
  const struct {
    const char* server;
    const char* host;
    const char* port;
  } cases[] = {{"db1", "db1", "1433"},
               {"db1,2433", "db1", "2433"},
               {" db1 , 2433 ", "db1", "2433"},
               {"db1,", "db1", "1433"},
               {"10.1.2.3,1500", "10.1.2.3", "1500"}};
  for (const auto& c : cases) {
    const ServerAddress a = SplitServerAddress(QString::fromLatin1(c.server));
    EXPECT_EQ(a.host, QLatin1String(c.host)) << c.server;
    EXPECT_EQ(a.port, QLatin1String(c.port)) << c.server;
  }
}

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    const QString dir = tmp_.path();
    ASSERT_TRUE(QDir(dir).mkpath("odbc"));
    qputenv("KT_CONFIG_DIR", (dir + "/conf").toLocal8Bit());
    qputenv("ODBCSYSINI", (dir + "/odbc").toLocal8Bit());
    // ODBCINI names the user DSN file that RegisterReportDsn writes. ODBCSYSINI points the system
    // file into the same folder, so a test can check that it is never created.
    qputenv("ODBCINI", (dir + "/odbc/user-odbc.ini").toLocal8Bit());
    qputenv("FREETDSCONF", (dir + "/freetds.conf").toLocal8Bit());
    odbcIni_ = dir + "/odbc/user-odbc.ini";
    freetds_ = dir + "/freetds.conf";
  }
  void TearDown() override {
    for (const char* name :
         {"KT_CONFIG_DIR", "ODBCSYSINI", "ODBCINI", "FREETDSCONF", "STATE_DIRECTORY"})
      qunsetenv(name);
  }
  void Configure(const ConfigRecordValues& values) {
    ASSERT_TRUE(WriteConfigRecord(tmp_.path() + "/conf", values));
  }
  // Reads one key of the report DSN section, giving "<missing>" when the key or file is absent, so
  // absence compares as a distinct value.
  QString Dsn(const char* key) {
    return ReadIniValue(odbcIni_, kReportDsnName, key).value_or("<missing>");
  }
  QTemporaryDir tmp_;
  QString odbcIni_, freetds_;
};

// Registers twice over a FreeTDS file that already holds a [global] section. The DSN section and
// its ODBC Data Sources entry must each appear once, and the server entry must be appended after
// the existing text.
TEST_F(Registration, TwiceLeavesOneEntryAndAChangedServerFollows) {
  QFile conf(freetds_);
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  conf.write("[global]\n\ttds version = auto\n");
  conf.close();
  // The record values are server, user, password and database, in that order, as the DSN keys
  // checked below show.
  Configure({"plant-sql", "knit", "Secr3t!pw", "MES"});
  EXPECT_TRUE(RegisterReportDsn().ok());
  EXPECT_TRUE(RegisterReportDsn().ok());
  const QString odbc = ReadText(odbcIni_);
  EXPECT_EQ(odbc.count("[KXCONF_VUVU]"), 1) << odbc.toStdString();
  EXPECT_EQ(odbc.count("[ODBC Data Sources]"), 1) << odbc.toStdString();
  EXPECT_EQ(ReadIniValue(odbcIni_, "ODBC Data Sources", kReportDsnName).value_or("<missing>"),
            "FreeTDS");
  const struct {
    const char* key;
    const char* value;
  } expected[] = {{"Database", "MES"},     {"Description", "DSN for KXCONF Report"},
                  {"Driver", "FreeTDS"},   {"LastUser", "knit"},
                  {"Server", "plant-sql"}, {"Port", "1433"},
                  {"TDS_Version", "7.4"}};
  for (const auto& e : expected) EXPECT_EQ(Dsn(e.key), e.value) << e.key;
  EXPECT_EQ(ReadText(freetds_),
            "[global]\n\ttds version = auto\n\n"
            "[plant-sql]\n\thost = plant-sql\n\tport = 1433\n\ttds version = 7.4\n");

  // A server with a port: host and port apart; the section keeps the configured name, so a
  // client asking for "10.20.0.5,2433" finds it.
  Configure({"10.20.0.5,2433", "knit2", "Secr3t!pw", "MES2"});
  // Re-registering with "host,port" replaces Server and Port in the DSN. The FreeTDS file keeps
  // the earlier section and gains a new one named by the full configured string.
  EXPECT_TRUE(RegisterReportDsn().ok());
  EXPECT_EQ(Dsn("Server"), "10.20.0.5");
  EXPECT_EQ(Dsn("Port"), "2433");
  EXPECT_EQ(Dsn("LastUser"), "knit2");
  EXPECT_EQ(Dsn("Database"), "MES2");
  const QString tds = ReadText(freetds_);
  EXPECT_TRUE(tds.contains("[plant-sql]\n\thost = plant-sql\n")) << tds.toStdString();
  EXPECT_TRUE(tds.contains("[10.20.0.5,2433]\n\thost = 10.20.0.5\n\tport = 2433\n"))
      << tds.toStdString();
  EXPECT_FALSE((ReadText(odbcIni_) + tds).contains("Secr3t")) << "password written";
  // The system's file, which the kiosk user cannot write, is left alone.
  EXPECT_FALSE(QFile::exists(tmp_.path() + "/odbc/odbc.ini"));
}

TEST_F(Registration, NothingForTheEmbeddedDatabaseAndAFailureNamesItsReason) {
  // No configuration file: nothing written, the reason says so.
  EXPECT_FALSE(RegisterReportDsn().ok());
  EXPECT_EQ(Dsn("Server"), "<missing>");
  EXPECT_FALSE(QFile::exists(freetds_));
  // The embedded database has no SQL Server to register.
  for (const char* server : {"sqlite", "SQLite-ODBC"}) {
    // Both server spellings count as the embedded database. Registration reports success while
    // writing neither the DSN nor the FreeTDS file.
    Configure({server, "u", "p", "/var/lib/kt/demo.db"});
    EXPECT_TRUE(RegisterReportDsn().ok()) << server;
    EXPECT_EQ(Dsn("Server"), "<missing>") << server;
    EXPECT_FALSE(QFile::exists(freetds_)) << server;
  }
  // Files that cannot be written: the failure names the file, nothing is thrown.
  Configure({"sql1", "u", "p", "db"});
  // An unwritable ODBCINI fails with an error that starts with that path. ODBCINI is restored
  // before FREETDSCONF is broken, so the second failure comes from freetds.conf alone.
  qputenv("ODBCINI", "/nonexistent/odbc.ini");
  const Status dsn = RegisterReportDsn();
  ASSERT_FALSE(dsn.ok());
  EXPECT_TRUE(dsn.error().startsWith("/nonexistent/odbc.ini: ")) << dsn.error().toStdString();
  qputenv("ODBCINI", (tmp_.path() + "/odbc/user-odbc.ini").toLocal8Bit());
  qputenv("FREETDSCONF", "/nonexistent/freetds.conf");
  const Status tds = RegisterReportDsn();
  ASSERT_FALSE(tds.ok());
  EXPECT_TRUE(tds.error().startsWith("/nonexistent/freetds.conf")) << tds.error().toStdString();
  // WriteFreeTdsServer on its own returns false for the same unwritable path.
  EXPECT_FALSE(WriteFreeTdsServer("/nonexistent/freetds.conf", "sql1"));
}

TEST_F(Registration, UnderTheServiceBothGoToTheStateFolder) {
  // As under systemd: no ODBCINI or FREETDSCONF, the state folder handed over.
  qunsetenv("ODBCINI");
  qunsetenv("FREETDSCONF");
  const QString state = tmp_.path() + "/state";
  ASSERT_TRUE(QDir().mkpath(state));
  qputenv("STATE_DIRECTORY", state.toLocal8Bit());
  Configure({"plant-sql", "knit", "pw", "MES"});
  // With neither variable set and STATE_DIRECTORY given, PointOdbcAtStateFolder sets ODBCINI to
  // the state folder's odbc.ini. After CheckReportDsn, both files exist there and the check's
  // detail names that path.
  PointOdbcAtStateFolder();
  const CheckItem line = CheckReportDsn(ReadConfigItems().value());
  qunsetenv("STATE_DIRECTORY");
  EXPECT_TRUE(line.ok) << line.detail.toStdString();
  EXPECT_EQ(qEnvironmentVariable("ODBCINI"), state + "/odbc.ini");
  EXPECT_EQ(ReadIniValue(state + "/odbc.ini", kReportDsnName, "Server").value_or("<missing>"),
            "plant-sql");
  EXPECT_TRUE(ReadText(state + "/freetds.conf").contains("[plant-sql]\n\thost = plant-sql\n"));
  EXPECT_TRUE(line.detail.contains(state + "/odbc.ini")) << line.detail.toStdString();
}

}  // namespace
