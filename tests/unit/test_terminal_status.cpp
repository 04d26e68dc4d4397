// The terminal's status as the service and the monitoring see it: the status line, the metrics
// file (checked by Prometheus' own promtool), how often that file is written, and the journal's
// word on a scale that falls silent.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "app/WindowScale.h"
#include "support/LogCapture.h"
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
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(StatusLine(status).toStdString(),
            "database offline, rolls waiting 1, labels to replace 0, scale stable, last roll "
            "A-03-24030105 at 2024-03-01 10:00:31");
}

TEST(StatusMetrics, TheFileIsValidPrometheusTextAndSaysTheState) {
  TerminalStatus status;
  status.SetDatabase(false, 2, 1);
  status.SetScale(ScaleState::Moving, kTen);
  status.NoteRollSaved("A-03-24030105", kTen);
  status.NoteSaveFailed();
  // A label value that needs escaping stays one label.
  const QString text = MetricsText(status, "10.0.0.7 \"line\" 7");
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
            QString::number(kTen.toSecsSinceEpoch())})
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
  MetricsFile file(path, status, "10.0.0.7", 1500);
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
  MetricsFile nowhere("/nonexistent/kt.prom", status, "10.0.0.7", 0);
  nowhere.Changed();
  nowhere.Changed();
  ASSERT_EQ(log.Lines("kt.terminal").size(), 1);
  EXPECT_TRUE(log.Lines("kt.terminal")[0].startsWith("metrics write failed reason="));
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
