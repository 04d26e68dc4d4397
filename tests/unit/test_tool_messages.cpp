// What the tools say when they are asked for help or used wrongly, as plant IT meets them: the
// right stream, the right exit code, and a message that names what is wrong.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/EventWait.h"

namespace {

// Joins the tool name onto KT_BUILD_DIR with a slash, so every Built() path depends on that
// variable being set to the build output folder.
QString Built(const char* tool) {
  return qEnvironmentVariable("KT_BUILD_DIR") + QLatin1Char('/') + QLatin1String(tool);
}
// Scripts are run from the source tree, under its scripts folder, because they are not copied into
// the build.
QString Script(const char* name) {
  return qEnvironmentVariable("KT_SOURCE_DIR") + QStringLiteral("/scripts/") + QLatin1String(name);
}

// code stays -1 when the tool did not start, did not finish in time or ended abnormally, and err
// then holds the reason, so a failed run never matches an expected exit code.
struct ToolRun {
  int code = -1;
  QString out, err;
};

// Runs program with the current environment minus the names in unset, writes input to its stdin
// and collects both streams. It waits at most 10 s for the start and 30 s for the exit.
ToolRun Start(const QString& program, const QStringList& args, const QByteArray& input,
              const QStringList& unset) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& name : unset) env.remove(name);
  p.setProcessEnvironment(env);
  p.start(program, args);
  ToolRun r;
  // A missing binary lands here. The returned code of -1 makes the caller's exit-code check fail
  // and print this reason.
  if (!p.waitForStarted(10000)) {
    r.err = QStringLiteral("did not start: ") + p.errorString();
    return r;
  }
  p.write(input);
  // Closing stdin gives the tool end of input, so a tool that reads a line, like kxconf write
  // reading its password, does not wait for more.
  p.closeWriteChannel();
  if (!p.waitForFinished(30000)) {
    // The process is killed and reaped before returning, so it does not outlive the test.
    p.kill();
    p.waitForFinished();
    r.err = QStringLiteral("did not finish");
    return r;
  }
  // An abnormal exit reports -1, not the exit code, so a crash never passes for an expected 0, 1
  // or 2.
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

TEST(ToolMessages, HelpAndWrongUse) {
  kt::test::EnsureCoreApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath(QStringLiteral("a-folder"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString corrupt = dir.filePath(QStringLiteral("corrupt"));
  ASSERT_TRUE(QDir().mkpath(corrupt));
  {
    QFile f(corrupt + QStringLiteral("/KXCONF_VUVU.DAT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray junk;
    // The same 160 bytes on every run, written where kxconf looks under --dir, so "show" meets a
    // record it cannot read.
    for (int i = 0; i < 160; ++i) junk.append(static_cast<char>((i * 37 + 5) % 256));
    f.write(junk);
  }
  // No folder can be created under /proc, so the tool cannot open this path, and its message must
  // name it.
  const QString unopenable = QStringLiteral("/proc/kt-no-such-folder/plant.db");

  struct Case {
    const char* what;
    QString program;
    QStringList args;
    QByteArray input;
    int code;
    QStringList outHolds, errHolds, errLacks;
    // Each name here is removed from the tool's environment before it starts.
    QStringList unset = {};  // environment variables taken away
  };
  // With all three removed, knit-terminal finds no display to open and must explain which settings
  // to use instead.
  const QStringList noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  const Case cases[] = {
      {"demo-db help on stdout",
       Built("kt-demo-db"),
       {"--help"},
       {},
       0,
       {"usage: kt-demo-db PATH", "--force", "--large"},
       {},
       {}},
      {"demo-db unknown option named",
       Built("kt-demo-db"),
       {"x.db", "--frce"},
       {},
       2,
       {},
       {"unknown option --frce", "usage:"},
       {}},
      {"demo-db folder as PATH with --force",
       Built("kt-demo-db"),
       {folder, "--force"},
       {},
       1,
       {},
       {folder, "is a folder"},
       {"use --force"}},
      {"demo-db unopenable PATH named",
       Built("kt-demo-db"),
       {unopenable},
       {},
       1,
       {},
       {unopenable},
       {"use --force"}},
      {"kxconf show on a damaged record",
       Built("kxconf"),
       {"show", "--dir", corrupt},
       {},
       1,
       {},
       {"does not read as a connection record", corrupt},
       {"server:"}},
      {"kxconf write with an empty password",
       Built("kxconf"),
       {"write", "--server", "sql1", "--user", "knit", "--database", "PLANT", "--dir",
        dir.filePath("w")},
       "\n",
       0,
       {"wrote"},
       {"warning: the password is empty"},
       {}},
      {"scale-sim help explains raw and its escapes",
       Built("kt-scale-sim"),
       {"--help"},
       {},
       0,
       {"without a line end", "\\xHH", "\\r", "--hold-ms", "--format", "--cr-only"},
       {},
       {}},
      {"scale-sim names the list item",
       Built("kt-scale-sim"),
       {"--weights", "12.35,abc"},
       {},
       2,
       {},
       {"item 2", "\"abc\""},
       {"line"}},
      {"fuzz script wants seconds",
       Script("fuzz-scale.sh"),
       {"abc"},
       {},
       2,
       {},
       {"whole number of seconds", "'abc'"},
       {}},
      {"fuzz script refuses 0 (libFuzzer: no limit)",
       Script("fuzz-scale.sh"),
       {"0"},
       {},
       2,
       {},
       {"whole number of seconds"},
       {}},
      {"terminal without a display says what to do",
       Built("knit-terminal"),
       {},
       {},
       1,
       {},
       {"knit-terminal: no display", "QT_QPA_PLATFORM", "eglfs", "vnc"},
       {},
       noDisplay},
  };
  for (const Case& c : cases) {
    // Each failure below is labelled with the case's what text.
    SCOPED_TRACE(c.what);
    const ToolRun r = Start(c.program, c.args, c.input, c.unset);
    // stderr is printed on a wrong exit code, so a "did not start" reason shows there.
    EXPECT_EQ(r.code, c.code) << r.err.toStdString();
    for (const QString& s : c.outHolds)
      EXPECT_TRUE(r.out.contains(s)) << "stdout lacks " << s.toStdString() << ":\n"
                                     << r.out.toStdString();
    for (const QString& s : c.errHolds)
      EXPECT_TRUE(r.err.contains(s)) << "stderr lacks " << s.toStdString() << ":\n"
                                     << r.err.toStdString();
    // errLacks is checked on stdout too: the text must appear in neither stream.
    for (const QString& s : c.errLacks)
      EXPECT_FALSE(r.err.contains(s) || r.out.contains(s)) << s.toStdString();
  }
}

}  // namespace
