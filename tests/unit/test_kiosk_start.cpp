// The program under the kiosk service: with the server down at start, `knit-terminal --kiosk`
// ends by itself with status 1 after [terminal] kiosk_retry_s, so that systemd starts it again;
// without --kiosk the failure box waits for a touch. The service hears of the failure before the
// box (READY=1 with the failure as its status) and the box answers the watchdog, so that a
// kiosk_retry_s longer than systemd's start timeout (90 s) or the watchdog is kept.

#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "config/ConfigWriter.h"
#include "support/NotifySocket.h"

namespace {

// A configuration folder whose server refuses at once (nothing listens on port 1), with the
// given kiosk_retry_s, and the program's environment on it.
class ServerDown : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(kt::WriteConfigRecord(dir_.path(), {"127.0.0.1,1", "knit", "pw", "PLANTDB"}));
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("KT_CONFIG_DIR", dir_.path());
    env_.insert("KT_LOCK_FILE", dir_.filePath("terminal.lock"));
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    env_.remove("NOTIFY_SOCKET");
    env_.remove("WATCHDOG_USEC");
    env_.remove("WATCHDOG_PID");
  }
  void SetRetry(int seconds) {
    QFile ini(dir_.filePath("terminal.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[terminal]\nkiosk_retry_s=" + QByteArray::number(seconds) + "\n");
  }
  static QString Program() { return qEnvironmentVariable("KT_BUILD_DIR") + "/knit-terminal"; }

  QTemporaryDir dir_;
  QProcessEnvironment env_;
};

TEST_F(ServerDown, KioskEndsWithStatusOneAfterTheRetryDelay) {
  SetRetry(2);
  QProcess kiosk;
  kiosk.setProcessEnvironment(env_);
  QElapsedTimer clock;
  clock.start();
  kiosk.start(Program(), {"--kiosk"});
  ASSERT_TRUE(kiosk.waitForFinished(30000));
  const qint64 ms = clock.elapsed();
  EXPECT_EQ(kiosk.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(kiosk.exitCode(), 1);
  EXPECT_GE(ms, 1900);
  const QString err = QString::fromUtf8(kiosk.readAllStandardError());
  EXPECT_TRUE(err.contains("knit-terminal: cannot connect to SQL Server 127.0.0.1 port 1"))
      << err.toStdString();

  // Without --kiosk the box stays until someone answers it.
  QProcess attended;
  attended.setProcessEnvironment(env_);
  attended.start(Program(), {});
  ASSERT_TRUE(attended.waitForStarted());
  EXPECT_FALSE(attended.waitForFinished(4000));
  attended.kill();
  attended.waitForFinished(5000);
}

// Two minutes, beyond systemd's start timeout: the first word to the service is READY=1 with the
// failure as its status, and then the box answers a watchdog of 2 s, again and again.
TEST_F(ServerDown, ALongRetryIsReadyWithTheFailureAndAnswersTheWatchdog) {
  SetRetry(120);
  QTemporaryDir socketDir;
  kt::test::NotifySocket socket(socketDir.filePath("notify"));
  ASSERT_TRUE(socket.ok());
  env_.insert("NOTIFY_SOCKET", socket.path());
  env_.insert("WATCHDOG_USEC", "2000000");
  QProcess kiosk;
  kiosk.setProcessEnvironment(env_);
  QElapsedTimer clock;
  clock.start();
  kiosk.start(Program(), {"--kiosk"});
  ASSERT_TRUE(kiosk.waitForStarted());

  QList<QByteArray> received;
  int watchdogs = 0;
  while (watchdogs < 3 && clock.elapsed() < 60000) {
    const auto next = socket.Next(500, clock);
    if (!next) continue;
    received << next->second;
    if (next->second == "WATCHDOG=1") ++watchdogs;
  }
  ASSERT_FALSE(received.isEmpty()) << "nothing sent to the service";
  const QString first = QString::fromUtf8(received.first());
  EXPECT_TRUE(
      first.startsWith("READY=1\nSTATUS=start-up failure, restarting in 120 s: cannot "
                       "connect to SQL Server 127.0.0.1 port 1"))
      << first.toStdString();
  EXPECT_EQ(watchdogs, 3) << QString::fromUtf8(received.join('|')).toStdString();
  // The box still waits out its two minutes.
  EXPECT_EQ(kiosk.state(), QProcess::Running);
  ::kill(pid_t(kiosk.processId()), SIGTERM);
  EXPECT_TRUE(kiosk.waitForFinished(10000));
}

}  // namespace
