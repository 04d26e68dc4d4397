// One embedded database file shared by two terminals, and a database file that disappears while
// the terminal runs: nothing a terminal reports as saved may be refused for locking or be lost.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <thread>

#include "DbTestSupport.h"
#include "StatementValues.h"
#include "rolls/RollInsertStatement.h"
#include "rolls/RollNumberCheck.h"
#include "support/HeldReader.h"
#include "support/OlderLog.h"

namespace kt {
namespace {

using test::FixtureDb;

const QString kMach = QStringLiteral("M103");
const QString kJobDate = QStringLiteral("2024/03/01");

// The data work of a roll save: the number re-check (a read) and the INSERT, in one transaction.
// Empty on success, else the step and the reason.
std::string SaveRoll(DbRecordset& rs, const QString& rollNo) {
  if (!rs.BeginTrans()) return "begin: " + rs.LastError().toStdString();
  const Result<RollNumberState> number = CheckRollNumberFree(rs, kMach, kJobDate, rollNo);
  if (!number.ok() || number.value() != RollNumberState::Free) {
    rs.RollbackTrans();
    return "check: " + rs.LastError().toStdString();
  }
  if (!rs.ExecuteSql(RollInsertStatement(test::FixtureRoll(rollNo)))) {
    const std::string why = "insert: " + rs.LastError().toStdString();
    rs.RollbackTrans();
    return why;
  }
  if (!rs.CommitTrans()) return "commit: " + rs.LastError().toStdString();
  return {};
}

int CountRolls(const QString& path, const QString& like) {
  DbConnector c;
  c.Server(QStringLiteral("sqlite"));
  c.Database(path);
  if (!c.Connect()) return -1;
  DbRecordset rs;
  rs.Connection(c);
  if (!rs.OpenRs(
          QStringLiteral("SELECT COUNT(*) FROM MK_DAYMAKE WHERE ROLL_NUM LIKE '%1'").arg(like)))
    return -1;
  return rs.FieldValue(0).toInt();
}

class SharedFile : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI")) qputenv("ODBCSYSINI", "/etc");
    setlocale(LC_ALL, "C.UTF-8");
  }
  QString Server() const { return QString::fromLatin1(GetParam()); }
};

// Terminal A holds the write lock while terminal B starts its save with the number re-check. B
// must wait for A's commit and then save, instead of being refused with "database is locked"
// the moment its read turns into a write.
TEST_P(SharedFile, ASecondTerminalWaitsForTheFirstAndThenSaves) {
  FixtureDb db(Server());
  ASSERT_TRUE(db.ok());
  DbRecordset a;
  a.Connection(db.connector());
  ASSERT_TRUE(a.BeginTrans()) << a.LastError().toStdString();
  ASSERT_TRUE(a.ExecuteSql(RollInsertStatement(test::FixtureRoll(QStringLiteral("TA-01")))))
      << a.LastError().toStdString();

  std::atomic<bool> bStarted{false};
  std::string bResult = "not run";
  std::thread terminalB([&] {
    DbConnector c;
    c.Server(Server());
    c.Database(db.path());
    if (!c.Connect()) {
      bResult = "connect: " + c.LastError().toStdString();
      bStarted = true;
      return;
    }
    DbRecordset b;
    b.Connection(c);
    bStarted = true;
    bResult = SaveRoll(b, QStringLiteral("TB-01"));
  });
  while (!bStarted) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(a.CommitTrans()) << a.LastError().toStdString();
  terminalB.join();
  EXPECT_EQ(bResult, "");
  EXPECT_EQ(CountRolls(db.path(), QStringLiteral("T_-01")), 2);
}

// A backup, a report tool or the sqlite3 shell holds a read transaction on the file: the checkpoint
// after each commit cannot finish and must not wait the busy timeout for it (5 s a save). The rolls
// wait in the log while the reader holds it; once it lets go, the next checkpoint (the next
// commit's, or CheckpointIfPending's while idle) brings them into the file and empties the log.
// Another terminal's write lock is still waited for, as before.
TEST_P(SharedFile, AReaderInAnotherProcessNeverHoldsUpACommit) {
  for (const bool byCommit : {false, true}) {
    SCOPED_TRACE(byCommit ? "brought in by the next commit" : "brought in while idle");
    FixtureDb db(Server());
    ASSERT_TRUE(db.ok());
    DbRecordset rs;
    rs.Connection(db.connector());
    ASSERT_EQ(SaveRoll(rs, QStringLiteral("TR-01")), "");
    // -1 when the log is gone: emptied is not deleted.
    const auto walSize = [wal = db.path() + QStringLiteral("-wal")] {
      const QFileInfo log(wal);
      return log.exists() ? log.size() : -1;
    };
    EXPECT_EQ(walSize(), 0);
    EXPECT_FALSE(db.connector().CheckpointPending());

    test::HeldReader reader(db.path());
    ASSERT_TRUE(reader.Holding()) << reader.Errors().toStdString();
    for (const char* roll : {"TR-02", "TR-03"}) {
      QElapsedTimer clock;
      clock.start();
      ASSERT_EQ(SaveRoll(rs, QString::fromLatin1(roll)), "");
      EXPECT_LT(clock.elapsed(), 500) << roll;
      EXPECT_TRUE(db.connector().CheckpointPending()) << roll;
    }
    EXPECT_GT(walSize(), 0);
    EXPECT_FALSE(db.connector().CheckpointIfPending());

    // The busy wait is given back after the checkpoint: another terminal holding the write lock
    // for a moment is waited for, not a refusal with "database is locked".
    {
      test::SqliteShell writer(db.path(),
                               "BEGIN IMMEDIATE; SELECT 'locked';\n.shell sleep 0.3\nCOMMIT;\n");
      ASSERT_TRUE(writer.Holding()) << writer.Errors().toStdString();
      EXPECT_EQ(SaveRoll(rs, QStringLiteral("TR-04")), "");
    }

    reader.LetGo();
    if (byCommit)
      ASSERT_EQ(SaveRoll(rs, QStringLiteral("TR-05")), "");
    else
      EXPECT_TRUE(db.connector().CheckpointIfPending());
    EXPECT_FALSE(db.connector().CheckpointPending());
    EXPECT_EQ(walSize(), 0);
    EXPECT_EQ(CountRolls(db.path(), QStringLiteral("TR-0_")), byCommit ? 5 : 4);
  }
}

// A copy of the log taken while a reader held back the checkpoint, put back once later saves were
// checkpointed, as a restore by hand or a backup tool might: SQLite replays its older pages over
// the newer file at the next open, and the roll table's unique index no longer matches its rows.
// The terminal opening the file finds it damaged, says why, and saves nothing into it.
TEST_P(SharedFile, AnOlderLogPutBackIsFoundAndTakesNoRoll) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plant.db"));
  QString error;
  ASSERT_TRUE(CreateFixtureDatabase(path, &error)) << error.toStdString();
  const QString damaged = test::PutOlderLogBack(path);
  ASSERT_TRUE(damaged.isEmpty()) << damaged.toStdString();

  // The second open finds the same file in the same state: the same answer, unread.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "checked" : "the same file again");
    DbConnector terminal;
    terminal.Server(Server());
    terminal.Database(path);
    EXPECT_FALSE(terminal.Connect());
    const std::string why = terminal.LastError().toStdString();
    EXPECT_NE(why.find("database file damaged: " + path.toStdString()), std::string::npos) << why;
    // What quick_check alone does not look for: an index of the roll table out of step with it.
    EXPECT_NE(why.find(" entries for "), std::string::npos) << why;
    EXPECT_NE(why.find(" rows of MK_DAYMAKE"), std::string::npos) << why;
    DbRecordset rs;
    rs.Connection(terminal);
    EXPECT_NE(SaveRoll(rs, QStringLiteral("TW-07")), "");
  }
  // The terminal folded nothing of the older -wal into the file (through the ODBC driver it cannot
  // keep SQLite from doing so at the close): moved away, the file is whole again.
  if (Server() != QLatin1String("sqlite")) return;
  ASSERT_TRUE(QFile::rename(path + QStringLiteral("-wal"), path + QStringLiteral(".found-wal")));
  DbConnector repaired;
  repaired.Server(Server());
  repaired.Database(path);
  EXPECT_TRUE(repaired.Connect()) << repaired.LastError().toStdString();
  EXPECT_EQ(CountRolls(path, QStringLiteral("%-W_")), 7);
}

// Two terminals saving as fast as they can on one machine and job date: every save goes through.
TEST_P(SharedFile, TwoTerminalsSavingAtOnceLoseNothing) {
  FixtureDb db(Server());
  ASSERT_TRUE(db.ok());
  constexpr int kSaves = 40;
  std::string failures[2];
  auto terminal = [&](int t) {
    DbConnector c;
    c.Server(Server());
    c.Database(db.path());
    if (!c.Connect()) {
      failures[t] = "connect: " + c.LastError().toStdString();
      return;
    }
    DbRecordset rs;
    rs.Connection(c);
    for (int i = 1; i <= kSaves; ++i) {
      const std::string why =
          SaveRoll(rs, QStringLiteral("T%1-%2").arg(t).arg(i, 3, 10, QLatin1Char('0')));
      if (!why.empty()) failures[t] += why + "\n";
    }
  };
  std::thread t0(terminal, 0), t1(terminal, 1);
  t0.join();
  t1.join();
  EXPECT_EQ(failures[0], "");
  EXPECT_EQ(failures[1], "");
  EXPECT_EQ(CountRolls(db.path(), QStringLiteral("T_-___")), 2 * kSaves);
}

// The file is deleted, or another file is moved to its place, while the terminal runs. Rows
// written now would go into a file that nobody reads again: the write is refused, the
// connection closed (reads fail too, so the operator sees the server error), and connecting
// again reaches whatever database is at the path by then.
// A second connection of the same process to the file (the outage probe's, --check's) looks at
// the file before it opens it. Had that look closed a descriptor of its own, every lock of the
// first connection would have gone with it (POSIX), and the next program to close the file would
// have taken itself for the last one: checkpointed and removed the log under the terminal, whose
// next save was refused as if the log had been deleted.
TEST_P(SharedFile, ASecondConnectionLeavesTheFirstItsLocks) {
  FixtureDb db(Server());
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  ASSERT_EQ(SaveRoll(rs, QStringLiteral("TL-01")), "");
  {
    DbConnector probe;
    probe.Server(Server());
    probe.Database(db.path());
    ASSERT_TRUE(probe.Connect()) << probe.LastError().toStdString();
  }
  // Another program reads the file and goes.
  {
    test::SqliteShell reader(db.path(), "SELECT COUNT(*) FROM MK_DAYMAKE;\n");
    ASSERT_TRUE(reader.Holding()) << reader.Errors().toStdString();
  }
  EXPECT_EQ(SaveRoll(rs, QStringLiteral("TL-02")), "");
  EXPECT_EQ(CountRolls(db.path(), QStringLiteral("TL-0_")), 2);
}

TEST_P(SharedFile, AFileDeletedOrReplacedRefusesTheWriteUntilConnectedAgain) {
  FixtureDb db(Server());
  ASSERT_TRUE(db.ok());
  DbRecordset rs;
  rs.Connection(db.connector());
  const QString path = db.path();
  const QString other = db.dir() + QStringLiteral("/other.db");
  QString error;

  // Deleted before the save.
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_NE(SaveRoll(rs, QStringLiteral("TD-01")), "");
  EXPECT_TRUE(rs.LastError().contains(QStringLiteral("deleted"))) << rs.LastError().toStdString();
  EXPECT_FALSE(db.connector().IsOpen());
  EXPECT_FALSE(rs.OpenRs(QStringLiteral("SELECT 1")));
  EXPECT_FALSE(db.connector().Connect());  // nothing at the path yet

  // A database is put back: connecting again saves into it.
  ASSERT_TRUE(CreateFixtureDatabase(other, &error)) << error.toStdString();
  ASSERT_TRUE(QFile::rename(other, path));
  ASSERT_TRUE(db.connector().Connect()) << db.connector().LastError().toStdString();
  EXPECT_EQ(SaveRoll(rs, QStringLiteral("TD-02")), "");
  EXPECT_EQ(CountRolls(path, QStringLiteral("TD-02")), 1);

  // Deleted between the INSERT and the commit: the commit is refused.
  ASSERT_TRUE(rs.BeginTrans());
  ASSERT_TRUE(rs.ExecuteSql(RollInsertStatement(test::FixtureRoll(QStringLiteral("TD-03")))));
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_FALSE(rs.CommitTrans());
  EXPECT_FALSE(db.connector().IsOpen());

  // Replaced by another file (a restored copy moved over it) while connected.
  ASSERT_TRUE(CreateFixtureDatabase(path, &error)) << error.toStdString();
  ASSERT_TRUE(db.connector().Connect());
  ASSERT_TRUE(CreateFixtureDatabase(other, &error)) << error.toStdString();
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(other, path));
  EXPECT_NE(SaveRoll(rs, QStringLiteral("TD-04")), "");
  EXPECT_TRUE(rs.LastError().contains(QStringLiteral("replaced"))) << rs.LastError().toStdString();
  EXPECT_FALSE(db.connector().IsOpen());
  EXPECT_EQ(CountRolls(path, QStringLiteral("TD-0_")), 0);
}

// In WAL mode the rows since the last checkpoint live in PATH-wal, with its index in PATH-shm.
// Either one deleted or replaced under two running terminals: every later write would go into a
// log nobody reads again, so each terminal refuses it and closes its connection.
TEST(SharedFileLog, ALogOrIndexDeletedOrReplacedRefusesTheWrites) {
  setlocale(LC_ALL, "C.UTF-8");
  for (const char* suffix : {"-wal", "-shm"}) {
    for (const bool replaced : {false, true}) {
      SCOPED_TRACE(std::string(suffix) + (replaced ? " replaced" : " deleted"));
      FixtureDb db;
      ASSERT_TRUE(db.ok());
      DbConnector second;
      second.Server(QStringLiteral("sqlite"));
      second.Database(db.path());
      ASSERT_TRUE(second.Connect()) << second.LastError().toStdString();
      DbRecordset a, b;
      a.Connection(db.connector());
      b.Connection(second);
      ASSERT_EQ(SaveRoll(a, QStringLiteral("TL-01")), "");
      ASSERT_EQ(SaveRoll(b, QStringLiteral("TL-02")), "");
      const QString file = db.path() + QLatin1String(suffix);
      ASSERT_TRUE(QFile::exists(file));
      if (replaced) {
        ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".copy")));
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::rename(file + QStringLiteral(".copy"), file));
      } else {
        ASSERT_TRUE(QFile::remove(file));
      }
      for (DbRecordset* rs : {&a, &b}) {
        EXPECT_NE(SaveRoll(*rs, QStringLiteral("TL-03")), "");
        EXPECT_TRUE(rs->LastError().contains(replaced ? QStringLiteral("replaced")
                                                      : QStringLiteral("deleted")))
            << rs->LastError().toStdString();
        EXPECT_TRUE(rs->LastError().endsWith(QLatin1String(suffix)))
            << rs->LastError().toStdString();
      }
      EXPECT_FALSE(db.connector().IsOpen());
      EXPECT_FALSE(second.IsOpen());
    }
  }
}

// The child of the next test: a terminal saving a roll every few milliseconds, one line per save
// on standard output ("saved N" or "refused N"), until it is killed.
TEST(SharedFileLog, DISABLED_TerminalSavingUntilKilled) {
  setlocale(LC_ALL, "C.UTF-8");
  DbConnector c;
  c.Server(QStringLiteral("sqlite"));
  c.Database(QString::fromLocal8Bit(qgetenv("KT_SAVING_TERMINAL_DB")));
  ASSERT_TRUE(c.Connect()) << c.LastError().toStdString();
  DbRecordset rs;
  rs.Connection(c);
  for (int i = 1; i < 100; ++i) {
    const std::string why = SaveRoll(rs, QStringLiteral("TK-%1").arg(i, 2, 10, QLatin1Char('0')));
    std::printf("%s %d\n", why.empty() ? "saved" : "refused", i);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The log deleted under a terminal in another process that is then killed with SIGKILL, as a
// crash or a hard stop leaves it. Every roll it reported as saved, before the deletion or after,
// must be in the file: each commit brings its roll into the file itself, so the log holds nothing
// the file lacks. The save that meets the deleted log is refused; the next one opens the
// connection again and is stored.
TEST(SharedFileLog, EveryRollReportedSavedSurvivesTheLogRemovedAndKillNine) {
  FixtureDb db;
  ASSERT_TRUE(db.ok());
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KT_SAVING_TERMINAL_DB"), db.path());
  child.setProcessEnvironment(env);
  child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=SharedFileLog.DISABLED_TerminalSavingUntilKilled")});
  ASSERT_TRUE(child.waitForStarted());
  QStringList lines;
  auto readUntil = [&](int count) {
    for (int waited = 0; lines.size() < count && waited < 100; ++waited) {
      child.waitForReadyRead(100);
      while (child.canReadLine()) {
        const QString line = QString::fromUtf8(child.readLine()).trimmed();
        if (line.startsWith(QLatin1String("saved")) || line.startsWith(QLatin1String("refused")))
          lines << line;
      }
    }
    return lines.size() >= count;
  };
  ASSERT_TRUE(readUntil(4)) << child.readAllStandardError().toStdString();
  const int beforeRemoval = int(lines.size());
  ASSERT_TRUE(QFile::remove(db.path() + QStringLiteral("-wal")));
  ASSERT_TRUE(readUntil(beforeRemoval + 6));
  child.kill();
  child.waitForFinished();

  int saved = 0;
  for (const QString& line : lines) {
    if (!line.startsWith(QLatin1String("saved"))) continue;
    ++saved;
    EXPECT_EQ(
        CountRolls(db.path(), QStringLiteral("TK-%1").arg(line.section(QLatin1Char(' '), 1).toInt(),
                                                          2, 10, QLatin1Char('0'))),
        1)
        << line.toStdString();
  }
  EXPECT_EQ(CountRolls(db.path(), QStringLiteral("TK-__")), saved);
  // After the deletion: a refused save, then saves stored again.
  const QStringList after = lines.mid(beforeRemoval);
  const qsizetype refused = after.indexOf(QRegularExpression(QStringLiteral("refused \\d+")));
  ASSERT_GE(refused, 0) << after.join(QLatin1Char(',')).toStdString();
  EXPECT_GE(after.indexOf(QRegularExpression(QStringLiteral("saved \\d+")), refused), 0)
      << after.join(QLatin1Char(',')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, SharedFile, ::testing::Values("sqlite", "sqlite-odbc"),
                         [](const auto& info) {
                           return std::string(info.param) == "sqlite" ? "Embedded" : "Odbc";
                         });

}  // namespace
}  // namespace kt
