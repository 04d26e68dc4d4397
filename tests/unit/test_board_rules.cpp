/*
 * Checks BoardSlotFor, which turns one order-board row and the number of rows on the board into
 * the slot's texts, colours and close-button state. It also checks the helpers for the order
 * button's font size and the worker label's height. Row and Order build the input rows, so each
 * case changes only the title, target and made columns; every other column stays fixed.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "orders/BoardSlot.h"

namespace kt {
namespace {

// Sets the last column index first, so the row is sized before the named cells are filled. Columns
// a case does not name stay empty texts.
BoardRow Row(std::initializer_list<std::pair<int, const char*>> cells) {
  BoardRow row;
  row.set(kBoardColumnCount, QString());
  for (const auto& [col, text] : cells) row.set(col, QString::fromUtf8(text));
  return row;
}

// The worker name is padded with blanks so that every case also checks it comes back trimmed (see
// the workerName check).
BoardRow Order(const char* title, const char* target, const char* made) {
  return Row({{kColSName, "[ST-1] JERSEY - BODY"},
              {kColLotNo, "L24-118"},
              {kColTitle, title},
              {kColOrderKg, target},
              {kColWeight, made},
              {kColEmpKName, "  홍길동 "},
              {kColRemainText, " [생산잔량 : -5 KG]"}});
}

TEST(BoardRules, SlotWeightsColoursAndCloseButton) {
  const struct {
    const char* name;
    const char* title;
    const char* target;
    const char* made;
    int rows;
    const char* targetText;
    const char* madeText;
    const char* shortText;
    VbColor orderBack, targetColour, madeColour, shortColour, closeBack;
    bool closeVisible;
  } cases[] = {
      {"short, several orders", "-5", "100", "40.5", 3, "100.00", "40.50", "59.50", kOrderNormal,
       kSystemButtonText, kSystemButtonText, kColourShortfall, kOrderNormal, true},
      {"short, only order", "-5", "100", "40.5", 1, "100.00", "40.50", "59.50", kOrderNormal,
       kSystemButtonText, kSystemButtonText, kColourShortfall, kOrderNormal, false},
      {"fulfilled, only order", "0", "50", "50.0", 1, "50.00", "50.00", "0.00", kOrderNormal,
       kSystemButtonText, kSystemButtonText, kColourFulfilled, kOrderOver, true},
      {"over-produced", "12.5", "10", "12.345", 2, "10.00", "12.35", "-2.35", kOrderOver,
       kSystemButtonText, kSystemButtonText, kColourFulfilled, kOrderOver, true},
      {"no schedule for the shift", "-80", "0", "0", 1, "0.00", "0.00", "0.00", kOrderNormal,
       kColourZeroWeight, kColourZeroWeight, kColourFulfilled, kOrderOver, true},
      {"tiny shortfall", "-1", "10.005", "10", 1, "10.01", "10.00", "0.01", kOrderNormal,
       kSystemButtonText, kSystemButtonText, kColourShortfall, kOrderNormal, false},
  };
  for (const auto& c : cases) {
    const Result<BoardSlotView> slot = BoardSlotFor(Order(c.title, c.target, c.made), c.rows);
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(slot.ok()) << slot.error().toStdString();
    const BoardSlotView& v = slot.value();
    EXPECT_EQ(v.targetText, QString::fromLatin1(c.targetText));
    EXPECT_EQ(v.madeText, QString::fromLatin1(c.madeText));
    EXPECT_EQ(v.shortfallText, QString::fromLatin1(c.shortText));
    EXPECT_EQ(v.orderBackColour, c.orderBack);
    // overProduced is expected exactly when the order background is kOrderOver.
    EXPECT_EQ(v.overProduced, c.orderBack == kOrderOver);
    EXPECT_EQ(v.targetColour, c.targetColour);
    EXPECT_EQ(v.madeColour, c.madeColour);
    EXPECT_EQ(v.shortfallColour, c.shortColour);
    EXPECT_EQ(v.closeBackColour, c.closeBack);
    EXPECT_EQ(v.closeVisible, c.closeVisible);
    EXPECT_EQ(v.workerName, QStringLiteral("홍길동"));
  }
}

TEST(BoardRules, OrderTextAndFontSize) {
  const Result<BoardSlotView> v = BoardSlotFor(Order("-5", "100", "40"), 2);
  // The order text is the name, CRLF, five blanks, "LOT NO : ", the lot, four blanks, then the
  // remaining-quantity cell with its own leading blank.
  EXPECT_EQ(v->orderText,
            QStringLiteral("[ST-1] JERSEY - BODY\r\n     LOT NO : L24-118    [생산잔량 : -5 KG]"));

  const struct {
    int length;
    int size;
  } sizes[] = {{200, 8}, {96, 8},  {95, 9},  {87, 9},  {86, 10},
               {78, 10}, {77, 11}, {69, 11}, {68, 12}, {0, 12}};
  for (const auto& s : sizes) EXPECT_EQ(OrderButtonFontSize(s.length), s.size) << s.length;

  // The size is taken before the remaining-quantity text is added: an 80-character name and lot
  // line is size 10 however long the remaining text.
  BoardRow row = Order("-5", "100", "40");
  // 57 name characters, plus the 16 of CRLF, five blanks and "LOT NO : ", plus the 7-character lot
  // "L24-118", make a line of 80, which falls in the 78–86 band and gives size 10.
  row.set(kColSName, QString(80 - 16 - 7, QChar(u'가')));
  row.set(kColRemainText, QString(40, QLatin1Char('X')));
  EXPECT_EQ(BoardSlotFor(row, 2)->orderFontSize, 10);
}

// Letters, an empty text and a comma decimal in any of title, target or made make the slot fail,
// naming the value as "is not a number", rather than show a zero.
TEST(BoardRules, NonNumbersStopTheSlot) {
  const struct {
    const char* title;
    const char* target;
    const char* made;
  } cases[] = {
      {"abc", "1", "1"}, {"", "1", "1"}, {"1", "", "1"}, {"1", "1", "x"}, {"1", "1,5", "1"}};
  for (const auto& c : cases) {
    const Result<BoardSlotView> slot = BoardSlotFor(Order(c.title, c.target, c.made), 2);
    EXPECT_FALSE(slot.ok()) << c.title << c.target << c.made;
    EXPECT_TRUE(slot.error().contains(QStringLiteral("is not a number")))
        << slot.error().toStdString();
  }
}

TEST(BoardRules, WorkerNamePlacement) {
  // A first argument above the second puts the worker label at the two-line height. An equal or
  // smaller one, zero included, puts it at the one-line height. Both heights are pinned to their
  // values.
  EXPECT_EQ(WorkerLabelTop(120, 100), kWorkerTopTwoLines);
  EXPECT_EQ(WorkerLabelTop(100, 100), kWorkerTopOneLine);
  EXPECT_EQ(WorkerLabelTop(0, 100), kWorkerTopOneLine);
  EXPECT_EQ(kWorkerTopTwoLines, 690);
  EXPECT_EQ(kWorkerTopOneLine, 810);
}

}  // namespace
}  // namespace kt
