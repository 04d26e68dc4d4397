#include "config/ConfigDir.h"

#include <QtGlobal>

namespace kt {

QString GetSystemDir() {
  QString dir = qEnvironmentVariable("KT_CONFIG_DIR");
  if (dir.isEmpty()) dir = QStringLiteral("/etc/knit-terminal");
  // "/" becomes "", so that dir + "/NAME" still names a file in the root folder.
  while (dir.endsWith(QLatin1Char('/'))) dir.chop(1);
  return dir;
}

}  // namespace kt
