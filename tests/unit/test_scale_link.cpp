// The scale link through a real pseudo-terminal and QSerialPort: what the operator sees in
// LBLCONN / LBLCONN_ENG and LBLWEIGHT for what the scale sends.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "scale/ScaleLink.h"
#include "support/EventWait.h"
#include "support/Pty.h"
#include "support/QStringPrinter.h"

using namespace kt;
using kt::test::Settle;
using kt::test::WaitFor;

namespace {

struct Screen {
  std::vector<QString> weights;  // every LBLWEIGHT change, in order
  QString conn, connEng;
  int statusChanges = 0;
  bool spupVisible = false;

  void attach(ScaleLink& link) {
    link.SetStatusHandler([this](const QString& k, const QString& e) {
      conn = k;
      connEng = e;
      ++statusChanges;
    });
    link.SetWeightHandler([this](const QString& w) { weights.push_back(w); });
    link.SetHoldPredicate([this] { return spupVisible; });
  }
};

class ScaleLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kt::test::EnsureCoreApplication();
    ASSERT_TRUE(pty.ok());
    link = std::make_unique<ScaleLink>(pty.slavePath());
    screen.attach(*link);
  }
  // The port is closed before the pty goes: a pty vanishing under an open port is the unplug case.
  void TearDown() override { link.reset(); }

  bool waitWeights(std::size_t n) {
    return WaitFor([&] { return screen.weights.size() >= n; });
  }

  test::Pty pty;
  Screen screen;
  std::unique_ptr<ScaleLink> link;
};

const std::string kLine1 = "ST,GS,+  12.35kg\r\n";
const std::string kLine2 = "ST,GS,+  20.00kg\r\n";

}  // namespace

TEST_F(ScaleLinkTest, ConnectsWithTheComTwoTexts) {
  EXPECT_TRUE(link->Rs232Conn());
  EXPECT_TRUE(link->PortIsOpen());
  EXPECT_EQ(screen.conn, QStringLiteral("COM2 포트 전송률 9600로 연결되었습니다.\r\n"));
  EXPECT_EQ(screen.connEng, QStringLiteral("CONNECTED\r\n"));
}

TEST_F(ScaleLinkTest, SixteenCharacterLineShowsLastTenAndLineFeedStartsTheNextLine) {
  ASSERT_TRUE(link->Rs232Conn());
  ASSERT_TRUE(pty.write(kLine1));
  ASSERT_TRUE(waitWeights(1));
  EXPECT_EQ(screen.weights[0], QStringLiteral("+  12.35kg"));
  // The LF was still waiting when the reading was shown; no more bytes come from the scale, yet
  // it must be taken in by an event of its own.
  ASSERT_TRUE(WaitFor([&] { return link->ScaleLine() == "\n"; })) << link->ScaleLine();

  ASSERT_TRUE(pty.write(kLine2));
  ASSERT_TRUE(waitWeights(2));
  EXPECT_EQ(screen.weights[1], QStringLiteral("+  20.00kg"));
  Settle();
  EXPECT_EQ(screen.weights.size(), 2u);
}

TEST_F(ScaleLinkTest, ReadingHeldWhileSavedRollOpenIsShownFirstAfterwards) {
  screen.spupVisible = true;
  ASSERT_TRUE(link->Rs232Conn());
  ASSERT_TRUE(pty.write(kLine1));
  ASSERT_TRUE(WaitFor([&] { return link->ScaleLine().find("kg") != std::string::npos; }));
  Settle();
  EXPECT_TRUE(screen.weights.empty());

  screen.spupVisible = false;  // the next order pick shows SPINS
  ASSERT_TRUE(pty.write(kLine2));
  ASSERT_TRUE(waitWeights(1));
  EXPECT_EQ(screen.weights[0], QStringLiteral("+  12.35kg"));  // the held one
  ASSERT_TRUE(pty.write(kLine2));
  ASSERT_TRUE(waitWeights(2));
  EXPECT_EQ(screen.weights[1], QStringLiteral("+  20.00kg"));  // up to date
}

TEST_F(ScaleLinkTest, CarriageReturnWithTwoBytesWaitingDefersTheReading) {
  ASSERT_TRUE(link->Rs232Conn());
  ASSERT_TRUE(pty.write("ST,GS,+  12.35kg\r\nST"));  // CR, then LF, S, T still waiting
  ASSERT_TRUE(WaitFor([&] { return link->ScaleLine().find("kg") != std::string::npos; }));
  Settle();
  EXPECT_TRUE(screen.weights.empty());
  ASSERT_TRUE(pty.write(",GS,+  20.00kg\r\n"));
  ASSERT_TRUE(waitWeights(1));
  EXPECT_EQ(screen.weights[0], QStringLiteral("+  12.35kg"));  // the first "kg" decides
}

TEST_F(ScaleLinkTest, ShortAndOddLines) {
  // Lines ended by a carriage return alone, each taken in after the previous reading.
  struct Case {
    std::string sent;
    QString shown;
  } cases[] = {
      {"kg\r", QStringLiteral("kg")},
      {"1.5kg\r", QStringLiteral("1.5kg")},                  // shorter than ten: whole
      {"   7kg  \r", QStringLiteral("7kg")},                 // trimmed
      {"ST,GS,-   0.40kg\r", QStringLiteral("-   0.40kg")},  // sign and inner blanks kept
      {"12.35kgkg 99kg\r", QStringLiteral("12.35kg")},       // the first "kg" decides
      {"12.35KG\r", QString()},                              // no "kg": kept, not shown...
      {"  1.25kg\r", QStringLiteral("KG  1.25kg")},          // ...until a line with "kg"
      // A line feed is a character of the line like any other: after a CR LF line it leads the
      // next text, and in a line shorter than ten characters it reaches the reading.
      {"ST,GS,+  12.35kg\r\n", QStringLiteral("+  12.35kg")},
      {"1.5kg\r", QStringLiteral("\n1.5kg")},
  };
  ASSERT_TRUE(link->Rs232Conn());
  for (const Case& c : cases) {
    const std::size_t before = screen.weights.size();
    ASSERT_TRUE(pty.write(c.sent));
    if (c.shown.isNull()) {
      Settle();
      EXPECT_EQ(screen.weights.size(), before) << c.sent;
      continue;
    }
    ASSERT_TRUE(waitWeights(before + 1)) << c.sent;
    EXPECT_EQ(screen.weights.back(), c.shown) << c.sent;
    ASSERT_TRUE(WaitFor([&] { return link->ScaleLine().size() <= 1; }));
  }
}

TEST_F(ScaleLinkTest, GarbageIsKeptUntilALineWithKg) {
  ASSERT_TRUE(link->Rs232Conn());
  std::string garbage("\x01\xff\x00NOISE without unit\r\n", 24);
  garbage += std::string(10000, 'x') + "\r\n";  // a line of 10,000 bytes, more than Qt's buffer
  ASSERT_TRUE(pty.write(garbage));
  Settle();
  EXPECT_TRUE(screen.weights.empty());
  EXPECT_LE(link->ScaleLine().size(), WeightLineReader::kKeepWithoutUnit);
  ASSERT_TRUE(pty.write("ST,GS,+   3.10kg\r\n"));
  ASSERT_TRUE(waitWeights(1));
  EXPECT_EQ(screen.weights[0], QStringLiteral("+   3.10kg"));
}

TEST_F(ScaleLinkTest, TwoActivationsInARowReopenThePort) {
  ASSERT_TRUE(link->Rs232Conn());
  ASSERT_TRUE(link->Rs232Conn());
  EXPECT_EQ(screen.statusChanges, 2);
  EXPECT_EQ(screen.connEng, QStringLiteral("CONNECTED\r\n"));
  ASSERT_TRUE(pty.write(kLine1));
  ASSERT_TRUE(waitWeights(1));
  EXPECT_EQ(screen.weights[0], QStringLiteral("+  12.35kg"));
}

TEST_F(ScaleLinkTest, DeviceHeldByAnotherProgramUntilItLetsGo) {
  ASSERT_TRUE(link->Rs232Conn());
  // The other program reaches the same device through another name.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString alias = dir.filePath(QStringLiteral("ttyUSB-scale"));
  ASSERT_TRUE(QFile::link(pty.slavePath(), alias));
  ScaleLink other(alias);
  Screen otherScreen;
  otherScreen.attach(other);
  EXPECT_FALSE(other.Rs232Conn());
  EXPECT_FALSE(other.PortIsOpen());
  EXPECT_EQ(otherScreen.conn, QStringLiteral("연결이 해제되었습니다.\r\n"));
  EXPECT_EQ(otherScreen.connEng, QStringLiteral("NOT CONNECTED\r\n"));

  link->ClosePort();
  EXPECT_TRUE(other.Rs232Conn());
  EXPECT_EQ(otherScreen.connEng, QStringLiteral("CONNECTED\r\n"));
}

TEST(ScaleLinkNoDevice, MissingDeviceShowsNotConnected) {
  kt::test::EnsureCoreApplication();
  ScaleLink link(QStringLiteral("/dev/kt-no-such-scale"));
  Screen screen;
  screen.attach(link);
  EXPECT_FALSE(link.Rs232Conn());
  EXPECT_FALSE(link.PortIsOpen());
  EXPECT_EQ(screen.conn, QStringLiteral("연결이 해제되었습니다.\r\n"));
  EXPECT_EQ(screen.connEng, QStringLiteral("NOT CONNECTED\r\n"));
}

// A USB adapter pulled and plugged back in: the adapter's stable name now leads to a new device.
TEST(ScaleLinkUnplug, LostScaleClearsTheWeightAndComesBackByItself) {
  kt::test::EnsureCoreApplication();
  struct Case {
    bool savedRollOpen;  // SPUP visible: LBLWEIGHT holds a saved roll's weight, not a reading
    std::size_t weightsAfterLoss;
  } cases[] = {{false, 2}, {true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savedRollOpen ? "saved roll open" : "new roll open");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("scale"));
    auto first = std::make_unique<test::Pty>();
    ASSERT_TRUE(QFile::link(first->slavePath(), link));

    ScaleLink scale(link);
    scale.SetRetryIntervalMs(100);
    Screen screen;
    screen.attach(scale);
    ASSERT_TRUE(scale.Rs232Conn());
    ASSERT_TRUE(first->write(kLine1));
    ASSERT_TRUE(WaitFor([&] { return screen.weights.size() == 1; }));
    EXPECT_EQ(scale.LatestStability(), ReadingStability::Stable);
    screen.spupVisible = c.savedRollOpen;

    first->closeMaster();
    ASSERT_TRUE(WaitFor([&] { return !scale.PortIsOpen(); }));
    Settle(300);  // retries against the dead device stay silent
    EXPECT_EQ(screen.connEng, QStringLiteral("NOT CONNECTED\r\n"));
    EXPECT_EQ(screen.conn, QStringLiteral("연결이 해제되었습니다.\r\n"));
    EXPECT_EQ(screen.statusChanges, 2);  // connected, lost: no flood of errors
    ASSERT_EQ(screen.weights.size(), c.weightsAfterLoss);
    if (!c.savedRollOpen) {
      EXPECT_EQ(screen.weights.back(), QStringLiteral("0.0"));
    }
    EXPECT_EQ(scale.LatestStability(), ReadingStability::Unknown);
    first.reset();

    // Plugged back in: no activation of the window is needed.
    test::Pty second;
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(second.slavePath(), link));
    ASSERT_TRUE(WaitFor([&] { return scale.PortIsOpen(); }));
    EXPECT_EQ(screen.connEng, QStringLiteral("CONNECTED\r\n"));
    EXPECT_EQ(screen.statusChanges, 3);
    screen.spupVisible = false;
    ASSERT_TRUE(second.write(kLine2));
    ASSERT_TRUE(WaitFor([&] { return screen.weights.size() == c.weightsAfterLoss + 1; }));
    EXPECT_EQ(screen.weights.back(), QStringLiteral("+  20.00kg"));
    scale.ClosePort();
  }
}

// The status field of each line decides the stability of the reading it shows.
TEST_F(ScaleLinkTest, EachReadingCarriesTheStabilityOfItsLine) {
  struct Case {
    std::string sent;
    ReadingStability stability;
  } cases[] = {
      {"US,GS,+  12.31kg\r\n", ReadingStability::Moving},
      {"ST,GS,+  12.35kg\r\n", ReadingStability::Stable},
      {"  12.35kg\r\n", ReadingStability::Unknown},  // a scale that prints the weight alone
      {"US,GS,+  12.40kg\r\n", ReadingStability::Moving},
  };
  ASSERT_TRUE(link->Rs232Conn());
  EXPECT_EQ(link->LatestStability(), ReadingStability::Unknown);
  for (const Case& c : cases) {
    const std::size_t before = screen.weights.size();
    ASSERT_TRUE(pty.write(c.sent));
    ASSERT_TRUE(waitWeights(before + 1)) << c.sent;
    EXPECT_EQ(link->LatestStability(), c.stability) << c.sent;
  }
}

// Two lines in one burst: the reading shown is the first line's (the burst rule), and the mark
// handed to the indicator and kept for the save is that line's too, not the last line's.
TEST_F(ScaleLinkTest, ABurstsMarkIsTheMarkOfTheReadingShown) {
  std::vector<ReadingStability> marks;
  link->SetLineHandler([&](ReadingStability s) { marks.push_back(s); });
  ASSERT_TRUE(link->Rs232Conn());
  ASSERT_TRUE(pty.write("US,GS,+  13.95kg\r\nST,GS,+  20.40kg\r\n"));
  ASSERT_TRUE(waitWeights(1));
  Settle(100);
  EXPECT_EQ(screen.weights, std::vector<QString>{QStringLiteral("+  13.95kg")});
  EXPECT_EQ(link->LatestReading(), QStringLiteral("+  13.95kg"));
  EXPECT_EQ(link->LatestStability(), ReadingStability::Moving);
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks.back(), ReadingStability::Moving);
}
