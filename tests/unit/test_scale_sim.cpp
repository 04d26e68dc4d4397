// The scale simulator: its lines read the way the terminal reads a real scale, and the program
// itself behind a pseudo-terminal.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <vector>

#include "scale/ScaleLink.h"
#include "scale/ScaleSimulator.h"
#include "scale/WeightLineReader.h"
#include "support/EventWait.h"
#include "support/QStringPrinter.h"

using namespace kt;

// The cases show a status pair, the sign apart from a right-aligned number with two decimals
// (123.456 becomes 123.46), a value rounding to zero printed with a plus, the plain format with
// neither status nor sign, and crOnly ending the line with CR alone.
TEST(ScaleSimulator, LineFormats) {
  struct Case {
    double kg;
    bool stable;
    SimLineFormat format;
    bool crOnly;
    std::string line;
  } cases[] = {
      {12.35, true, SimLineFormat::Standard, false, "ST,GS,+  12.35kg\r\n"},
      {0, true, SimLineFormat::Standard, false, "ST,GS,+   0.00kg\r\n"},
      {-0.4, false, SimLineFormat::Standard, false, "US,GS,-   0.40kg\r\n"},
      {-0.001, true, SimLineFormat::Standard, false, "ST,GS,+   0.00kg\r\n"},  // no "-0.00"
      {123.456, true, SimLineFormat::Standard, true, "ST,GS,+ 123.46kg\r"},
      {7.5, true, SimLineFormat::Plain, false, "   7.50kg\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatScaleLine(c.kg, c.stable, c.format, c.crOnly), c.line) << c.kg;
}

TEST(ScaleSimulator, SettlesAfterEachChangeAndTheTerminalShowsEveryLine) {
  ScaleSimulator sim;
  sim.SetWeight(12.35);
  std::vector<std::string> lines;
  // After a change of weight the first kSettlingLines lines say US and only then ST.
  for (int i = 0; i < ScaleSimulator::kSettlingLines + 2; ++i) lines.push_back(sim.NextLine());
  for (int i = 0; i < ScaleSimulator::kSettlingLines; ++i)
    EXPECT_EQ(lines[i].substr(0, 3), "US,") << lines[i];
  EXPECT_EQ(lines[ScaleSimulator::kSettlingLines], "ST,GS,+  12.35kg\r\n");
  EXPECT_EQ(lines.back(), "ST,GS,+  12.35kg\r\n");
  sim.SetWeight(12.35);  // same load: no new settling
  EXPECT_EQ(sim.NextLine(), "ST,GS,+  12.35kg\r\n");

  // Each line, taken in one receive event, is shown as its last ten characters.
  WeightLineReader reader;
  for (const std::string& line : lines) {
    const auto step = reader.HandleEvent(line, false);
    ASSERT_TRUE(step.reading) << line;
    // An 18-byte line ending CR LF shows the ten characters before the CR, from index 6.
    EXPECT_EQ(*step.reading, line.substr(line.size() - 12, 10));
    // The line feed the event left waiting gets an event of its own; it stays in the reader and
    // leads the next line, which the last-ten cut drops.
    reader.HandleEvent(line.substr(step.consumed), false);  // the LF left over
  }
}

TEST(ScaleSimulator, ScriptsAndWeightLists) {
  // A "#" line and a blank line give no step, so six lines give four steps; a weight without a
  // hold time gets 0, and raw escapes become bytes.
  const auto steps = ParseSimScript("# demo\n12.35\n\n 20 500 \nraw \\x01junk\\r\\n\n-0.5\n");
  ASSERT_TRUE(steps.ok()) << steps.error().toStdString();
  ASSERT_EQ(steps->size(), 4u);
  EXPECT_EQ(steps.value()[0].kg, 12.35);
  EXPECT_EQ(steps.value()[0].holdMs, 0);
  EXPECT_EQ(steps.value()[1].kg, 20);
  EXPECT_EQ(steps.value()[1].holdMs, 500);
  EXPECT_TRUE(steps.value()[2].raw);
  EXPECT_EQ(steps.value()[2].bytes, "\x01junk\r\n");
  EXPECT_EQ(steps.value()[3].kg, -0.5);

  // Commas, words, negative or fractional hold times, unknown or short escapes and nan are all
  // refused with the line number in front.
  const char* bad[] = {"12,5\n",    "abc\n",      "12 -5\n", "12 1.5\n",
                       "raw \\q\n", "raw \\x4\n", "nan\n"};
  for (const char* text : bad) {
    const auto refused = ParseSimScript(text);
    EXPECT_FALSE(refused.ok()) << text;
    EXPECT_TRUE(refused.error().startsWith(QStringLiteral("line 1: "))) << text;
  }

  const auto list = ParseWeightList("12.35, 20,0");
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ(list.value()[1].kg, 20);
  // An empty item is refused by its position counted from 1.
  EXPECT_EQ(ParseWeightList("12.35,,20").error(), QStringLiteral("item 2 (\"\") is not a weight"));
  EXPECT_FALSE(ParseWeightList("").ok());
}

TEST(ScaleSimulator, PlayerHoldsEachWeightThenKeepsTheLast) {
  auto steps = ParseSimScript("10 1000\nraw X\n20\n").value();
  ScaleSimulator sim;
  SimPlayer player(steps, 500, false);
  // Advance takes the milliseconds since the previous call: 0 + 999 still holds 10 for its 1000
  // ms, one more reaches 1000, and the raw step and the next weight both come in that one call.
  player.Advance(sim, 0);
  EXPECT_EQ(sim.Weight(), 10);
  player.Advance(sim, 999);
  EXPECT_EQ(sim.Weight(), 10);
  player.Advance(sim, 1);
  EXPECT_EQ(sim.Weight(), 20);
  EXPECT_EQ(sim.NextLine(), "X");  // raw bytes go out first
  // With the script done, the last weight stays on.
  player.Advance(sim, 100000);
  EXPECT_EQ(sim.Weight(), 20);
  EXPECT_TRUE(player.Finished());

  SimPlayer looping(ParseSimScript("raw A\nraw B\n").value(), 500, true);
  looping.Advance(sim, 0);  // a script of raw lines alone must not spin
  EXPECT_EQ(sim.NextLine(), "A");
  EXPECT_EQ(sim.NextLine(), "B");
}

TEST(ScaleSimulatorProgram, TerminalReadsItThroughItsLinkAndItCleansUpOnSigterm) {
  kt::test::EnsureCoreApplication();
  // The simulator binary is taken from KT_BUILD_DIR, so it must be built before this test runs.
  const QString program = qEnvironmentVariable("KT_BUILD_DIR") + QStringLiteral("/kt-scale-sim");
  ASSERT_TRUE(QFile::exists(program)) << "build kt-scale-sim first: " << program.toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("scale"));

  QProcess sim;
  sim.start(program, {QStringLiteral("--link"), link, QStringLiteral("--interval-ms"),
                      QStringLiteral("20"), QStringLiteral("--weights"), QStringLiteral("7.25")});
  ASSERT_TRUE(sim.waitForStarted());
  ASSERT_TRUE(kt::test::WaitFor([&] { return sim.canReadLine(); }));
  // The first line the simulator writes is its pty's path, and the link given with --link points
  // at it.
  const QString ptyPath = QString::fromLocal8Bit(sim.readLine()).trimmed();
  EXPECT_TRUE(ptyPath.startsWith(QStringLiteral("/dev/pts/"))) << ptyPath.toStdString();
  EXPECT_EQ(QFile::symLinkTarget(link), ptyPath);

  ScaleLink scale(link);
  std::vector<QString> weights;
  scale.SetWeightHandler([&](const QString& w) { weights.push_back(w); });
  ASSERT_TRUE(scale.Rs232Conn());
  ASSERT_TRUE(kt::test::WaitFor(
      [&] { return !weights.empty() && weights.back() == QStringLiteral("+   7.25kg"); }));
  // Closed before the signal so the pty does not vanish under an open port, which the link takes
  // as a scale unplugged.
  scale.ClosePort();

  ::kill(pid_t(sim.processId()), SIGTERM);
  ASSERT_TRUE(sim.waitForFinished(3000));
  EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(sim.exitCode(), 0);
  // On SIGTERM the simulator exits normally with code 0 and removes its link.
  EXPECT_FALSE(QFileInfo(link).isSymLink());
}
