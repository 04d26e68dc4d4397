#include "database/SqlTrace.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace kt {

void TraceSql(const QString& tsql) {
  // Every statement passes here: an unset trace costs no copy of the environment's text.
  if (qEnvironmentVariableIsEmpty("KT_SQL_TRACE")) return;
  const QString path = qEnvironmentVariable("KT_SQL_TRACE");
  if (path.isEmpty()) return;
  static QMutex mutex;
  QMutexLocker lock(&mutex);
  QFile file(path);
  if (!file.open(QIODevice::Append)) return;
  QByteArray out = tsql.toUtf8();
  if (!out.endsWith('\n')) out += '\n';
  out += "-- end\n";
  file.write(out);
}

}  // namespace kt
