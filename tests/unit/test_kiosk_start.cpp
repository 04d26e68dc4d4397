// The program under the kiosk service: with the server down at start, `knit-terminal --kiosk`
// ends by itself with status 1 after [terminal] kiosk_retry_s, so that systemd starts it again;
// without --kiosk the failure box waits for a touch.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "config/ConfigWriter.h"

namespace {

TEST(KioskStart, ServerDownEndsWithStatusOneAfterTheRetryDelay) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A server that refuses at once: nothing listens on port 1.
  ASSERT_TRUE(kt::WriteConfigRecord(dir.path(), {"127.0.0.1,1", "knit", "pw", "PLANTDB"}));
  QFile ini(dir.filePath("terminal.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[terminal]\nkiosk_retry_s=2\n");
  ini.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KT_CONFIG_DIR", dir.path());
  env.insert("KT_LOCK_FILE", dir.filePath("terminal.lock"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  const QString program = qEnvironmentVariable("KT_BUILD_DIR") + "/knit-terminal";

  QProcess kiosk;
  kiosk.setProcessEnvironment(env);
  QElapsedTimer clock;
  clock.start();
  kiosk.start(program, {"--kiosk"});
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
  attended.setProcessEnvironment(env);
  attended.start(program, {});
  ASSERT_TRUE(attended.waitForStarted());
  EXPECT_FALSE(attended.waitForFinished(4000));
  attended.kill();
  attended.waitForFinished(5000);
}

}  // namespace
