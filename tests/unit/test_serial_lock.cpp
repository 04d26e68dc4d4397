// The scale port's lock file: when it stands in the way, the message names the file, its holder
// and what to do; a site check that is interrupted leaves no lock behind (run as root, such a
// lock kept the kiosk user off the scale until a reboot).

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include "scale/ScaleLink.h"
#include "scale/SerialLock.h"
#include "support/EventWait.h"
#include "support/Pty.h"
#include "support/QStringPrinter.h"

namespace {

using namespace kt;

TEST(SerialLock, FileIsNamedAfterTheDevice) {
  // /var/lock is a link to /run/lock on Debian; the message names the real place.
  const QString folder = QFile::exists("/run/lock") ? "/run/lock" : "/var/lock";
  if (::access("/var/lock", W_OK) != 0) GTEST_SKIP() << "this user cannot write /var/lock";
  EXPECT_EQ(SerialLockFilePath("/dev/ttyUSB0"), folder + "/LCK..ttyUSB0");
  EXPECT_EQ(SerialLockFilePath("/dev/pts/3"), folder + "/LCK..pts_3");
}

TEST(SerialLock, AdviceNamesTheFileTheHolderAndTheWayOut) {
  const QString lock = "/run/lock/LCK..ttyUSB0";
  const struct {
    const char* what;
    SerialLockHolder holder;
    QStringList holds;
  } cases[] = {
      {"another program holds the port",
       {4242, "knit-terminal", "knit-terminal", true},
       {lock, "process 4242 (knit-terminal) of user knit-terminal", "is running",
        "systemctl stop knit-terminal"}},
      {"an interrupted check of root's",
       {777, "knit-terminal", "root", false},
       {"stale lock file " + lock, "process 777 (knit-terminal) of user root", "no longer runs",
        "sudo rm " + lock, "as the kiosk user"}},
      {"an unreadable lock file",
       {0, "", "root", false},
       {"stale lock file", "a program of user root"}},
  };
  for (const auto& c : cases) {
    const QString advice = SerialLockAdvice(lock, c.holder);
    for (const QString& part : c.holds)
      EXPECT_TRUE(advice.contains(part)) << c.what << ": " << advice.toStdString();
  }
}

// The terminal's own message when another program holds the scale's port.
TEST(SerialLock, OpenFailureNamesTheHoldersLockFile) {
  test::EnsureCoreApplication();
  test::Pty scale;
  ASSERT_TRUE(scale.ok());
  const QString lockPath = SerialLockFilePath(scale.slavePath());
  QLockFile held(lockPath);
  ASSERT_TRUE(held.tryLock(0)) << lockPath.toStdString();
  ScaleLink link(scale.slavePath());
  ASSERT_FALSE(link.Rs232Conn());
  EXPECT_TRUE(link.OpenError().startsWith("Permission error while locking the device; "))
      << link.OpenError().toStdString();
  EXPECT_TRUE(link.OpenError().contains(lockPath)) << link.OpenError().toStdString();
  EXPECT_TRUE(link.OpenError().contains(QString("process %1").arg(::getpid())))
      << link.OpenError().toStdString();

  held.unlock();
  EXPECT_TRUE(link.Rs232Conn()) << link.OpenError().toStdString();
}

// Ctrl+C during the scale's wait: the check ends as interrupted and its lock file is gone.
TEST(SerialLock, InterruptedCheckLeavesNoLock) {
  test::EnsureCoreApplication();
  test::Pty silentScale;  // plugged in, sends nothing: the check waits five seconds
  ASSERT_TRUE(silentScale.ok());
  const QString lockPath = SerialLockFilePath(silentScale.slavePath());
  QTemporaryDir config;
  QFile ini(config.filePath("terminal.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[scale]\nport=" + silentScale.slavePath().toUtf8() + "\n");
  ini.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KT_CONFIG_DIR", config.path());

  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    QProcess check;
    check.setProcessEnvironment(env);
    check.start(qEnvironmentVariable("KT_BUILD_DIR") + "/knit-terminal", {"--check"});
    ASSERT_TRUE(check.waitForStarted());
    // Holding the port: the lock file names the check's process.
    ASSERT_TRUE(test::WaitFor([&] { return QFileInfo(lockPath).size() > 0; }, 30000))
        << "the check never took the port";
    ::kill(pid_t(check.processId()), signal);
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitStatus(), QProcess::CrashExit);  // ended by the signal, as before
    EXPECT_FALSE(QFile::exists(lockPath));
    QFile::remove(lockPath);  // never leave one behind for the next test either
    // Run as root, the check says whose check it should be.
    if (::geteuid() == 0) {
      EXPECT_TRUE(QString::fromUtf8(check.readAllStandardOutput())
                      .contains("warning: run as root; run it as the kiosk user"));
    }
  }
}

}  // namespace
