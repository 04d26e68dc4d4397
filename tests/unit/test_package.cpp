// What the Debian packages install, checked from the build folder: the kiosk script hands systemd
// the terminal's own exit status (cage reports 0 whatever happened) and the site's compositor
// options, the service unit passes systemd-analyze, is hardened and restarts only after a
// failure, the example terminal.ini holds the defaults, the maintainer scripts follow the service
// with Debian's helpers, the programs carry Debian's hardening, and the .debs carry the programs
// (the demo tools apart) but neither a connection record nor the site's terminal.ini as a
// conffile, and lintian finds nothing. The upgrade in a throw-away Debian root and the service
// booted there are `make package-check [BOOT=1]` (scripts/package-check.sh,
// scripts/package-boot-check.sh), not part of the test suite.

#include <gtest/gtest.h>
#include <signal.h>

#include <iostream>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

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
  // cage runs its application (after its options and "--") and ends with 0 however the
  // application ended.
  ASSERT_TRUE(WriteScript(dir.filePath("cage"),
                          "while [ \"$1\" != -- ]; do shift; done\nshift\n\"$@\"\nexit 0\n"));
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

// systemctl stop reaches the kiosk script alone (KillMode=mixed): it hands the stop to the terminal
// and ends with the terminal's status once cage has ended with it. The terminal, not the script,
// answers the watchdog.
TEST(KioskSession, HandsAStopToTheTerminalAndEndsWithItsStatus) {
  QTemporaryDir dir;
  ASSERT_TRUE(WriteScript(dir.filePath("cage"),
                          "while [ \"$1\" != -- ]; do shift; done\nshift\n\"$@\"\nexit 0\n"));
  ASSERT_TRUE(WriteScript(dir.filePath("terminal"),
                          "trap 'echo stopped > \"$KT_MARK\"; exit 0' TERM\n"
                          "echo \"running ${WATCHDOG_PID:-none}\" > \"$KT_MARK\"\n"
                          "while :; do sleep 0.1; done\n"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KT_COMPOSITOR", dir.filePath("cage"));
  env.insert("KT_TERMINAL", dir.filePath("terminal"));
  env.insert("RUNTIME_DIRECTORY", dir.path());
  env.insert("KT_MARK", dir.filePath("mark"));
  env.insert("WATCHDOG_PID", "1");
  QProcess session;
  session.setProcessEnvironment(env);
  session.start(BuildDir() + "/packaging/kiosk-session", {"--kiosk"});
  ASSERT_TRUE(session.waitForStarted());
  auto mark = [&] {
    QFile f(dir.filePath("mark"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
  };
  for (int i = 0; i < 300 && mark().isEmpty(); ++i) QThread::msleep(20);
  EXPECT_EQ(mark(), "running none");
  ASSERT_EQ(::kill(pid_t(session.processId()), SIGTERM), 0);
  ASSERT_TRUE(session.waitForFinished(10000));
  EXPECT_EQ(session.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(session.exitCode(), 0) << session.readAllStandardError().toStdString();
  EXPECT_EQ(mark(), "stopped");
  EXPECT_TRUE(QDir(dir.path()).entryList({"terminal-*"}).isEmpty());
}

// The site's compositor options reach cage from the service's environment; a value cage would not
// know is named and left out, so a typo never keeps the terminal off the screen.
TEST(KioskSession, PassesTheSitesCompositorOptions) {
  QTemporaryDir dir;
  ASSERT_TRUE(
      WriteScript(dir.filePath("cage"),
                  "echo \"$*\" > \"$KT_ARGS\"\nwhile [ \"$1\" != -- ]; do shift; done\nshift\n"
                  "\"$@\"\n"));
  ASSERT_TRUE(
      WriteScript(dir.filePath("terminal"), "echo \"$XDG_RUNTIME_DIR\" > \"$KT_RUNTIME\"\n"));
  const struct {
    const char* rotate;
    const char* output;
    const char* vtSwitch;
    QString args;
    bool warned;
  } cases[] = {
      {nullptr, nullptr, nullptr, "-m extend -- /bin/sh -c", false},
      {"0", "extend", "no", "-m extend -- /bin/sh -c", false},
      {"90", "last", "yes", "-r -m last -s -- /bin/sh -c", false},
      {"180", "extend", "no", "-r -r -m extend -- /bin/sh -c", false},
      {"270", "last", "no", "-r -r -r -m last -- /bin/sh -c", false},
      {"45", "both", "maybe", "-m extend -- /bin/sh -c", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotate ? c.rotate : "(unset)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KT_COMPOSITOR", dir.filePath("cage"));
    env.insert("KT_TERMINAL", dir.filePath("terminal"));
    env.insert("RUNTIME_DIRECTORY", dir.path());
    env.insert("KT_ARGS", dir.filePath("args"));
    env.insert("KT_RUNTIME", dir.filePath("runtime"));
    for (const auto& [name, value] :
         {std::pair{"KT_CAGE_ROTATE", c.rotate}, std::pair{"KT_CAGE_OUTPUT", c.output},
          std::pair{"KT_CAGE_VT_SWITCH", c.vtSwitch}}) {
      if (value)
        env.insert(name, value);
      else
        env.remove(name);
    }
    const Ran ran = RunIn(BuildDir() + "/packaging/kiosk-session", {"--kiosk"}, env);
    EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
    QFile args(dir.filePath("args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QString line = QString::fromUtf8(args.readAll()).trimmed();
    EXPECT_TRUE(line.startsWith(c.args)) << line.toStdString();
    EXPECT_TRUE(line.endsWith(" " + dir.filePath("terminal") + " --kiosk")) << line.toStdString();
    EXPECT_EQ(!ran.err.isEmpty(), c.warned) << ran.err.toStdString();
    // The Wayland socket goes into the service's own runtime folder.
    QFile runtime(dir.filePath("runtime"));
    ASSERT_TRUE(runtime.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(runtime.readAll()).trimmed(), dir.path());
  }
}

TEST(ServiceUnit, PassesSystemdAnalyzeAndRestartsOnlyAfterAFailure) {
  QFile unit(BuildDir() + "/packaging/knit-terminal.service");
  ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(unit.readAll());
  QStringList lines = text.split('\n');
  for (const char* wanted :
       {"ExecStart=/usr/libexec/knit-terminal/kiosk-session --kiosk", "Restart=on-failure",
        "User=knit-terminal", "SupplementaryGroups=dialout", "TTYPath=/dev/tty1",
        "Conflicts=getty@tty1.service", "StandardError=journal", "WantedBy=graphical.target",
        "StateDirectory=knit-terminal", "ReadWritePaths=/run/lock", "Type=notify",
        "NotifyAccess=all", "WatchdogSec=60", "SyslogIdentifier=knit-terminal", "KillMode=mixed"})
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

  // Hardened to what a kiosk bears: systemd's own rating, 5.0 or lower ("OK" and better).
  const Ran security = RunIn(analyze, {"security", "--offline=true", copy});
  const QRegularExpressionMatch level =
      QRegularExpression("Overall exposure level for \\S+: (\\d+\\.\\d)").match(security.out);
  ASSERT_TRUE(level.hasMatch()) << security.out.toStdString() << security.err.toStdString();
  EXPECT_LE(level.captured(1).toDouble(), 5.0) << security.out.toStdString();
  // Nothing that hides the serial port, the GPU or the input devices from the compositor.
  for (const char* hiding : {"PrivateDevices=", "DevicePolicy=", "DeviceAllow=",
                             "MemoryDenyWriteExecute=", "ProtectClock="})
    EXPECT_FALSE(QRegularExpression(QString("^") + hiding, QRegularExpression::MultilineOption)
                     .match(text)
                     .hasMatch())
        << hiding;
}

// The maintainer scripts follow the service with Debian's helpers, as dh_installsystemd writes
// them: an upgrade restarts a running kiosk, removal stops it, purge takes its links away.
TEST(MaintainerScripts, FollowTheServiceWithDebiansHelpers) {
  auto read = [](const QString& name) {
    QFile f(BuildDir() + "/packaging/debian/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_TRUE(f.permissions() & QFile::ExeOwner) << name.toStdString();
    return QString::fromUtf8(f.readAll());
  };
  const QString postinst = read("postinst"), prerm = read("prerm"), postrm = read("postrm");
  for (const char* step :
       {"deb-systemd-helper update-state 'knit-terminal.service'",
        "deb-systemd-invoke $_dh_action 'knit-terminal.service'", "_dh_action=try-restart",
        "install -m 0640 -g knit-terminal /usr/share/knit-terminal/terminal.ini "
        "/etc/knit-terminal/terminal.ini"})
    EXPECT_TRUE(postinst.contains(step)) << step;
  // The package never enables the kiosk by itself (a PC without a record would loop on tty1):
  // only a unit the package enabled before is enabled again.
  EXPECT_TRUE(postinst.contains("if deb-systemd-helper debian-installed 'knit-terminal.service'"));
  EXPECT_TRUE(prerm.contains("deb-systemd-invoke stop 'knit-terminal.service'"));
  for (const char* step :
       {"deb-systemd-helper purge 'knit-terminal.service'",
        "deb-systemd-helper mask 'knit-terminal.service'",
        "rm -f /etc/systemd/system/graphical.target.wants/knit-terminal.service"})
    EXPECT_TRUE(postrm.contains(step)) << step;
  for (const QString& script : {postinst, prerm, postrm}) {
    const Ran syntax = RunIn("sh", {"-n", "-c", script});
    EXPECT_EQ(syntax.status, 0) << syntax.err.toStdString();
  }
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
  EXPECT_EQ(example.inquiryExportDir, defaults.inquiryExportDir);
  EXPECT_EQ(example.requireStable, defaults.requireStable);  // shown commented out
}

// What the packages ship is built with Debian's hardening flags: relocations read-only and bound at
// load time, position-independent, the stack protector, fortified C library calls. Checked on the
// build's programs (the packaged ones are the same, stripped of debugging information only).
TEST(Hardening, TheShippedProgramsCarryDebiansFlags) {
  const QString readelf = QStandardPaths::findExecutable("readelf");
  ASSERT_FALSE(readelf.isEmpty()) << "readelf (binutils) is missing";
  bool someFortifiedCall = false;
  for (const char* program : {"knit-terminal", "kxconf", "kt-demo-db", "kt-scale-sim"}) {
    SCOPED_TRACE(program);
    const QString path = BuildDir() + "/" + program;
    ASSERT_TRUE(QFile::exists(path));
    const QString dynamic = RunIn(readelf, {"--dynamic", "--wide", path}).out;
    EXPECT_TRUE(dynamic.contains(QRegularExpression("\\(FLAGS\\)\\s+BIND_NOW")))
        << dynamic.toStdString();
    for (const char* flag : {"NOW", "PIE"}) {
      EXPECT_TRUE(dynamic.contains(
          QRegularExpression(QString("\\(FLAGS_1\\)\\s+Flags:[^\\n]*\\b%1\\b").arg(flag))))
          << flag << "\n"
          << dynamic.toStdString();
    }
    EXPECT_TRUE(RunIn(readelf, {"--segments", "--wide", path}).out.contains("GNU_RELRO"));
    const QString symbols = RunIn(readelf, {"--dyn-syms", "--wide", path}).out;
    EXPECT_TRUE(symbols.contains("__stack_chk_fail"));
    someFortifiedCall |= symbols.contains(QRegularExpression("\\b__\\w+_chk@"));
  }
  // A fortified call stays in a program only where the bound is known at run time alone (the
  // tools' printf family). Where the compiler proves the bound (the terminal's reads into arrays
  // of known size) or cannot know it (a read into a QByteArray's buffer), the plain function is
  // called. So the programs are checked for at least one fortified call, and every shipped
  // source for the flags it was compiled with. Fortified calls need optimisation: a Debug build
  // goes without.
  const bool fortified = qEnvironmentVariable("KT_BUILD_TYPE") != "Debug";
  if (fortified) {
    EXPECT_TRUE(someFortifiedCall);
  }
  QFile commands(BuildDir() + "/compile_commands.json");
  ASSERT_TRUE(commands.open(QIODevice::ReadOnly));
  const QJsonArray entries = QJsonDocument::fromJson(commands.readAll()).array();
  const QRegularExpression shipped(
      "-o CMakeFiles/(kt_core|kt_gui|knit-terminal|kxconf|kt-demo-db|kt-scale-sim)\\.dir/");
  QStringList wanted = {"-fstack-protector-strong", "-Wformat", "-Werror=format-security"};
#if defined(__x86_64__)
  wanted << "-fcf-protection";
#endif
  if (fortified) wanted << "-D_FORTIFY_SOURCE=";
  int sources = 0;
  for (const QJsonValue& entry : entries) {
    const QString command = entry.toObject().value("command").toString();
    if (!command.contains(shipped)) continue;
    ++sources;
    for (const QString& flag : wanted)
      EXPECT_TRUE(command.contains(" " + flag))
          << flag.toStdString() << " not in " << command.toStdString();
  }
  EXPECT_GT(sources, 0);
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
  const QString demo = dir.filePath("knit-terminal-demo_" + kt::ProgramVersion() + "_amd64.deb");
  ASSERT_TRUE(QFile::exists(deb)) << QDir(dir.path()).entryList().join(' ').toStdString();
  ASSERT_TRUE(QFile::exists(demo)) << QDir(dir.path()).entryList().join(' ').toStdString();

  const QString depends = RunIn("dpkg-deb", {"-f", deb, "Depends"}).out;
  for (const char* package :
       {"libqt6widgets6", "libqt6sql6-odbc", "libqt6sql6-sqlite", "libqt6serialport6",
        "libqt6printsupport6", "libzint", "unixodbc", "tdsodbc", "fonts-nanum",
        "qt6-translations-l10n", "cage", "xwayland", "init-system-helpers"})
    EXPECT_TRUE(depends.contains(QLatin1String(package)))
        << package << " missing from " << depends.toStdString();

  QTemporaryDir control;
  ASSERT_EQ(RunIn("dpkg-deb", {"-e", deb, control.path()}).status, 0);
  QFile conffiles(control.filePath("conffiles"));
  ASSERT_TRUE(conffiles.open(QIODevice::ReadOnly));
  // The site's terminal.ini is not among them: dpkg must never ask about it.
  EXPECT_EQ(QString::fromUtf8(conffiles.readAll()),
            "/etc/pam.d/knit-terminal\n/etc/xdg/autostart/knit-terminal.desktop\n");
  for (const char* script : {"postinst", "prerm", "postrm"})
    EXPECT_TRUE(QFile::exists(control.filePath(script))) << script;

  const QString files = RunIn("dpkg-deb", {"-c", deb}).out;
  for (const char* path :
       {"./usr/bin/knit-terminal", "./usr/bin/kxconf", "./usr/libexec/knit-terminal/kiosk-session",
        "./lib/systemd/system/knit-terminal.service", "./usr/share/knit-terminal/terminal.ini",
        "./usr/share/knit-terminal/70-knit-scale.rules", "./usr/share/doc/knit-terminal/copyright",
        "./usr/share/man/man1/knit-terminal.1.gz"})
    EXPECT_TRUE(files.contains(QLatin1String(path))) << path;
  for (const char* absent : {"KXCONF_VUVU", "./etc/knit-terminal/", "kt-demo-db", "kt-scale-sim"})
    EXPECT_FALSE(files.contains(QLatin1String(absent))) << absent << "\n" << files.toStdString();
  const QString demoFiles = RunIn("dpkg-deb", {"-c", demo}).out;
  for (const char* path :
       {"./usr/bin/kt-demo-db", "./usr/bin/kt-scale-sim", "./usr/share/man/man1/kt-demo-db.1.gz",
        "./usr/share/doc/knit-terminal-demo/copyright"})
    EXPECT_TRUE(demoFiles.contains(QLatin1String(path))) << path;

  const QString lintian = QStandardPaths::findExecutable("lintian");
  if (lintian.isEmpty()) {
    std::cout << "lintian is not installed (make package installs it): package not linted\n";
    return;
  }
  for (const QString& package : {deb, demo}) {
    // With its notes shown: lintian reports missing hardening only as a note. Not its
    // hardening-no-fortify-functions, which it gives whenever a program calls the plain read(2),
    // also where the compiler proved the bound (see above).
    const Ran lint = RunIn(lintian, {"--fail-on", "error,warning", "--display-info", package});
    EXPECT_EQ(lint.status, 0) << lint.out.toStdString() << lint.err.toStdString();
    EXPECT_FALSE(
        lint.out.contains(QRegularExpression("^[EW]: ", QRegularExpression::MultilineOption)))
        << lint.out.toStdString();
    EXPECT_FALSE(lint.out.contains(QRegularExpression(": hardening-no-(relro|bindnow|pie)\\b")))
        << lint.out.toStdString();
  }
}

}  // namespace
