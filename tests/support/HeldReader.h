#pragma once
// Another process on the embedded database file: the sqlite3 shell, given statements that leave a
// transaction open, as a backup, a report tool or the shell at its prompt leave it, until LetGo.
// HeldReader reads: while it holds its read, no checkpoint can bring what was committed after it
// began into the database file. A process of its own, not a connection in the test's: a second
// connection in the same process shares the process's file locks.

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace kt::test {

class SqliteShell {
 public:
  // Starts the shell on `databaseFile` and has it run `statements`, whose output must end in a
  // line once their transaction holds what it asked for.
  SqliteShell(const QString& databaseFile, const QByteArray& statements) {
    shell_.start(QStringLiteral("sqlite3"), {databaseFile});
    if (!shell_.waitForStarted(5000)) return;
    shell_.write(statements);
    QByteArray answer;
    while (!answer.contains('\n') && shell_.waitForReadyRead(5000))
      answer += shell_.readAllStandardOutput();
    holding_ = !answer.trimmed().isEmpty();
  }
  ~SqliteShell() {
    if (shell_.state() == QProcess::NotRunning) return;
    shell_.write("COMMIT;\n.quit\n");
    shell_.closeWriteChannel();
    if (!shell_.waitForFinished(5000)) {
      shell_.kill();
      shell_.waitForFinished(5000);
    }
  }
  SqliteShell(const SqliteShell&) = delete;
  SqliteShell& operator=(const SqliteShell&) = delete;

  // The shell's transaction began and its statements were answered.
  bool Holding() const { return holding_; }
  // What the shell said on its error output, for a failure's message.
  QString Errors() { return QString::fromLocal8Bit(shell_.readAllStandardError()); }

  // Ends the transaction and waits until it has ended; the shell stays connected, as a report
  // tool between its queries (it quits with this object).
  void LetGo() {
    if (!holding_) return;
    holding_ = false;
    shell_.readAllStandardOutput();
    shell_.write("COMMIT; SELECT 'let go';\n");
    QByteArray answer;
    while (!answer.contains('\n') && shell_.waitForReadyRead(5000))
      answer += shell_.readAllStandardOutput();
  }

 private:
  QProcess shell_;
  bool holding_ = false;
};

// A read transaction held open.
class HeldReader : public SqliteShell {
 public:
  explicit HeldReader(const QString& databaseFile)
      : SqliteShell(databaseFile, "BEGIN; SELECT COUNT(*) FROM sqlite_master;\n") {}
};

}  // namespace kt::test
