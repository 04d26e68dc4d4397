#pragma once
// The terminal's state folder ($STATE_DIRECTORY), where the roll journal and its file of lost
// numbers live: a temporary one for a test or a stress row, named for as long as it lives.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kt::test {

class StateFolder {
 public:
  StateFolder() { qputenv("STATE_DIRECTORY", QFile::encodeName(dir_.path())); }
  ~StateFolder() { qunsetenv("STATE_DIRECTORY"); }
  StateFolder(const StateFolder&) = delete;
  StateFolder& operator=(const StateFolder&) = delete;

  QString Path() const { return dir_.path(); }
  QString Journal() const { return dir_.filePath(QStringLiteral("roll-journal.db")); }

 private:
  QTemporaryDir dir_;
};

}  // namespace kt::test
