/*
 * Picks the terminal's state folder from the service's environment, then the test or demo
 * configuration folder, then the package's fixed path, stripping trailing slashes from the first
 * two.
 */
#include "config/StateDir.h"

#include <QtGlobal>

namespace kt {

namespace {

// Stops at one character, so "/" stays "/" while "/var/lib/x//" becomes "/var/lib/x".
QString WithoutTrailingSlash(QString dir) {
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir;
}

}  // namespace

QString TerminalStateDir() {
  const QString fromService =
      qEnvironmentVariable("STATE_DIRECTORY").section(QLatin1Char(':'), 0, 0);
  if (!fromService.isEmpty()) return WithoutTrailingSlash(fromService);
  const QString configDir = qEnvironmentVariable("KT_CONFIG_DIR");
  if (!configDir.isEmpty()) return WithoutTrailingSlash(configDir);
  return QString::fromLatin1(kPackageStateDir);
}

}  // namespace kt
