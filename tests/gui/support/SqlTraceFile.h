#pragma once
// The statements a window sends, read back from the trace KT_SQL_TRACE writes: set to a file of
// its own while the object lives.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kt::test {

class SqlTraceFile {
 public:
  SqlTraceFile();
  ~SqlTraceFile();
  SqlTraceFile(const SqlTraceFile&) = delete;
  SqlTraceFile& operator=(const SqlTraceFile&) = delete;

  // Every statement traced so far, in order.
  QStringList Statements() const;
  // The arguments of the last "EXEC `procedure`" sent, as values: quotes taken off (a doubled
  // apostrophe read as one), blanks and line breaks around each dropped. Empty when none was sent.
  QStringList LastExecArguments(const QString& procedure) const;

 private:
  QTemporaryDir dir_;
  QString path_;
};

}  // namespace kt::test
