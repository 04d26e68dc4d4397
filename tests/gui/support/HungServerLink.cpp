#include "gui/support/HungServerLink.h"

#include <QFile>

#include "database/DatabaseThread.h"
#include "gui/support/TerminalFixture.h"

namespace kt::test {

bool AimAtHungServer(TerminalFixture& terminal, HungSqlServer& server) {
  // The fixture points unixODBC at its own folder, which registers no driver yet.
  QFile drivers(terminal.Dir() + QStringLiteral("/odbcinst.ini"));
  if (!drivers.open(QIODevice::WriteOnly)) return false;
  drivers.write("[FreeTDS]\nDriver=libtdsodbc.so\n");
  drivers.close();
  DbConnector& connector = terminal.Connector();
  DbTarget target = connector.Target();
  target.server = server.Server();
  target.user = QStringLiteral("knit");
  target.password = QStringLiteral("secret");
  target.database = QStringLiteral("PLANTDB");
  // On the window's database thread, which holds the connection the new target closes.
  terminal.Window().Database().Run([&] { connector.Target(target); }, DatabaseThread::Wait::Always);
  return true;
}

bool ConnectToHungServer(TerminalFixture& terminal, HungSqlServer& server) {
  if (!AimAtHungServer(terminal, server)) return false;
  DbConnector& connector = terminal.Connector();
  server.SetAnswering(true);
  // On the window's database thread, which holds the connection from the start.
  bool connected = false;
  terminal.Window().Database().Run([&] { connected = connector.Connect(); },
                                   DatabaseThread::Wait::Always);
  server.SetAnswering(false);
  return connected;
}

}  // namespace kt::test
