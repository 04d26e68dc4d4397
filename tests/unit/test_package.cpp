// What the Debian package installs, checked from the build folder: the kiosk script hands systemd
// the terminal's own exit status (cage reports 0 whatever happened), the service unit passes
// systemd-analyze and restarts only after a failure, the example terminal.ini holds the
// defaults, and the .deb carries the programs and conffiles but never a connection record.

#include <gtest/gtest.h>

#include <iostream>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "base/ProgramInfo.h"
#include "config/SiteSettings.h"
#include "support/QStringPrinter.h"

namespace {

QString BuildDir() { return qEnvironmentVariable("KT_BUILD_DIR"); }
QString SourceDir() { return qEnvironmentVariable("KT_SOURCE_DIR"); }

struct Ran {
  int status = -1;
  QString out, err;
};

Ran RunIn(const QString& program, const QStringList& args,
          const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
          int timeoutMs = 120000) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForFinished(timeoutMs)) return {};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

bool WriteScript(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write("#!/bin/sh\n" + text) > 0 &&
         f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(KioskSession, EndsWithTheTerminalsOwnStatus) {
  QTemporaryDir dir;
  // cage runs its application and ends with 0 however the application ended.
  ASSERT_TRUE(WriteScript(dir.filePath("cage"), "[ \"$1\" = -- ] && shift\n\"$@\"\nexit 0\n"));
  ASSERT_TRUE(WriteScript(dir.filePath("cage-broken"), "exit 1\n"));
  const struct {
    const char* what;
    const char* compositor;
    QByteArray terminal;
    int status;
  } cases[] = {
      {"exit panel: clean stop", "cage", "exit 0\n", 0},
      {"failed start", "cage", "exit 1\n", 1},
      {"crash", "cage", "kill -SEGV $$\n", 128 + 11},
      {"killed", "cage", "kill -KILL $$\n", 128 + 9},
      {"compositor fails to start", "cage-broken", "exit 0\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteScript(dir.filePath("terminal"), c.terminal));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KT_COMPOSITOR", dir.filePath(c.compositor));
    env.insert("KT_TERMINAL", dir.filePath("terminal"));
    env.insert("RUNTIME_DIRECTORY", dir.path());
    EXPECT_EQ(RunIn(BuildDir() + "/packaging/kiosk-session", {}, env).status, c.status);
    // The status file goes with the session.
    EXPECT_TRUE(QDir(dir.path()).entryList({"terminal-status.*"}).isEmpty());
  }
}

TEST(ServiceUnit, PassesSystemdAnalyzeAndRestartsOnlyAfterAFailure) {
  QFile unit(BuildDir() + "/packaging/knit-terminal.service");
  ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(unit.readAll());
  QStringList lines = text.split('\n');
  for (const char* wanted :
       {"ExecStart=/usr/libexec/knit-terminal/kiosk-session", "Restart=on-failure",
        "User=knit-terminal", "SupplementaryGroups=dialout", "TTYPath=/dev/tty1",
        "Conflicts=getty@tty1.service", "StandardError=journal", "WantedBy=graphical.target"})
    EXPECT_TRUE(lines.contains(QLatin1String(wanted))) << wanted;
  EXPECT_TRUE(text.contains("XDG_SEAT=seat0"));

  const QString analyze = QStandardPaths::findExecutable("systemd-analyze");
  if (analyze.isEmpty())
    GTEST_SKIP() << "systemd-analyze is not installed (Debian package systemd): unit not verified";
  // Verified as installed, with the kiosk script where the unit expects it: here, the build's copy.
  QTemporaryDir dir;
  const QString copy = dir.filePath("knit-terminal.service");
  QString local = text;
  local.replace("ExecStart=/usr/libexec/knit-terminal/kiosk-session",
                "ExecStart=" + BuildDir() + "/packaging/kiosk-session");
  QFile out(copy);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(local.toUtf8());
  out.close();
  const Ran verify = RunIn(analyze, {"verify", "--man=no", copy});
  EXPECT_EQ(verify.status, 0) << verify.err.toStdString();
  // Unknown keys and bad values are only warned about: a clean unit says nothing at all.
  EXPECT_EQ(verify.out + verify.err, QString());
}

TEST(ExampleSettings, HoldTheDefaults) {
  const kt::Result<kt::SiteSettings> read =
      kt::SiteSettings::ReadFrom(SourceDir() + "/packaging/terminal.ini");
  ASSERT_TRUE(read.ok()) << read.error().toStdString();
  const kt::SiteSettings& example = read.value();
  const kt::SiteSettings defaults;
  EXPECT_EQ(example.scalePort, defaults.scalePort);
  EXPECT_EQ(example.printerName, defaults.printerName);
  EXPECT_EQ(example.printerPdfDir, defaults.printerPdfDir);
  EXPECT_EQ(example.exitCode, defaults.exitCode);
  EXPECT_EQ(example.localIp, defaults.localIp);
  EXPECT_EQ(example.closeIpMin, defaults.closeIpMin);
  EXPECT_EQ(example.requireStable, defaults.requireStable);  // shown commented out
}

TEST(DebianPackage, HoldsProgramsAndConffilesButNoConnectionRecord) {
  const QString cpack = QStandardPaths::findExecutable("cpack");
  ASSERT_FALSE(cpack.isEmpty());
  QTemporaryDir dir;
  QProcess build;
  build.setWorkingDirectory(BuildDir());
  build.start(cpack, {"-G", "DEB", "-B", dir.path()});
  ASSERT_TRUE(build.waitForFinished(600000));
  ASSERT_EQ(build.exitCode(), 0) << build.readAll().toStdString();
  const QString deb = dir.filePath("knit-terminal_" + kt::ProgramVersion() + "_amd64.deb");
  ASSERT_TRUE(QFile::exists(deb)) << QDir(dir.path()).entryList().join(' ').toStdString();

  const QString depends = RunIn("dpkg-deb", {"-f", deb, "Depends"}).out;
  for (const char* package :
       {"libqt6widgets6", "libqt6sql6-odbc", "libqt6sql6-sqlite", "libqt6serialport6",
        "libqt6printsupport6", "libzint", "unixodbc", "tdsodbc", "fonts-nanum",
        "qt6-translations-l10n", "cage", "xwayland"})
    EXPECT_TRUE(depends.contains(QLatin1String(package)))
        << package << " missing from " << depends.toStdString();

  QTemporaryDir control;
  ASSERT_EQ(RunIn("dpkg-deb", {"-e", deb, control.path()}).status, 0);
  QFile conffiles(control.filePath("conffiles"));
  ASSERT_TRUE(conffiles.open(QIODevice::ReadOnly));
  EXPECT_EQ(
      QString::fromUtf8(conffiles.readAll()),
      "/etc/knit-terminal/terminal.ini\n/etc/pam.d/knit-terminal\n/etc/xdg/autostart/knit-terminal.desktop\n");

  const QString files = RunIn("dpkg-deb", {"-c", deb}).out;
  for (const char* path :
       {"./usr/bin/knit-terminal", "./usr/bin/kxconf", "./usr/bin/kt-demo-db",
        "./usr/bin/kt-scale-sim", "./usr/libexec/knit-terminal/kiosk-session",
        "./lib/systemd/system/knit-terminal.service", "./etc/knit-terminal/terminal.ini",
        "./usr/share/doc/knit-terminal/copyright", "./usr/share/man/man1/knit-terminal.1.gz"})
    EXPECT_TRUE(files.contains(QLatin1String(path))) << path;
  EXPECT_FALSE(files.contains("KXCONF_VUVU")) << files.toStdString();

  const QString lintian = QStandardPaths::findExecutable("lintian");
  if (lintian.isEmpty()) {
    std::cout << "lintian is not installed (make package installs it): package not linted\n";
    return;
  }
  const Ran lint = RunIn(lintian, {"--fail-on", "error", deb});
  EXPECT_EQ(lint.status, 0) << lint.out.toStdString() << lint.err.toStdString();
  EXPECT_FALSE(lint.out.contains(QRegularExpression("^E: ", QRegularExpression::MultilineOption)))
      << lint.out.toStdString();
}

}  // namespace
