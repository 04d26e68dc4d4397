// The README's alert rules as the plant's Prometheus would take them: `promtool check rules`
// passes them, `promtool test rules` (tests/fixtures/monitoring) fires and clears each, and the
// file a terminal leaves when it is killed with SIGKILL (still saying up 1) is caught by the
// "down" rule from its age alone.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "config/ConfigWriter.h"

namespace {

QString Program(const char* name) {
  return qEnvironmentVariable("KT_BUILD_DIR") + QLatin1Char('/') + QLatin1String(name);
}

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool Write(const QString& path, const QString& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// The rules block of the README: the one fenced block that begins with "groups:".
QString ReadmeRules() {
  const QString readme = ReadAll(QStringLiteral(KT_SOURCE_DIR "/README.md"));
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("```\\n(groups:\\n.*?)```"),
                         QRegularExpression::DotMatchesEverythingOption)
          .match(readme);
  return m.hasMatch() ? m.captured(1) : QString();
}

struct Said {
  int status = -1;
  QString out;
};

Said Promtool(const QStringList& args, const QString& dir) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("promtool"), args);
  if (!p.waitForFinished(60000)) return {-1, "promtool did not run (Debian package prometheus)"};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAll())};
}

TEST(MonitoringRules, TheReadmesRulesPassPromtoolAndFireAndClearInItsTests) {
  QTemporaryDir dir;
  const QString rules = ReadmeRules();
  ASSERT_FALSE(rules.isEmpty());
  ASSERT_TRUE(Write(dir.filePath("knit-terminal-rules.yml"), rules));
  const Said checked = Promtool({"check", "rules", "knit-terminal-rules.yml"}, dir.path());
  EXPECT_EQ(checked.status, 0) << checked.out.toStdString();
  EXPECT_TRUE(checked.out.contains("SUCCESS: 4 rules found")) << checked.out.toStdString();

  ASSERT_TRUE(QFile::copy(
      QStringLiteral(KT_SOURCE_DIR "/tests/fixtures/monitoring/knit-terminal-rules.test.yml"),
      dir.filePath("rules.test.yml")));
  const Said tested = Promtool({"test", "rules", "rules.test.yml"}, dir.path());
  EXPECT_EQ(tested.status, 0) << tested.out.toStdString();
  EXPECT_TRUE(tested.out.contains("SUCCESS")) << tested.out.toStdString();
}

// The file's identity: each write is a new file renamed over the old one.
ino_t InodeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

template <typename F>
bool Within(int ms, F done) {
  for (int waited = 0; waited < ms; waited += 100) {
    if (done()) return true;
    QThread::msleep(100);
  }
  return done();
}

// The program as the kiosk service runs it, on the demo plant, left alone: its file is written
// again with nothing changing; killed with SIGKILL it leaves a file that still says up 1 and only
// ages, which the "down" rule catches.
TEST(MonitoringRules, AKilledTerminalsFileStillSaysUpAndTheDownRuleCatchesIt) {
  QTemporaryDir dir;
  ASSERT_EQ(QProcess::execute(Program("kt-demo-db"), {dir.filePath("plant.db")}), 0);
  ASSERT_TRUE(kt::WriteConfigRecord(dir.path(), {"sqlite", "demo", "pw", "plant.db"}));
  const QString metrics = dir.filePath("knit-terminal.prom");
  ASSERT_TRUE(Write(dir.filePath("terminal.ini"),
                    "[terminal]\nlocal_ip=10.1.2.7\n[scale]\nport=" + dir.filePath("no-scale") +
                        "\n[metrics]\ntextfile=" + metrics + "\n"));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KT_CONFIG_DIR", dir.path());
  env.insert("KT_LOCK_FILE", dir.filePath("terminal.lock"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.remove("STATE_DIRECTORY");
  env.remove("NOTIFY_SOCKET");
  QProcess terminal;
  terminal.setProcessEnvironment(env);
  terminal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  terminal.start(Program("knit-terminal"), {"--kiosk"});
  ASSERT_TRUE(terminal.waitForStarted());
  ASSERT_TRUE(Within(60000, [&] { return ReadAll(metrics).contains("knit_terminal_up{"); }));

  // Nobody touches it and nothing changes: the file is written again all the same.
  const ino_t first = InodeOf(metrics);
  EXPECT_TRUE(Within(40000, [&] { return InodeOf(metrics) != first; }))
      << "an idle terminal's file was not written again";

  terminal.kill();  // SIGKILL: no last word
  ASSERT_TRUE(terminal.waitForFinished(10000));
  const QString left = ReadAll(metrics);
  ASSERT_TRUE(left.contains("knit_terminal_up{local_ip=\"10.1.2.7\"} 1\n")) << left.toStdString();
  EXPECT_TRUE(left.contains("knit_terminal_start_time_seconds{local_ip=\"10.1.2.7\"} "));
  EXPECT_TRUE(left.contains(QRegularExpression(
      "knit_terminal_build_info\\{local_ip=\"10.1.2.7\",version=\"[^\"]+\"\\} 1\n")));

  // What node-exporter goes on serving from that file: its samples as they stand, and its
  // modification time, which advanced with every write for two minutes and stands since the kill.
  QString series;
  for (const QString& line : left.split('\n', Qt::SkipEmptyParts)) {
    if (line.startsWith('#')) continue;
    const qsizetype space = line.lastIndexOf(' ');
    QString labelled = line.left(space);
    labelled.insert(labelled.indexOf('{') + 1, "instance=\"line7:9100\",job=\"node\",");
    series += QStringLiteral("      - series: '%1'\n        values: '%2x40'\n")
                  .arg(labelled, line.mid(space + 1));
  }
  const QString test =
      QStringLiteral(
          "rule_files:\n  - knit-terminal-rules.yml\nevaluation_interval: 15s\ntests:\n"
          "  - interval: 15s\n    input_series:\n"
          "      - series: 'node_textfile_mtime_seconds{instance=\"line7:9100\",job=\"node\","
          "file=\"%1\"}'\n        values: '0+15x8 120x31'\n%2"
          "    alert_rule_test:\n"
          "      - eval_time: 3m\n        alertname: KnitTerminalDown\n        exp_alerts: []\n"
          "      - eval_time: 5m30s\n        alertname: KnitTerminalDown\n        exp_alerts:\n"
          "          - exp_labels:\n              instance: line7:9100\n              job: node\n"
          "              file: %1\n"
          "            exp_annotations:\n"
          "              summary: \"line7:9100: %1 not written for 3m 30s\"\n"
          // The file itself raises nothing: it says up, online, nothing waiting.
          "      - eval_time: 5m30s\n        alertname: KnitTerminalRollsNotKept\n"
          "        exp_alerts: []\n"
          "      - eval_time: 5m30s\n        alertname: KnitTerminalRestarting\n"
          "        exp_alerts: []\n")
          .arg(metrics, series);
  ASSERT_TRUE(Write(dir.filePath("killed.test.yml"), test));
  ASSERT_TRUE(Write(dir.filePath("knit-terminal-rules.yml"), ReadmeRules()));
  const Said tested = Promtool({"test", "rules", "killed.test.yml"}, dir.path());
  EXPECT_EQ(tested.status, 0) << tested.out.toStdString() << test.toStdString();
}

}  // namespace
