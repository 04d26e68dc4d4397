/*
 * Builds a terminal on a temporary folder: the configuration and ODBC/FreeTDS variables are
 * pointed there, terminal.ini is written with a scale section added when the test gives none, an
 * SQLite database is opened, and a new empty file is made when no file is named. The window is
 * made last, over the connector, SiteSettings::Load() and the fixed clock. It is made after the
 * ini is written.
 */
#include "gui/support/TerminalFixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "config/SiteSettings.h"

namespace kt::test {

void TerminalFixture::RedirectConfiguration(const QString& dir) {
  qputenv("KT_CONFIG_DIR", dir.toUtf8());
  qputenv("ODBCSYSINI", dir.toUtf8());
  qputenv("ODBCINI", (dir + QStringLiteral("/odbc-user.ini")).toUtf8());
  qputenv("FREETDSCONF", (dir + QStringLiteral("/freetds.conf")).toUtf8());
}

TerminalFixture::TerminalFixture(const QString& databaseFile, const QDateTime& now,
                                 const QString& terminalIni)
    : clock_(now) {
  RedirectConfiguration(dir_.path());
  {
    // No scale on a test machine unless the test names one.
    QByteArray text = terminalIni.toUtf8();
    // The added port is a path in the folder that nothing creates.
    if (!text.contains("[scale]"))
      text.prepend("[scale]\nport=" + dir_.filePath(QStringLiteral("no-scale")).toUtf8() + "\n");
    QFile ini(dir_.filePath(QStringLiteral("terminal.ini")));
    // A failed open leaves no terminal.ini and reports nothing.
    if (ini.open(QIODevice::WriteOnly)) ini.write(text);
  }
  databasePath_ = databaseFile;
  if (databasePath_.isEmpty()) {
    databasePath_ = dir_.filePath(QStringLiteral("empty.db"));
    QFile f(databasePath_);
    f.open(QIODevice::WriteOnly);  // an empty file is an empty SQLite database
  }
  connector_.Server(QStringLiteral("sqlite"));
  connector_.Database(databasePath_);
  connector_.Connect();
  window_ = std::make_unique<TerminalWindow>(connector_, SiteSettings::Load(), clock_);
}

// The window goes before the connector and clock it was given.
TerminalFixture::~TerminalFixture() { window_.reset(); }

void Tick(TerminalWindow& window, int ticks) {
  // A count of zero or less runs no tick.
  for (int i = 0; i < ticks; ++i) window.TimerTick();
}

}  // namespace kt::test
