#include "gui/support/HungServerLink.h"

#include <QFile>
#include <QTemporaryDir>

#include "database/DatabaseThread.h"
#include "gui/support/TerminalFixture.h"

namespace kt::test {

bool ConnectToHungServer(TerminalFixture& terminal, HungSqlServer& server) {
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
