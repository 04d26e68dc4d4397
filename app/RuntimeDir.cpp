#include "app/RuntimeDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cerrno>

namespace kt {

namespace {

// A folder of this user's that nobody else may enter, as Qt requires.
bool IsPrivateFolderOfMine(const QByteArray& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 0777) == 0700;
}

QByteArray UserName() {
  if (const passwd* pw = ::getpwuid(::geteuid())) return QByteArray(pw->pw_name);
  return QByteArray::number(qulonglong(::geteuid()));
}

}  // namespace

void ProvideRuntimeDir() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  QList<QByteArray> candidates;
  if (const QByteArray service = qgetenv("RUNTIME_DIRECTORY").split(':').value(0);
      !service.isEmpty())
    candidates << service;
  candidates << "/run/user/" + QByteArray::number(qulonglong(::geteuid()));
  const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/runtime-" + UserName();
  // Made as Qt would make it; an existing one is checked like any other.
  if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) return;
  candidates << own;
  for (const QByteArray& folder : candidates) {
    if (!IsPrivateFolderOfMine(folder)) continue;
    qputenv("XDG_RUNTIME_DIR", folder);
    return;
  }
}

}  // namespace kt
