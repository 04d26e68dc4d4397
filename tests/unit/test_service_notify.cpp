// The real program under a service manager of the test's own: the datagrams it sends to
// NOTIFY_SOCKET (ready once its window is painted, the status line as the state changes, the
// watchdog), its metrics file, and a stop by SIGTERM that ends it cleanly with status 0.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "DbTestSupport.h"
#include "StatementValues.h"
#include "config/ConfigWriter.h"
#include "offline/RollJournal.h"
#include "scale/SerialLock.h"
#include "support/NotifySocket.h"
#include "support/Pty.h"

namespace kt {
namespace {

struct Datagram {
  qint64 ms;
  QByteArray text;
};

// A plant on the fixture database, the program started on it under the test's socket.
class ServiceRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db_.ok());
    ASSERT_TRUE(socket_.ok());
    // A relative database name is taken in the state folder, here the configuration folder.
    ASSERT_TRUE(WriteConfigRecord(db_.dir(), {"sqlite", "demo", "pw", "plant.db"}));
  }
  void TearDown() override {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(5000);
    }
  }
  void WriteIni(const QString& text) {
    QFile ini(db_.dir() + "/terminal.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text.toUtf8());
  }
  void Start(qint64 watchdogUsec) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KT_CONFIG_DIR", db_.dir());
    env.insert("KT_LOCK_FILE", db_.dir() + "/terminal.lock");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("NOTIFY_SOCKET", socket_.path());
    env.insert("WATCHDOG_USEC", QString::number(watchdogUsec));
    env.remove("WATCHDOG_PID");
    env.remove("STATE_DIRECTORY");
    env.remove("ODBCINI");
    program_.setProcessEnvironment(env);
    clock_.start();
    program_.start(qEnvironmentVariable("KT_BUILD_DIR") + "/knit-terminal", {});
    ASSERT_TRUE(program_.waitForStarted());
  }
  // Datagrams until `until` says enough, or `ms` pass.
  bool ReadUntil(int ms, const std::function<bool(const Datagram&)>& until) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
      const auto next = socket_.Next(100, clock_);
      if (!next) continue;
      received_.push_back({next->first, next->second});
      if (until(received_.back())) return true;
    }
    return false;
  }
  std::vector<QByteArray> Statuses() const {
    std::vector<QByteArray> out;
    for (const Datagram& d : received_)
      if (d.text.startsWith("STATUS=")) out.push_back(d.text.mid(7));
    return out;
  }
  QString Received() const {
    QString all;
    for (const Datagram& d : received_) all += QString::number(d.ms) + " " + d.text + "\n";
    return all;
  }

  test::FixtureDb db_;
  QTemporaryDir socketDir_;
  test::NotifySocket socket_{socketDir_.filePath("notify")};
  QProcess program_;
  QElapsedTimer clock_;
  std::vector<Datagram> received_;
};

TEST_F(ServiceRun, ReadyStatusWatchdogAndACleanStopOnSigterm) {
  test::Pty scale;
  ASSERT_TRUE(scale.ok());
  WriteIni("[scale]\nport=" + scale.slavePath() + "\n");
  Start(4000000);  // a watchdog of 4 s
  ASSERT_TRUE(ReadUntil(30000, [](const Datagram& d) { return d.text == "READY=1"; }))
      << Received().toStdString();
  // The status goes out with READY, before it: systemctl shows it from the start.
  ASSERT_FALSE(Statuses().empty()) << Received().toStdString();
  EXPECT_TRUE(Statuses().front().startsWith(
      "database online, rolls waiting 0, labels to replace 0, scale "))
      << Received().toStdString();
  EXPECT_TRUE(Statuses().front().endsWith(", no roll saved yet")) << Received().toStdString();

  // The scale talks: the status line follows.
  ASSERT_TRUE(scale.write("ST,GS,+  12.35kg\r\n"));
  ASSERT_TRUE(ReadUntil(10000, [](const Datagram& d) {
    return d.text.startsWith("STATUS=") && d.text.contains("scale stable");
  })) << Received().toStdString();
  // Six more seconds of the watchdog, the window at rest.
  const size_t atRest = received_.size();
  ReadUntil(6000, [](const Datagram&) { return false; });
  std::vector<qint64> pings;
  for (size_t i = atRest; i < received_.size(); ++i)
    if (received_[i].text == "WATCHDOG=1") pings.push_back(received_[i].ms);
  ASSERT_GE(pings.size(), 3u) << Received().toStdString();
  for (size_t i = 1; i < pings.size(); ++i)
    EXPECT_LE(pings[i] - pings[i - 1], 2000) << "more than half of WATCHDOG_USEC between pings\n"
                                             << Received().toStdString();

  QElapsedTimer stop;
  stop.start();
  ASSERT_EQ(::kill(pid_t(program_.processId()), SIGTERM), 0);
  // Two seconds on a quiet PC; the bound only proves that it ends by itself.
  ASSERT_TRUE(program_.waitForFinished(10000));
  const qint64 stopMs = stop.elapsed();
  EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program_.exitCode(), 0);
  ReadUntil(500, [](const Datagram& d) { return d.text == "STOPPING=1"; });
  EXPECT_NE(Received().indexOf("STOPPING=1"), -1) << Received().toStdString();
  const QString err = QString::fromUtf8(program_.readAllStandardError());
  EXPECT_TRUE(err.contains("kt.terminal terminal stop ok signal=SIGTERM")) << err.toStdString();
  // The scale's port and its lock file are free again.
  EXPECT_FALSE(QFile::exists(SerialLockFilePath(scale.slavePath())));
  std::printf("stop after SIGTERM: %lld ms\n", static_cast<long long>(stopMs));
}

TEST_F(ServiceRun, StatusAndMetricsFollowTheJournalFromOfflineToOnline) {
  // A roll kept through an outage waits in the journal: the terminal starts offline and sends it.
  // The database answers all along, and the status says so: the roll waits, the server is there.
  {
    RollJournal journal(db_.dir() + "/roll-journal.db");
    ASSERT_TRUE(journal.Open().ok());
    const RollInsertValues roll = test::FixtureRoll();
    LabelRecord label;
    label.PrtRollNo = roll.rollNo;
    ASSERT_TRUE(journal.Keep(roll, label, QDateTime(QDate(2024, 3, 1), QTime(10, 0)), false).ok());
  }
  const QString metrics = db_.dir() + "/knit-terminal.prom";
  WriteIni("[offline]\njournal=on\n[terminal]\nlocal_ip=192.168.0.100\n[metrics]\ntextfile=" +
           metrics + "\n");
  Start(0);
  ASSERT_TRUE(ReadUntil(30000, [](const Datagram& d) {
    return d.text.startsWith("STATUS=database online, rolls waiting 0");
  })) << Received().toStdString();
  const std::vector<QByteArray> statuses = Statuses();
  EXPECT_TRUE(statuses.front().startsWith("database online, rolls waiting 1, labels to replace 0"))
      << Received().toStdString();
  EXPECT_TRUE(statuses.back().startsWith("database online, rolls waiting 0, labels to replace 0"))
      << Received().toStdString();
  EXPECT_EQ(Received().indexOf("WATCHDOG=1"), -1) << "a watchdog nobody asked for";

  // The metrics file follows within its ten seconds.
  QString text;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 20000) {
    QFile file(metrics);
    if (file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.readAll());
    if (text.contains("knit_terminal_rolls_waiting{local_ip=\"192.168.0.100\"} 0")) break;
    ::usleep(200000);
  }
  EXPECT_TRUE(text.contains("knit_terminal_database_online{local_ip=\"192.168.0.100\"} 1"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("knit_terminal_rolls_waiting{local_ip=\"192.168.0.100\"} 0"))
      << text.toStdString();

  ASSERT_EQ(::kill(pid_t(program_.processId()), SIGTERM), 0);
  ASSERT_TRUE(program_.waitForFinished(10000));
  EXPECT_EQ(program_.exitCode(), 0);
  QFile last(metrics);
  ASSERT_TRUE(last.open(QIODevice::ReadOnly));
  EXPECT_TRUE(last.readAll().contains("knit_terminal_up{local_ip=\"192.168.0.100\"} 0"));
}

}  // namespace
}  // namespace kt
