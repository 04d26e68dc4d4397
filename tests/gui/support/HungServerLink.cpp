#include "gui/support/HungServerLink.h"

#include <QFile>
#include <QTemporaryDir>

#include "database/DatabaseThread.h"
#include "gui/support/TerminalFixture.h"

namespace kt::test {

namespace {

// FreeTDS registered, and the connection record of `server`; false when the registration could
// not be written.
bool HungServerTarget(TerminalFixture& terminal, const HungSqlServer& server, DbTarget& target) {
  // The fixture points unixODBC at its own folder, which registers no driver. The driver is
  // registered in one folder for the whole test program instead: unixODBC keeps what it read of
  // its driver list while any connection of the process lives, and a list read from a fixture
  // folder gone since no longer finds FreeTDS.
  static QTemporaryDir folder;
  QFile drivers(folder.filePath(QStringLiteral("odbcinst.ini")));
  if (!drivers.exists()) {
    if (!drivers.open(QIODevice::WriteOnly)) return false;
    drivers.write("[FreeTDS]\nDriver=libtdsodbc.so\n");
    drivers.close();
  }
  qputenv("ODBCSYSINI", QFile::encodeName(folder.path()));
  target = terminal.Connector().Target();
  target.server = server.Server();
  target.user = QStringLiteral("knit");
  target.password = QStringLiteral("secret");
  target.database = QStringLiteral("PLANTDB");
  return true;
}

}  // namespace

bool ConnectToHungServer(TerminalFixture& terminal, HungSqlServer& server) {
  DbTarget target;
  if (!HungServerTarget(terminal, server, target)) return false;
  DbConnector& connector = terminal.Connector();
  server.SetAnswering(true);
  // On the window's database thread, which holds the connection from the start.
  bool connected = false;
  terminal.Window().Database().Run(
      [&] {
        connector.Target(target);
        connected = connector.Connect();
      },
      DatabaseThread::Wait::Always);
  server.SetAnswering(false);
  return connected;
}

bool AimAtHungServer(TerminalFixture& terminal, HungSqlServer& server) {
  DbTarget target;
  if (!HungServerTarget(terminal, server, target)) return false;
  DbConnector& connector = terminal.Connector();
  // On the window's database thread, which holds the connection the new target closes.
  terminal.Window().Database().Run([&] { connector.Target(target); }, DatabaseThread::Wait::Always);
  return true;
}

}  // namespace kt::test
