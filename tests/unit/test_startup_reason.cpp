// Why the terminal could not start: the box stays the same for every cause, so the reason line
// is all plant IT has. Each broken configuration names what to fix, and never the password.

#include <gtest/gtest.h>

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>

#include <functional>

#include "app/ConfiguredConnection.h"
#include "config/ConfigWriter.h"
#include "database/DbConnector.h"
#include "support/EventWait.h"
#include "support/HungSqlServer.h"

namespace {

using namespace kt;

// Written into every record, so the test can check that no reason ever repeats it.
const QString kPassword = QStringLiteral("s3cret-pw");

// One broken setup. prepare builds it inside a fresh temporary folder and returns the folder
// KT_CONFIG_DIR should name. reasonHolds lists text the reason must contain, and reasonLacks text
// it must not.
struct Case {
  const char* what;
  // Prepares the configuration folder `dir`; the folder named by KT_CONFIG_DIR is returned.
  std::function<QString(const QString& dir)> prepare;
  QStringList reasonHolds;
  QStringList reasonLacks{};
};

QString WriteRecord(const QString& dir, const QString& server) {
  const Status written = WriteConfigRecord(
      dir, {server, QStringLiteral("knit"), kPassword, QStringLiteral("PLANTDB")});
  EXPECT_TRUE(written.ok()) << written.error().toStdString();
  return dir;
}

// Writes the record file's bytes directly, skipping the writer, so the damaged and empty cases can
// be built.
QString WriteBytes(const QString& dir, const QByteArray& bytes) {
  QFile f(dir + QStringLiteral("/KXCONF_VUVU.DAT"));
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return dir;
}

TEST(StartupReason, EachBrokenConfigurationSaysWhatToFix) {
  test::EnsureCoreApplication();
  // A server that takes the connection and never answers.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  const QString silentPort = QString::number(silent.serverPort());
  // A server that takes the login and refuses every statement at once.
  test::HungSqlServer refusing;
  ASSERT_TRUE(refusing.Listening());
  const QString refusal = QStringLiteral("The SELECT permission was denied on the object 'x'.");
  refusing.SetRefusing(refusal);

  QByteArray garbage;
  // Makes 200 bytes that are the same on every run and that are not a connection record.
  for (int i = 0; i < 200; ++i) garbage.append(static_cast<char>((i * 73 + 11) % 256));
  // With no port given, the reason names 1433. With "host,port", the host and port are shown
  // apart. The last case must not be mistaken for a server that went silent.
  const Case cases[] = {
      {"missing folder",
       [](const QString& dir) { return dir + QStringLiteral("/nowhere"); },
       {"configuration folder", "/nowhere", "does not exist"}},
      {"no record in the folder",
       [](const QString& dir) { return dir; },
       {"KXCONF_VUVU.DAT", "cannot read the configuration file"}},
      {"damaged record",
       [&](const QString& dir) { return WriteBytes(dir, garbage); },
       {"KXCONF_VUVU.DAT", "does not read as a connection record"}},
      {"empty record",
       [](const QString& dir) { return WriteBytes(dir, "\r\n"); },
       {"KXCONF_VUVU.DAT", "does not read as a connection record", "empty"}},
      {"unresolvable server",
       [](const QString& dir) { return WriteRecord(dir, "kt-no-such-host.invalid"); },
       {"SQL Server kt-no-such-host.invalid port 1433", "database PLANTDB", "user knit"}},
      {"refused port",
       [](const QString& dir) { return WriteRecord(dir, "127.0.0.1,1"); },
       {"SQL Server 127.0.0.1 port 1,", "database PLANTDB"}},
      {"silent server",
       [&](const QString& dir) { return WriteRecord(dir, "127.0.0.1," + silentPort); },
       {"SQL Server 127.0.0.1 port " + silentPort + ","}},
      {"server answering with an error",
       [&](const QString& dir) { return WriteRecord(dir, refusing.Server()); },
       {"SQL Server 127.0.0.1 port " + refusing.Server().section(',', 1) + ",",
        "took the login but answered a statement with an error: ", refusal},
       {"did not answer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // prepare runs before the variable is set, and the variable must name the folder before the
    // connection reads it.
    qputenv("KT_CONFIG_DIR", c.prepare(dir.path()).toLocal8Bit());
    DbConnector connector;
    // Two seconds, so the silent server fails fast instead of hanging the test.
    connector.SetLoginTimeout(2);
    const Status status = ConnectConfiguredDatabase(connector);
    // Unset before any ASSERT can leave this case, so no later case inherits the folder.
    qunsetenv("KT_CONFIG_DIR");
    ASSERT_FALSE(status.ok());
    const QString reason = status.error();
    for (const QString& part : c.reasonHolds)
      EXPECT_TRUE(reason.contains(part))
          << reason.toStdString() << "\n  lacks: " << part.toStdString();
    for (const QString& part : c.reasonLacks)
      EXPECT_FALSE(reason.contains(part))
          << reason.toStdString() << "\n  holds: " << part.toStdString();
    EXPECT_FALSE(reason.contains(kPassword)) << reason.toStdString();
    // The reason must fit on one line.
    EXPECT_FALSE(reason.contains(QLatin1Char('\n')) || reason.contains(QLatin1Char('\r')))
        << reason.toStdString();
    // After the server's part comes what the driver said.
    if (reason.startsWith(QStringLiteral("cannot connect"))) {
      // The text after "user knit: " must be longer than 5 characters, so a reason that ends at
      // the server part fails.
      EXPECT_GT(reason.section(QStringLiteral("user knit: "), 1).size(), 5) << reason.toStdString();
    }
  }
}

}  // namespace
