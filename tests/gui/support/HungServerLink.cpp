#include "gui/support/HungServerLink.h"

#include <QFile>

#include "database/DatabaseThread.h"
#include "gui/support/TerminalFixture.h"

namespace kt::test {

bool ConnectToHungServer(TerminalFixture& terminal, HungSqlServer& server) {
  // The fixture points unixODBC at its own folder, which registers no driver yet.
  QFile drivers(terminal.Dir() + QStringLiteral("/odbcinst.ini"));
  if (!drivers.open(QIODevice::WriteOnly)) return false;
  drivers.write("[FreeTDS]\nDriver=libtdsodbc.so\n");
  drivers.close();
  DbConnector& connector = terminal.Connector();
  connector.Server(server.Server());
  connector.UserID(QStringLiteral("knit"));
  connector.Password(QStringLiteral("secret"));
  connector.Database(QStringLiteral("PLANTDB"));
  server.SetAnswering(true);
  // On the window's database thread, which holds the connection from the start.
  bool connected = false;
  terminal.Window().Database().Run([&] { connected = connector.Connect(); },
                                   DatabaseThread::Wait::Always);
  server.SetAnswering(false);
  return connected;
}

}  // namespace kt::test
