// Where the terminal keeps its state, and so where a relative embedded database lives: the
// service's state folder first, the configuration folder of a test or demo next, the package's
// folder otherwise. A SQL Server's database item is a name, never a path.

#include <gtest/gtest.h>

#include "app/ConfiguredConnection.h"
#include "config/StateDir.h"
#include "support/QStringPrinter.h"

namespace {

using namespace kt;

void SetOrUnset(const char* name, const char* value) {
  if (value)
    qputenv(name, value);
  else
    qunsetenv(name);
}

TEST(StateDir, ServiceFolderThenConfigurationFolderThenPackageFolder) {
  const struct {
    const char* stateDirectory;  // what systemd sets
    const char* configDir;       // KT_CONFIG_DIR
    QString expected;
  } cases[] = {
      {nullptr, nullptr, "/var/lib/knit-terminal"},
      {"", "", "/var/lib/knit-terminal"},
      {"/var/lib/knit-terminal", "/etc/knit-terminal", "/var/lib/knit-terminal"},
      {"/var/lib/knit-terminal/", nullptr, "/var/lib/knit-terminal"},
      // StateDirectory= with several folders: systemd joins them with ':'.
      {"/var/lib/knit-terminal:/var/lib/other", nullptr, "/var/lib/knit-terminal"},
      {nullptr, "/tmp/demo/", "/tmp/demo"},
      {"", "/tmp/demo", "/tmp/demo"},
  };
  for (const auto& c : cases) {
    SetOrUnset("STATE_DIRECTORY", c.stateDirectory);
    SetOrUnset("KT_CONFIG_DIR", c.configDir);
    EXPECT_EQ(TerminalStateDir(), c.expected) << (c.stateDirectory ? c.stateDirectory : "(unset)")
                                              << " / " << (c.configDir ? c.configDir : "(unset)");
  }
  qunsetenv("STATE_DIRECTORY");
  qunsetenv("KT_CONFIG_DIR");
}

TEST(StateDir, RelativeEmbeddedDatabaseLandsInTheStateFolder) {
  qputenv("STATE_DIRECTORY", "/var/lib/knit-terminal");
  qputenv("KT_CONFIG_DIR", "/etc/knit-terminal");
  const struct {
    const char* server;
    const char* database;
    QString expected;
  } cases[] = {
      {"sqlite", "plant.db", "/var/lib/knit-terminal/plant.db"},
      {"SQLite-ODBC", "data/plant.db", "/var/lib/knit-terminal/data/plant.db"},
      {" sqlite ", "/srv/plant.db", "/srv/plant.db"},
      {"sqlite", "", ""},
      // A SQL Server database is named, not placed.
      {"sqlserver.plant.local", "PLANTDB", "PLANTDB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveDatabasePath(c.server, c.database), c.expected)
        << c.server << " " << c.database;
  qunsetenv("STATE_DIRECTORY");
  qunsetenv("KT_CONFIG_DIR");
}

}  // namespace
