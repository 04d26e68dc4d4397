// The terminal's status as the service and the monitoring see it: the status line, the metrics
// file (checked by Prometheus' own promtool), how often that file is written, and the journal's
// word on a scale that falls silent.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include <sys/stat.h>

#include "app/WindowScale.h"
#include "support/LogCapture.h"
#include "terminal/MetricsFileCheck.h"
#include "terminal/ScaleSilenceWatch.h"
#include "terminal/StatusMetrics.h"
#include "terminal/TerminalStatus.h"

namespace kt {
namespace {

const QDateTime kTen(QDate(2024, 3, 1), QTime(10, 0));

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(TerminalStatus, ScaleStateFromWhatTheIndicatorKnows) {
  using S = ReadingStability;
  const struct {
    bool connected;
    std::optional<S> last;
    qint64 ms;
    ScaleState state;
  } cases[] = {
      {false, S::Stable, 0, ScaleState::Disconnected},
      {true, std::nullopt, 100, ScaleState::Silent},  // opened, nothing heard yet
      {true, S::Stable, 500, ScaleState::Stable},
      {true, S::Moving, 500, ScaleState::Moving},
      {true, S::Unknown, 500, ScaleState::Stable},  // a scale without a mark: booked as settled
      {true, S::Stable, 3001, ScaleState::Silent},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScaleStateFor(c.connected, c.last, c.ms), c.state)
        << c.connected << " " << c.ms << " " << ScaleStateName(c.state).toStdString();
}

TEST(TerminalStatus, OneLineForSystemctlAndChangesOnlyWhenSomethingChanged) {
  TerminalStatus status;
  int changes = 0;
  QObject::connect(&status, &TerminalStatus::changed, [&] { ++changes; });
  EXPECT_EQ(StatusLine(status).toStdString(),
            "database online, rolls waiting 0, labels to replace 0, scale not connected, "
            "no roll saved yet");
  status.SetDatabase(false, 1, 0);
  status.SetDatabase(false, 1, 0);
  status.SetScale(ScaleState::Stable, kTen);
  status.SetScale(ScaleState::Stable, kTen.addSecs(1));  // heard again: no change
  status.NoteRollSaved("A-03-24030105", kTen.addSecs(31));
  status.NoteLabelOutcome(0);  // printed: nothing to count
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(StatusLine(status).toStdString(),
            "database offline, rolls waiting 1, labels to replace 0, scale stable, last roll "
            "A-03-24030105 at 2024-03-01 10:00:31");
  // A lost journal's rolls still to be booked are named while there are any.
  status.SetRollsNotKept(2);
  status.SetRollsNotKept(2);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(StatusLine(status).toStdString(),
            "database offline, rolls waiting 1, rolls not kept 2, labels to replace 0, scale "
            "stable, last roll A-03-24030105 at 2024-03-01 10:00:31");
  status.SetRollsNotKept(0);
  EXPECT_FALSE(StatusLine(status).contains("not kept"));
}

TEST(StatusMetrics, TheFileIsValidPrometheusTextAndSaysTheState) {
  TerminalStatus status;
  status.SetDatabase(false, 2, 1);
  status.SetScale(ScaleState::Moving, kTen);
  status.NoteRollSaved("A-03-24030105", kTen);
  status.NoteSaveFailed();
  status.SetRollsNotKept(3);
  status.NoteLabelOutcome(484);
  status.NoteLabelOutcome(0);
  status.NoteLabelOutcome(482);
  // A label value that needs escaping stays one label.
  const QString text = MetricsText(status, {"10.0.0.7 \"line\" 7", 1709254800, "1.4.0\\rc \"x\""});
  QTemporaryDir dir;
  const QString path = dir.filePath("knit-terminal.prom");
  ASSERT_TRUE(WriteFileAtomically(path, text.toUtf8()).ok());

  QProcess promtool;
  promtool.setStandardInputFile(path);
  promtool.start("promtool", {"check", "metrics"});
  ASSERT_TRUE(promtool.waitForStarted(10000)) << "promtool (Debian package prometheus) is missing";
  ASSERT_TRUE(promtool.waitForFinished(30000));
  EXPECT_EQ(promtool.exitCode(), 0) << promtool.readAll().toStdString() << text.toStdString();
  EXPECT_EQ(promtool.readAllStandardOutput() + promtool.readAllStandardError(), "")
      << text.toStdString();

  const QString ip = "local_ip=\"10.0.0.7 \\\"line\\\" 7\"";
  for (const QString& sample :
       {"knit_terminal_up{" + ip + "} 1", "knit_terminal_database_online{" + ip + "} 0",
        "knit_terminal_rolls_waiting{" + ip + "} 2",
        "knit_terminal_labels_to_replace{" + ip + "} 1",
        "knit_terminal_scale_state{" + ip + ",state=\"moving\"} 1",
        "knit_terminal_scale_state{" + ip + ",state=\"stable\"} 0",
        "knit_terminal_rolls_saved_total{" + ip + "} 1",
        "knit_terminal_save_failures_total{" + ip + "} 1",
        "knit_terminal_last_save_timestamp_seconds{" + ip + "} " +
            QString::number(kTen.toSecsSinceEpoch()),
        "knit_terminal_start_time_seconds{" + ip + "} 1709254800",
        "knit_terminal_build_info{" + ip + ",version=\"1.4.0\\\\rc \\\"x\\\"\"} 1",
        "knit_terminal_rolls_not_kept{" + ip + "} 3",
        "knit_terminal_label_failures_total{" + ip + "} 2"})
    EXPECT_TRUE(text.contains(sample + "\n")) << sample.toStdString() << "\n" << text.toStdString();
}

TEST(StatusMetrics, WrittenOnChangeAtMostOncePerIntervalAndUpZeroWhenStopped) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("kt.prom");
  TerminalStatus status;
  MetricsFile file(path, status, {"10.0.0.7", 1, "1.0"}, 1500);
  EXPECT_TRUE(ReadAll(path).contains("knit_terminal_rolls_waiting{local_ip=\"10.0.0.7\"} 0"));

  status.SetDatabase(false, 1, 0);
  file.Changed();
  status.SetDatabase(false, 2, 0);
  file.Changed();
  // Inside the interval the file still says what it said.
  EXPECT_TRUE(ReadAll(path).contains("rolls_waiting{local_ip=\"10.0.0.7\"} 0"));
  QElapsedTimer waited;
  waited.start();
  while (!ReadAll(path).contains("rolls_waiting{local_ip=\"10.0.0.7\"} 2") &&
         waited.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  EXPECT_TRUE(ReadAll(path).contains("rolls_waiting{local_ip=\"10.0.0.7\"} 2"));
  EXPECT_GE(waited.elapsed(), 1000);  // not before the interval
  // No file beside it is left behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kt.prom"});

  file.WriteStopped();
  EXPECT_TRUE(ReadAll(path).contains("knit_terminal_up{local_ip=\"10.0.0.7\"} 0"));

  // A folder that cannot be written: one warning, not one per write.
  test::LogCapture log;
  MetricsFile nowhere("/nonexistent/kt.prom", status, {"10.0.0.7", 1, "1.0"}, 0);
  nowhere.Changed();
  nowhere.Changed();
  ASSERT_EQ(log.Lines("kt.terminal").size(), 1);
  EXPECT_TRUE(log.Lines("kt.terminal")[0].startsWith("metrics write failed reason="));
}

// Nothing changes on an idle terminal, and still its file is written again every heartbeat: the
// file's age tells idle from gone. Driven by the event loop, not by a stopwatch: the file is
// taken away and must come back while the state stands still.
TEST(StatusMetrics, AnIdleTerminalsFileIsWrittenAgainEveryHeartbeatUntilItStops) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("kt.prom");
  TerminalStatus status;
  {
    // As the terminal makes it: the next write is due within 15 s of the last one.
    MetricsFile terminal(dir.filePath("terminal.prom"), status, {"10.0.0.7", 1, "1.0"});
    EXPECT_GT(terminal.NextHeartbeatMs(), 0);
    EXPECT_LE(terminal.NextHeartbeatMs(), 15000);
  }
  MetricsFile file(path, status, {"10.0.0.7", 1709254800, "1.0"}, 10000, 50);
  const QString first = ReadAll(path);
  ASSERT_TRUE(first.contains("knit_terminal_start_time_seconds{local_ip=\"10.0.0.7\"} 1709254800"));
  for (int beat = 0; beat < 3; ++beat) {
    ASSERT_TRUE(QFile::remove(path));
    int spins = 0;
    while (!QFile::exists(path) && ++spins < 2000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    ASSERT_TRUE(QFile::exists(path)) << "beat " << beat;
    EXPECT_EQ(ReadAll(path), first);  // the same state, the same start time
  }

  // Stopped: the last file says so, and nothing writes it again.
  file.WriteStopped();
  EXPECT_EQ(file.NextHeartbeatMs(), -1);
  ASSERT_TRUE(QFile::remove(path));
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  EXPECT_FALSE(QFile::exists(path));
}

// The file is written only over a regular file or where nothing is. Anything else at the path is
// left as it is, with one warning, and no metrics are written.
TEST(StatusMetrics, WrittenOnlyOverARegularFile) {
  QTemporaryDir dir, elsewhere;
  const QString outside = elsewhere.filePath("passwd");
  ASSERT_TRUE(WriteFileAtomically(outside, "root:x:0:0\n").ok());
  ASSERT_TRUE(WriteFileAtomically(dir.filePath("target.prom"), "old\n").ok());
  const struct {
    const char* name;
    std::function<bool(const QString&)> make;
    const char* problem;  // empty: written
  } cases[] = {
      {"nothing", [](const QString&) { return true; }, ""},
      {"regular", [](const QString& p) { return WriteFileAtomically(p, "old\n").ok(); }, ""},
      {"fifo", [](const QString& p) { return ::mkfifo(QFile::encodeName(p), 0644) == 0; },
       "is a FIFO, not a regular file; left as it is"},
      {"folder", [](const QString& p) { return QDir().mkdir(p); },
       "is a folder, not a regular file; left as it is"},
      {"link-in", [&](const QString& p) { return QFile::link(dir.filePath("target.prom"), p); },
       ""},
      {"link-out", [&](const QString& p) { return QFile::link(outside, p); },
       "outside its folder; left as it is"},
      {"link-device", [](const QString& p) { return QFile::link("/dev/null", p); },
       "outside its folder; left as it is"},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath(QString("%1.prom").arg(c.name));
    ASSERT_TRUE(c.make(path)) << c.name;
    const QFileInfo before(path);
    const Status written = WriteFileAtomically(path, "knit_terminal_up 1\n");
    if (*c.problem == 0) {
      EXPECT_TRUE(written.ok()) << c.name << " " << written.error().toStdString();
      EXPECT_EQ(ReadAll(path), "knit_terminal_up 1\n") << c.name;
      EXPECT_EQ(QFileInfo(path).isSymLink(), before.isSymLink()) << c.name;
      continue;
    }
    EXPECT_FALSE(written.ok()) << c.name;
    EXPECT_TRUE(written.error().startsWith(path)) << written.error().toStdString();
    EXPECT_TRUE(written.error().contains(c.problem)) << written.error().toStdString();
    EXPECT_EQ(QFileInfo(path).isSymLink(), before.isSymLink()) << c.name;
    EXPECT_EQ(QFileInfo(path).isDir(), before.isDir()) << c.name;
  }
  EXPECT_EQ(ReadAll(outside), "root:x:0:0\n");
  EXPECT_EQ(ReadAll(dir.filePath("target.prom")), "knit_terminal_up 1\n");

  // The terminal's file with a FIFO at its path: one warning, the FIFO stays, no metrics anywhere
  // beside it; once the FIFO is gone the file is written again.
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  test::LogCapture log;
  TerminalStatus status;
  const QString fifo = dir.filePath("fifo.prom");
  MetricsFile file(fifo, status, {"10.0.0.7", 1, "1.0"}, 0);
  status.SetRollsNotKept(1);
  file.Changed();
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(fifo), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(log.Lines("kt.terminal").size(), 1);
  EXPECT_EQ(log.Lines("kt.terminal")[0].toStdString(),
            "metrics write failed reason=\"" + fifo.toStdString() +
                " is a FIFO, not a regular file; left as it is\"");
  EXPECT_TRUE(QDir(dir.path())
                  .entryList({"fifo.prom.*", ".fifo.prom*"}, QDir::AllEntries | QDir::Hidden)
                  .isEmpty());
  ASSERT_TRUE(QFile::remove(fifo));
  file.Changed();
  EXPECT_TRUE(ReadAll(fifo).contains("knit_terminal_rolls_not_kept{local_ip=\"10.0.0.7\"} 1"));
}

// The site check's line for the metrics file.
TEST(MetricsFileCheck, TheFolderIsThereAndWritableAndNothingButAFileAtThePath) {
  QTemporaryDir dir;
  ASSERT_TRUE(WriteFileAtomically(dir.filePath("plain"), "x").ok());
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.prom")), 0644), 0);
  const struct {
    QString textfile;
    bool ok;
    QString detail;
  } cases[] = {
      {"", true, "not set"},
      {"  ", true, "not set"},
      {dir.filePath("kt.prom"), true, dir.filePath("kt.prom")},
      {dir.filePath("missing/kt.prom"), false,
       dir.filePath("missing/kt.prom") + ": folder " + dir.filePath("missing") +
           ": No such file or directory"},
      {dir.filePath("plain/kt.prom"), false,
       dir.filePath("plain/kt.prom") + ": " + dir.filePath("plain") + " is not a folder"},
      {dir.filePath("fifo.prom"), false,
       dir.filePath("fifo.prom") + " is a FIFO, not a regular file; left as it is"},
  };
  for (const auto& c : cases) {
    const CheckItem item = CheckMetricsFile(c.textfile);
    EXPECT_EQ(item.name, "metrics file");
    EXPECT_EQ(item.ok, c.ok) << c.textfile.toStdString();
    EXPECT_EQ(item.detail.toStdString(), c.detail.toStdString());
  }
  // Nothing left behind by the try.
  EXPECT_EQ(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .size(),
            2);
}

TEST(ScaleSilenceWatch, OneWarningAfterTheSettingAndOneLineWhenItTalksAgain) {
  test::LogCapture log;
  TerminalStatus status;
  ScaleSilenceWatch watch("/dev/ttyUSB0", 60);
  status.SetScale(ScaleState::Silent, kTen);
  for (int s : {0, 30, 59}) watch.Check(status, kTen.addSecs(s));
  EXPECT_TRUE(log.Lines("kt.scale").isEmpty());
  for (int s : {60, 61, 120}) watch.Check(status, kTen.addSecs(s));
  EXPECT_EQ(log.Lines("kt.scale"), QStringList{"scale silent port=/dev/ttyUSB0 seconds=60"});
  status.SetScale(ScaleState::Stable, kTen.addSecs(130));
  watch.Check(status, kTen.addSecs(130));
  watch.Check(status, kTen.addSecs(131));
  EXPECT_EQ(log.Lines("kt.scale"),
            (QStringList{"scale silent port=/dev/ttyUSB0 seconds=60",
                         "scale talking again port=/dev/ttyUSB0 silent_seconds=130"}));
  // Unplugged while silent: the loss has its own line, the silence is over without one.
  log.Clear();
  status.SetScale(ScaleState::Silent, kTen.addSecs(200));
  watch.Check(status, kTen.addSecs(300));
  status.SetScale(ScaleState::Disconnected, kTen.addSecs(200));
  watch.Check(status, kTen.addSecs(301));
  EXPECT_EQ(log.Lines("kt.scale"), QStringList{"scale silent port=/dev/ttyUSB0 seconds=100"});
}

// The factor that fits; Qt's own factor (ApplyWindowScale) only ever grows, the kiosk stage
// shrinks.
TEST(WindowScale, FitsTheScreenUnderTheKioskOnly) {
  const struct {
    double setting;
    bool kiosk;
    QSize screen;
    double factor;
  } cases[] = {
      {0, true, {1024, 768}, 1},        {0, true, {1280, 720}, 0.9375},
      {0, true, {1920, 1080}, 1.40625}, {0, true, {1280, 1024}, 1.25},
      {0, false, {1920, 1080}, 1},      {1.25, false, {1024, 768}, 1.25},
      {1.5, true, {1280, 720}, 1.5},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(WindowScaleFor(c.setting, c.kiosk, c.screen), c.factor)
        << c.setting << " " << c.kiosk << " " << c.screen.width();
}

}  // namespace
}  // namespace kt
