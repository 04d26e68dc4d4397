/*
 * Checks how PrepareOrderPick turns one board row, the job date in two forms and the shift into
 * the entry panel's captions, colour, font sizes, shortfall and confirmation question, and how it
 * refuses a made weight that is not a number. ShouldAskPickQuestion, the over-production text and
 * InspectionRoomFromIp are checked on their own. Every panel test starts from PickRow, whose
 * padded cells show which captions come out trimmed.
 */
#include <gtest/gtest.h>

#include "orders/OrderPick.h"

namespace kt {
namespace {

BoardRow PickRow() {
  BoardRow row;
  row.set(kBoardColumnCount, QString());
  row.set(kColSName, QStringLiteral(" [ST-1] JERSEY - BODY "));
  row.set(kColOrderKg, QStringLiteral(" 100 "));
  row.set(kColLotNo, QStringLiteral(" L24-118 "));
  row.set(kColWeight, QStringLiteral("40.5"));
  row.set(kColComCode, QStringLiteral(" 0002 "));
  row.set(kColChimSu, QStringLiteral(" 2640 "));
  row.set(kColRpm, QStringLiteral(" 25 "));
  row.set(kColUnitCount, QStringLiteral(" 12 "));
  row.set(kColWorkId, QStringLiteral(" E001 "));
  row.set(kColEmpKName, QStringLiteral(" 홍길동 "));
  row.set(kColRemainText, QStringLiteral(" [생산잔량 : -5 KG]"));
  row.set(kColPassCom, QStringLiteral(" P1 "));
  return row;
}

// kDate feeds the question's job line, kDateShown the make-date caption; each is followed by the
// shift after one space.
const QString kDate = QStringLiteral("2024/03/05");
const QString kDateShown = QStringLiteral("2024 / 03 / 05");
const QString kDay = QStringLiteral("(Day)");

TEST(OrderPick, EntryPanelCaptions) {
  const Result<OrderPickView> pick = PrepareOrderPick(PickRow(), kDate, kDateShown, kDay);
  ASSERT_TRUE(pick.ok()) << pick.error().toStdString();
  const OrderPickView& v = pick.value();
  EXPECT_EQ(v.snameText, QStringLiteral("[ST-1] JERSEY - BODY\r\n[생산잔량 : -5 KG]"));
  // The name (20 characters) plus 2 plus the remaining text (14) gives 36, below the 59 where size
  // 11 starts, and below the 51 at which the two would share a line.
  EXPECT_EQ(v.snameFontSize, 12);
  EXPECT_EQ(v.snamePanelColour, kColourPanelCompany0002);
  EXPECT_EQ(v.makeDateText, QStringLiteral("2024 / 03 / 05 (Day)"));
  EXPECT_EQ(v.workerText, QStringLiteral("홍길동\r\n(E001)"));
  EXPECT_EQ(v.rpmText, QStringLiteral("25"));
  EXPECT_EQ(v.lotText, QStringLiteral("L24-118"));
  EXPECT_FALSE(v.shrinkLotFont);
  EXPECT_EQ(v.passComText, QStringLiteral("P1"));
  EXPECT_EQ(v.rollCountText, QStringLiteral("12"));
  EXPECT_EQ(v.chimSu, QStringLiteral(" 2640 "));  // the needle count goes to the label untrimmed
  // Shortfall is order kg minus made weight: 100 - 40.5 = 59.5, and the question prints it as
  // 59.5.
  EXPECT_DOUBLE_EQ(v.shortfall, 59.5);
  EXPECT_EQ(v.questionText, QStringLiteral("선택하신 작지정보는 \r\n"
                                           "작지정보 : 2024/03/05 (Day)\r\n"
                                           "원단명 : [ST-1] JERSEY - BODY\r\n"
                                           "작업자 : 홍길동 입니다. \r\n"
                                           "미달량 : 59.5\r\n"
                                           "이작지정보로 작업하시겠습니까?"));
}

TEST(OrderPick, CaptionVariants) {
  BoardRow row = PickRow();
  row.set(kColComCode, QStringLiteral("0001"));
  row.set(kColEmpKName, QStringLiteral("  "));
  // 23 characters shrink the lot font; the 22 set further down do not, so the limit lies between
  // them.
  row.set(kColLotNo, QString(23, QLatin1Char('L')));
  row.set(kColOrderKg, QString());  // no schedule: target and made read as 0
  row.set(kColWeight, QString());
  const Result<OrderPickView> pick =
      PrepareOrderPick(row, kDate, kDateShown, QStringLiteral("(Night)"));
  ASSERT_TRUE(pick.ok()) << pick.error().toStdString();
  const OrderPickView& v = pick.value();
  EXPECT_EQ(v.snamePanelColour, kColourPanelOtherCompany);
  // A worker name of spaces alone leaves the worker caption empty, yet the question still keeps
  // the empty name between its two spaces.
  EXPECT_TRUE(v.workerText.isEmpty());
  EXPECT_TRUE(v.shrinkLotFont);
  EXPECT_EQ(v.shortfall, 0.0);
  EXPECT_TRUE(v.questionText.contains(QStringLiteral("작업자 :  입니다. \r\n미달량 : 0\r\n")));

  row.set(kColLotNo, QString(22, QLatin1Char('L')));
  EXPECT_FALSE(PrepareOrderPick(row, kDate, kDateShown, kDay)->shrinkLotFont);

  // With no order kg the target reads as 0, so 0 - 12.5 gives a negative shortfall of -12.5.
  row.set(kColWeight, QStringLiteral("12.5"));
  EXPECT_TRUE(PrepareOrderPick(row, kDate, kDateShown, kDay)
                  ->questionText.contains(QStringLiteral("미달량 : -12.5\r\n")));
  // A comma decimal is refused like letters, and the error quotes the value exactly as given.
  for (const char* bad : {"abc", "1,5"}) {
    row.set(kColWeight, QString::fromLatin1(bad));
    const Result<OrderPickView> refused = PrepareOrderPick(row, kDate, kDateShown, kDay);
    EXPECT_FALSE(refused.ok()) << bad;
    EXPECT_EQ(refused.error(),
              QStringLiteral("Made weight is not a number: \"%1\"").arg(QLatin1String(bad)));
  }
}

TEST(OrderPick, FabricNameLineAndFontSize) {
  const QString remaining = QStringLiteral("[생산잔량 : 5 KG]");  // 13 characters
  const struct {
    int nameLength;
    bool sameLine;
    int fontSize;
  } cases[] = {
      {10, false, 12},  // 10 + 2 + 13 = 25
      {43, false, 12},  // 58
      {44, false, 11},  // 59
      {50, false, 11},  // 65: 50 characters still get a second line
      {51, true, 11},   // 64
      {59, true, 11},   // 72
      {60, true, 10},   // 73
      {73, true, 10},   // 86
      {74, true, 9},    // 87
      {82, true, 9},    // 95
      {83, true, 8},    // 96
  };
  // Each case puts the name and the 13-character remaining text together; the font drops at totals
  // of 59, 73, 87 and 96, and from 51 name characters the two share one line with no break.
  for (const auto& c : cases) {
    BoardRow row = PickRow();
    row.set(kColSName, QString(c.nameLength, QChar(u'원')));
    row.set(kColRemainText, QStringLiteral(" ") + remaining);
    const OrderPickView v = PrepareOrderPick(row, kDate, kDateShown, kDay).value();
    const QString name(c.nameLength, QChar(u'원'));
    EXPECT_EQ(v.snameText,
              c.sameLine ? name + remaining : name + QStringLiteral("\r\n") + remaining)
        << c.nameLength;
    EXPECT_EQ(v.snameFontSize, c.fontSize) << c.nameLength;
  }
}

TEST(OrderPick, QuestionAndRefusal) {
  const struct {
    double shortfall;
    bool shiftCurrent;
    bool ask;
  } cases[] = {{59.5, true, false}, {0.01, true, false}, {0, true, true},
               {-3, true, true},    {59.5, false, true}, {-3, false, true}};
  // Only a positive shortfall on the current shift skips the question; 0.01 already skips it,
  // while 0, a negative shortfall or another shift always asks.
  for (const auto& c : cases)
    EXPECT_EQ(ShouldAskPickQuestion(c.shortfall, c.shiftCurrent), c.ask)
        << c.shortfall << c.shiftCurrent;

  EXPECT_EQ(kOverProductionText, QStringLiteral("오버 생산되었습니다 !\n\nOverProduction !"));
}

TEST(OrderPick, InspectionRoomFromAddress) {
  const struct {
    const char* ip;
    int room;
  } cases[] = {
      {"192.168.0.161", 1}, {"192.168.0.162", 1}, {"192.168.0.163", 2}, {"10.1.1.164", 2},
      {"10.1.1.165", 3},    {"10.1.1.166", 3},    {"10.1.1.160", 4},    {"10.1.1.167", 4},
      {"10.1.1.170", 4},    {"10.1.1.61", 4},     {"10.1.1.1", 4},      {"", 4},
      {"fe80::1", 4},
  };
  // Only the last octet counts: 161–162 give room 1, 163–164 room 2, 165–166 room 3, and any other
  // value, an empty address or an IPv6 address give room 4.
  for (const auto& c : cases)
    EXPECT_EQ(InspectionRoomFromIp(QString::fromLatin1(c.ip)), c.room) << c.ip;
}

}  // namespace
}  // namespace kt
