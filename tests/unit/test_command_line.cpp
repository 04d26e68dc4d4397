// Every program of the package answers --version with the one project version and --help with
// its usage, without a display and without touching a configuration.

#include <gtest/gtest.h>

#include <QProcess>

#include "base/ProgramInfo.h"

namespace {

TEST(CommandLine, EveryProgramTellsItsVersionAndHelp) {
  for (const char* name :
       {"knit-terminal", "kxconf", "kt-demo-db", "kt-scale-sim", "kt-bake-home-picture"}) {
    SCOPED_TRACE(name);
    const QString program =
        qEnvironmentVariable("KT_BUILD_DIR") + QLatin1Char('/') + QLatin1String(name);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("KT_CONFIG_DIR"), QStringLiteral("/nonexistent"));
    // As under `sudo -u` or ssh without a login session: no runtime folder named.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    for (const char* option : {"--version", "-v", "--help"}) {
      QProcess p;
      p.setProcessEnvironment(env);
      p.start(program, {QLatin1String(option)});
      ASSERT_TRUE(p.waitForFinished(30000));
      const QString out = QString::fromUtf8(p.readAllStandardOutput());
      EXPECT_EQ(p.exitCode(), 0) << option << ": " << out.toStdString();
      // Nothing on standard error: a warning on every run reads like a fault.
      EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), QString()) << option;
      if (QLatin1String(option) == QLatin1String("--help"))
        EXPECT_TRUE(out.contains("--version") && out.contains("--help")) << out.toStdString();
      else
        EXPECT_EQ(
            out, QLatin1String(name) + QLatin1Char(' ') + kt::ProgramVersion() + QLatin1Char('\n'));
    }
  }
}

}  // namespace
